// The host's questions and actions, and the change codes it hears back.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/shell/GenericAppDelegate.h"
#include "navora/app/NavPuzzleActivityEntryPoints.h"
#include "navora/records/QVNavShipGrid.h"

namespace shell_test {
namespace {

// Host codes and the notifications chosen with record() land in the one events list, so a test can
// check their order against each other. codes() gives just the numbers.
class EntryPointsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        installBundledPuzzle();
        setHostPuzzleId(kPuzzleId);
        init();
        frames(2);
        // Borrowed from the open puzzle, so it is good only while that puzzle stays open.
        board = QVGenPuzzle::mainPuzzle()->getBoard();
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override {
        // The observers are registered under this fixture and their lambdas use it. Left in place,
        // a later notification would call into a destroyed object.
        eng::NotificationCenter::getInstance()->removeAllObservers(this);
        ShellTest::TearDown();
    }

    // One player's change in its own history group, as a gesture makes it.
    void play(int cell, int value) {
        // The group makes the change one undo step, and closing it keeps the next move out of that
        // step.
        board->startHistoryGroup();
        board->setCellCurrent(cell, value, true, nullptr);
        board->endHistoryGroup();
    }
    // The search starts behind the given index, so passing the previous result finds the next
    // empty cell: after 4 it begins at 5. The result is -1 when none is left.
    int firstEmptyCell(int after = -1) const {
        for (int i = after + 1; i < board->getCellsCount(); ++i)
            if (board->getCellCurrent(i) == QVNavCellValue::Empty) return i;
        return -1;
    }
    // The event text is captured by value, so it outlives the caller's string for as long as the
    // observer is registered.
    void record(const char* name, const std::string& event) {
        eng::NotificationCenter::getInstance()->addObserver(
            this, name, [this, event](eng::Ref*) { events.push_back(event); });
    }

    QVGenModelBoard* board = nullptr;
};

// Code 1 goes out when undo or redo becomes available or stops being so, not for each move.
// Clearing events before each step ties the codes to that step alone.
TEST_F(EntryPointsTest, FirstChangeOnAnEmptyHistorySendsOneAndAnUnchangedAvailabilityNothing) {
    ASSERT_FALSE(board->hasUndo());
    events.clear();
    const int a = firstEmptyCell();
    play(a, 1);
    EXPECT_EQ(codes(), (std::vector<int>{1}));

    events.clear();
    // A second cell, so that two steps are on the history for the undos below.
    play(firstEmptyCell(a), 1);
    EXPECT_TRUE(codes().empty()) << "undo was available already";

    events.clear();
    // One of the two steps is taken back: undo is still available, and only redo changes from
    // unavailable to available.
    board->undo(false);
    EXPECT_EQ(codes(), (std::vector<int>{1})) << "redo became available";
    events.clear();
    // The last step goes: redo was available already, so the single code comes from undo alone.
    board->undo(false);
    EXPECT_EQ(codes(), (std::vector<int>{1})) << "undo went";
}

TEST_F(EntryPointsTest, RestartReportsTheClearedBoardBeforeTheRestartAction) {
    play(firstEmptyCell(), 1);
    record(NOTIFY_ACTION_RESTART, "restart");
    events.clear();
    Java_com_quovelle_generic_GenPuzzleActivity_nativeRestart(nullptr, nullptr);
    // The view answers the restart action by clearing once more, which it may report again.
    ASSERT_GE(events.size(), 2u);
    // Code 3 reports the cleared board. It has to come first, so that a host hears of the empty
    // board before anything reacts to the restart action.
    EXPECT_EQ(events.front(), "code 3");
    EXPECT_EQ(std::count(events.begin(), events.end(), "restart"), 1);
    EXPECT_TRUE(Java_com_quovelle_generic_GenPuzzleActivity_nativeIsCleared(nullptr, nullptr));
    // The restart also empties the history, so the move made above cannot be undone into the
    // cleared board.
    EXPECT_FALSE(Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(nullptr, nullptr));
}

TEST_F(EntryPointsTest, EveryGuardedEntryPointAnswersItsDefaultWhileTheHostNamesAnother) {
    // The move, the 7 seconds and the inset of 40 give these questions answers that differ from
    // their defaults. Without them, the false and 0 expected further down would prove nothing.
    play(firstEmptyCell(), 1);
    eng::EngineRenderer::advanceClock(7);
    Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(nullptr, nullptr, 40);
    // Matching: real answers.
    EXPECT_TRUE(Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(nullptr, nullptr));
    EXPECT_GE(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetErrorsCount(nullptr, nullptr), 0);
    EXPECT_GT(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(nullptr, nullptr), 0);
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetBottomInset(nullptr, nullptr), 40);

    // Naming a puzzle does not open it. The board from SetUp stays the open one, and only the
    // comparison with the host's id now fails.
    setHostPuzzleId(kOtherPuzzleId);
    record(NOTIFY_ACTION_RESTART, "restart");
    events.clear();
    EXPECT_FALSE(Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(nullptr, nullptr));
    EXPECT_FALSE(Java_com_quovelle_generic_GenPuzzleActivity_nativeHasRedo(nullptr, nullptr));
    EXPECT_FALSE(Java_com_quovelle_generic_GenPuzzleActivity_nativeIsSolved(nullptr, nullptr));
    EXPECT_FALSE(Java_com_quovelle_generic_GenPuzzleActivity_nativeIsCleared(nullptr, nullptr));
    // The default is -1 because 0 is a real answer, a board without errors.
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetErrorsCount(nullptr, nullptr), -1);
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetNextMoveHintCategory(nullptr, nullptr), -1);
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(nullptr, nullptr), 0);
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetBottomInset(nullptr, nullptr), 0);
    EXPECT_FALSE(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAutoFillOn(nullptr, nullptr));
    EXPECT_FALSE(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAssistantHintDisplayed(nullptr, nullptr));
    EXPECT_FALSE(Java_com_quovelle_navora_NavPuzzleActivity_nativeIsPencilMarks(nullptr, nullptr));
    Java_com_quovelle_generic_GenPuzzleActivity_nativeSolve(nullptr, nullptr);
    Java_com_quovelle_generic_GenPuzzleActivity_nativeRestart(nullptr, nullptr);
    // Asked of the board itself, since the entry would answer false here whether or not the puzzle
    // had been solved.
    EXPECT_FALSE(board->getIsSolved()) << "nativeSolve did nothing";
    // The move made at the start is still on the history, which a restart would have emptied.
    EXPECT_TRUE(board->hasUndo()) << "nativeRestart did nothing";
    EXPECT_TRUE(events.empty()) << "no code, no restart action";
}

TEST_F(EntryPointsTest, SolvingReportsTwoWhetherRevealedOrPlayed) {
    events.clear();
    Java_com_quovelle_generic_GenPuzzleActivity_nativeSolve(nullptr, nullptr);
    EXPECT_EQ(codes(), (std::vector<int>{2}));
    EXPECT_TRUE(Java_com_quovelle_generic_GenPuzzleActivity_nativeIsSolved(nullptr, nullptr));
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(nullptr, nullptr), 0);

    // Empties the revealed board so that it can be filled by hand. The codes this sends are
    // dropped by the clear that follows.
    Java_com_quovelle_generic_GenPuzzleActivity_nativeRestart(nullptr, nullptr);
    events.clear();
    // The player fills in the solution, one gesture per cell; the last one solves it.
    for (int i = 0; i < board->getCellsCount(); ++i) {
        // Cells that still hold a value after the restart are left alone; only the empty ones are
        // filled from the solution.
        if (board->getCellCurrent(i) != QVNavCellValue::Empty) continue;
        play(i, board->getCellSolution(i));
    }
    ASSERT_TRUE(board->getIsSolved());
    // The order is pinned only at its ends: the first move gives 1, the last one gives 2, and 2
    // occurs nowhere else. Codes in between are left open.
    const std::vector<int> heard = codes();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), 1) << "undo became available at the first move";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 2), 1) << "the win is reported once";
    EXPECT_EQ(heard.back(), 2);
}

TEST_F(EntryPointsTest, AssistantAndGameChangesSendFourAndAMissingHostMethodIsLogged) {
    events.clear();
    // Posted directly, without opening the assistant, because the code must follow from the
    // notification alone.
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED);
    EXPECT_EQ(codes(), (std::vector<int>{4}));
    // The generic board never reports a change of its own: nothing to send.
    events.clear();
    // Both ways are tried, the registered notification and the direct call, and neither may send a
    // code.
    registerOnUserPuzzleChange("game_private_change");
    eng::NotificationCenter::getInstance()->postNotification("game_private_change");
    notifyUserPuzzleChange();
    EXPECT_TRUE(codes().empty());

    // The host method is looked up by class, name and signature; (I)V takes one int and returns
    // nothing. Once it is unregistered, the restart below has a change to report and no method to
    // call.
    host.unregisterMethod(QVChangeNotifier::HOST_CLASS, "onNativePuzzleChanged", "(I)V");
    eng::LogCapture log;
    Java_com_quovelle_generic_GenPuzzleActivity_nativeRestart(nullptr, nullptr);
    EXPECT_TRUE(log.contains(eng::LOG_ERROR, kFamily,
                             "com/quovelle/generic/GenPuzzleActivity/onNativePuzzleChanged() not found"));
    EXPECT_TRUE(board->getIsCleared()) << "the restart went on";
}

TEST_F(EntryPointsTest, ShowAssistantPostsABooleanOfTheArgument) {
    std::vector<bool> posted;
    eng::NotificationCenter::getInstance()->addObserver(
        this, NOTIFY_ACTION_SHOW_ASSISTANT, [&](eng::Ref* object) {
            // The cast gives null for an object of another type. The assertion then leaves only
            // this lambda, and the comparison at the end fails as well because a value is lacking.
            auto* value = dynamic_cast<eng::Bool*>(object);
            ASSERT_NE(value, nullptr);
            posted.push_back(value->getValue());
        });
    // 2 rather than 1 shows that a nonzero argument counts as true, not just the value 1.
    Java_com_quovelle_generic_GenPuzzleActivity_nativeShowAssistant(nullptr, nullptr, 2);
    Java_com_quovelle_generic_GenPuzzleActivity_nativeShowAssistant(nullptr, nullptr, 0);
    EXPECT_EQ(posted, (std::vector<bool>{true, false}));
}

TEST_F(EntryPointsTest, ActionsArePostedAsTheirNotifications) {
    const struct {
        // These entries take nothing beyond the environment and the object, so one pointer type
        // fits the whole table.
        void (*entry)(JNIEnv*, jobject);
        const char* notification;
    } actions[] = {
        {Java_com_quovelle_generic_GenPuzzleActivity_nativeUndo, NOTIFY_ACTION_UNDO},
        {Java_com_quovelle_generic_GenPuzzleActivity_nativeRedo, NOTIFY_ACTION_REDO},
        {Java_com_quovelle_generic_GenPuzzleActivity_nativeShowErrors, NOTIFY_ACTION_CHECK_PUZZLE},
        {Java_com_quovelle_generic_GenPuzzleActivity_nativeFixErrors, NOTIFY_ACTION_FIX_PUZZLE},
        {Java_com_quovelle_generic_GenPuzzleActivity_nativeActionsShowed, NOTIFY_ACTIONS_SHOWED},
        {Java_com_quovelle_generic_GenPuzzleActivity_nativeSettingsChanged, NOTIFY_ACTION_PREFERENCES_CHANGED},
        {Java_com_quovelle_navora_NavPuzzleActivity_nativePencilMarksToggle, NOTIFY_ACTION_PENCILMARKS_TOGGLE},
    };
    for (const auto& action : actions) {
        int heard = 0;
        eng::NotificationCenter::getInstance()->addObserver(this, action.notification,
                                                            [&](eng::Ref*) { ++heard; });
        // The count is checked without drawing a frame, so the entry has to post before it
        // returns.
        action.entry(nullptr, nullptr);
        // The lambda refers to heard, which ends with this pass of the loop, so the observer must
        // go before the next pass.
        eng::NotificationCenter::getInstance()->removeAllObservers(this);
        EXPECT_EQ(heard, 1) << action.notification;
    }
    // The toggle above switched the view to pencil marks; the matching puzzle's view says so.
    EXPECT_TRUE(Java_com_quovelle_navora_NavPuzzleActivity_nativeIsPencilMarks(nullptr, nullptr));
    // Each toggle flips the state: the one in the table turned pencil marks on, and this one turns
    // them off.
    Java_com_quovelle_navora_NavPuzzleActivity_nativePencilMarksToggle(nullptr, nullptr);
    EXPECT_FALSE(Java_com_quovelle_navora_NavPuzzleActivity_nativeIsPencilMarks(nullptr, nullptr));
}

TEST_F(EntryPointsTest, BottomInsetKeepsTheLargestOnlyWhileThePuzzleMatches) {
    QVGenGuiBoard* view = findGuiBoard(GenericAppDelegate::getInstance()->getGuiBoardScene());
    ASSERT_NE(view, nullptr);
    // After 120 and then 80, the kept maximum is still 120, while the view and the entry that
    // reads it back give 80.
    Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(nullptr, nullptr, 120);
    Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(nullptr, nullptr, 80);
    EXPECT_EQ(getMaxBottomInset(), 120);
    EXPECT_EQ(view->getBottomInset(), 80) << "the view takes each inset as it comes";
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetBottomInset(nullptr, nullptr), 80);

    setHostPuzzleId(kOtherPuzzleId);
    // With another puzzle named, the same two calls leave 80 although 120 came first: the value is
    // replaced, not compared with the old one.
    Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(nullptr, nullptr, 120);
    Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(nullptr, nullptr, 80);
    EXPECT_EQ(getMaxBottomInset(), 80);
    EXPECT_EQ(view->getBottomInset(), 80) << "the view is left alone";
}

TEST_F(EntryPointsTest, NullTextsReadAsEmptyAndNullArraysAreRefused) {
    // The environment is null too, so the entry has to notice the null text before it makes a JNI
    // call.
    Java_com_quovelle_generic_GenPuzzleActivity_nativeSetPuzzle(nullptr, nullptr, nullptr);
    EXPECT_EQ(getPuzzleId(), "");
    // No expectation follows: coming back from the call is the check.
    Java_com_quovelle_engine_EngineRenderer_nativeSetBoolForKey(nullptr, nullptr, nullptr, true);

    eng::LogCapture log;
    Java_com_quovelle_engine_EngineRenderer_nativeTouchesMove(nullptr, nullptr, nullptr, nullptr, nullptr);
    Java_com_quovelle_engine_EngineRenderer_nativeTouchesCancel(nullptr, nullptr, nullptr, nullptr, nullptr);
    // One refusal from the move and one from the cancel.
    EXPECT_EQ(log.matching("refused: a touch array is null").size(), 2u);
    EXPECT_FALSE(Java_com_quovelle_engine_EngineRenderer_nativeReadFrame(nullptr, nullptr, nullptr));
    EXPECT_FALSE(log.matching("nativeReadFrame refused").empty());
    EXPECT_FALSE(Java_com_quovelle_engine_EngineRenderer_nativeSaveFrame(nullptr, nullptr, nullptr));
    // Nothing else changed: the puzzle is still open, only no longer the host's.
    EXPECT_NE(QVGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_TRUE(Java_com_quovelle_generic_GenAppUtils_isRuntimeArch64(nullptr, nullptr));
}

TEST_F(EntryPointsTest, FramesAreReadBackAsArgbTopRowFirst) {
    frames(1);
    const int w = eng::EngineRenderer::frameWidth();
    const int h = eng::EngineRenderer::frameHeight();
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    std::vector<int32_t> argb(static_cast<size_t>(w * h));
    eng::LogCapture log;
    // The buffer is full-sized but announced as one word less, so the refusal is tested without
    // risking a write past its end.
    EXPECT_FALSE(eng::EngineRenderer::readFrame(argb.data(), argb.size() - 1));
    EXPECT_FALSE(log.matching("cannot hold").empty());
    ASSERT_TRUE(eng::EngineRenderer::readFrame(argb.data(), argb.size()));
    // The top-left corner shows the family colour, opaque.
    EXPECT_EQ(static_cast<uint32_t>(argb[0]), 0xFFB0DAF2u);
}

}  // namespace
}  // namespace shell_test
