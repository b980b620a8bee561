// The open puzzle's life: its board, what it observes, the play clock, the save document it
// builds and writes on closing, and its destruction. Time is a manual clock; the puzzle is a
// small ship puzzle written into a fresh data directory and opened the way the application
// delegate opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/app/QVGenPuzzleFactory.h"
#include "generic/format/QVGenFormatSave.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/app/QVNavPuzzleFactory.h"
#include "tests/support/TestSupport.h"

namespace {

// 4x4, solution (row by row):   # # . .    a ship of two across the top,
//                               . . . #    a ship of two down the right side,
//                               S . . #    a given one-cell ship,
//                               . . . W    and one given water cell.
const char* const kPuzzle =
    "<?xml version=\"1.0\"?>\n"
    "<puzzle>\n"
    " <header>\n"
    "  <guid>7d1c3f4e-lifecycle</guid>\n"
    "  <serialNumber>000042</serialNumber>\n"
    "  <builderVersion>test</builderVersion>\n"
    "  <creationDate>2026-12-23T00:00:00Z</creationDate>\n"
    "  <formatVersion major=\"1\" minor=\"0\"/>\n"
    "  <code family=\"NAV\" variant=\"T4\" model=\"fleet\"/>\n"
    "  <properties><text name=\"name\">Lifecycle</text>"
    "<numeric name=\"difficulty\" value=\"2\"/></properties>\n"
    " </header>\n"
    " <data>\n"
    "  <source>2 2 1 1 1 1 1 2 -2 1 1 2 1 1 1 -1</source>\n"
    "  <placement>\n"
    "   <row y=\"0\">0 1 2 3</row>\n"
    "   <row y=\"1\">4 5 6 7</row>\n"
    "   <row y=\"2\">8 9 10 11</row>\n"
    "   <row y=\"3\">12 13 14 15</row>\n"
    "  </placement>\n"
    "  <dimensions width=\"4\" height=\"4\"/>\n"
    " </data>\n"
    "</puzzle>\n";

const char* const kPuzzleId = "NAVT4000042";
const std::vector<int> kSolution = {2, 2, 1, 1, 1, 1, 1, 2, -2, 1, 1, 2, 1, 1, 1, -1};
// 2001-09-09T01:46:40Z
const double kStart = 1000000000.0;

std::string joined(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? " " : "") + std::to_string(values[i]);
    return out;
}

// A save document as the core writes it; `data` is the inside of "data".
std::string saveDocument(const std::string& firstSave, const std::string& lastSave, int total,
                         bool solved, const std::string& data) {
    return "<?xml version=\"1.0\"?>\n"
           "<ssavn:save xmlns:ssavn=\"quovelle.com/xsd/puzzle/save\">\n"
           "\t<header>\n"
           "\t\t<time firstSave=\"" + firstSave + "\" lastSave=\"" + lastSave + "\" total=\"" +
           std::to_string(total) + "\" />\n"
           "\t\t<flags solved=\"" + (solved ? "true" : "false") + "\" />\n"
           "\t\t<code familyRef=\"NAV\" variantRef=\"T4\" memberRef=\"\" serial=\"000042\" />\n"
           "\t</header>\n" + data + "</ssavn:save>\n";
}

std::string sourceData(const std::vector<int>& values, const std::string& marks = "") {
    std::string out = "\t<data>\n\t\t<source>" + joined(values) + "</source>\n";
    if (!marks.empty()) out += "\t\t<pencilMarks>" + marks + "</pencilMarks>\n";
    return out + "\t</data>\n";
}

const char* const kEmptyData = "\t<data>\n\t\t<empty />\n\t</data>\n";

// The values a fresh board shows: the given cells.
std::vector<int> givenOnly() {
    std::vector<int> values;
    for (int v : kSolution) values.push_back(v < 0 ? v : 0);
    return values;
}

class PuzzleLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName",
                             "()Ljava/lang/String;",
                             [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
        eng::FileUtils::getInstance()->setWritablePath(dir_.path());
        QVNavPuzzleFactory::initSharedFactory();
        directory_ = QVAppUtils::getDataDir(kPuzzleId)->getString();
        ASSERT_TRUE(eng::FileUtils::getInstance()->createDirectory(directory_));
        ASSERT_TRUE(eng_test::writeFile(directory_ + "/caf.xml", kPuzzle));
    }

    void TearDown() override { QVGenPuzzle::closeMainPuzzle(); }

    std::string savePath() const { return directory_ + "/save.xml"; }

    void writeSave(int total, bool solved, const std::vector<int>& values) {
        ASSERT_TRUE(eng_test::writeFile(
            savePath(), saveDocument("2001-09-08T00:00:00Z", "2001-09-08T00:10:00Z", total, solved,
                                     sourceData(values))));
    }

    // Opens the puzzle as the application delegate does.
    QVGenPuzzle* open() {
        auto parameters = eng::Dictionary::create();
        parameters->setObject(eng::String::create(kPuzzleId).get(), PUZZLE_PARAM_CAF_ID);
        parameters->setObject(eng::String::create(directory_ + "/caf.xml").get(), PUZZLE_PARAM_CAF_XML);
        parameters->setObject(eng::String::create(savePath()).get(), PUZZLE_PARAM_SAVE_XML);
        QVGenPuzzle* puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
        board_ = puzzle ? dynamic_cast<QVNavModelBoard*>(puzzle->getBoard()) : nullptr;
        return puzzle;
    }

    void close() { eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING); }

    void advance(double seconds) { clock_.advance(seconds); }

    eng::ScopedManualClock clock_{kStart};
    eng::ScopedInProcessHost host_;
    eng_test::TempDir dir_;
    std::string directory_;
    QVNavModelBoard* board_ = nullptr;
};

TEST_F(PuzzleLifecycleTest, OpeningMakesTheGameBoardThroughTheSharedFactory) {
    QVGenPuzzle* puzzle = open();
    ASSERT_NE(puzzle, nullptr);
    ASSERT_NE(board_, nullptr);
    EXPECT_EQ(board_->getCellsCount(), 16);
    EXPECT_EQ(board_->getCellCurrent(8), -2);
    EXPECT_FALSE(puzzle->getIsSolved());
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    EXPECT_FALSE(puzzle->getIsNeedSave());
    EXPECT_EQ(puzzle->getPlayTime(), 0);
}

TEST_F(PuzzleLifecycleTest, ObservesSixNotificationsAndForgetsThemWhenDestroyed) {
    auto* center = eng::NotificationCenter::getInstance();
    const char* const names[] = {NOTIFY_CELL_CHANGED,       NOTIFY_HINT_CHANGED,
                                 NOTIFY_CLEARED,            NOTIFY_SOLVED,
                                 NOTIFY_SYSTEM_APP_CLOSING, NOTIFY_SYSTEM_PUZZLE_CLOSING};
    std::vector<size_t> before;
    for (const char* name : names) before.push_back(center->observerCount(name));
    const size_t totalBefore = center->observerCount();
    {
        eng::RefPtr<QVGenPuzzle> puzzle = open();
        // The board's history also hears the two closing notifications.
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(center->observerCount(names[i]), before[i] + 1) << names[i];
        }
        for (size_t i = 4; i < 6; ++i) {
            EXPECT_EQ(center->observerCount(names[i]), before[i] + 2) << names[i];
        }
        QVGenPuzzle::closeMainPuzzle();
        EXPECT_EQ(QVGenPuzzle::mainPuzzle(), nullptr);
        // Still held here: still observing.
        EXPECT_EQ(center->observerCount(NOTIFY_CELL_CHANGED), before[0] + 1);
    }
    EXPECT_EQ(center->observerCount(), totalBefore);
}

TEST_F(PuzzleLifecycleTest, DestructionDoesNotSave) {
    open();
    board_->setCellCurrent(0, 2, true, nullptr);
    QVGenPuzzle::closeMainPuzzle();
    EXPECT_FALSE(eng_test::fileExists(savePath()));
    EXPECT_FALSE(eng_test::fileExists(directory_ + "/queue.xml"));
    // Opening another puzzle releases the first without saving it either.
    open();
    board_->setCellCurrent(0, 2, true, nullptr);
    open();
    EXPECT_FALSE(eng_test::fileExists(savePath()));
}

// --- The play clock ---

TEST_F(PuzzleLifecycleTest, UnsolvedPuzzleClockRunsFromTheSavedTotal) {
    writeSave(120, false, givenOnly());
    QVGenPuzzle* puzzle = open();
    EXPECT_EQ(puzzle->getPlayTime(), 120);
    advance(5);
    EXPECT_EQ(puzzle->getPlayTime(), 125);
    // Whole seconds only.
    advance(0.9);
    EXPECT_EQ(puzzle->getPlayTime(), 125);
}

TEST_F(PuzzleLifecycleTest, SolvedPuzzleOpensWithTheClockStopped) {
    writeSave(120, true, kSolution);
    QVGenPuzzle* puzzle = open();
    EXPECT_TRUE(puzzle->getIsSolved());
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    advance(50);
    EXPECT_EQ(puzzle->getPlayTime(), 120);
    // Coming back from the background keeps a solved puzzle's clock frozen.
    puzzle->setPlayTimePaused(false);
    advance(50);
    EXPECT_EQ(puzzle->getPlayTime(), 120);
}

TEST_F(PuzzleLifecycleTest, PausingASolvedPuzzleAfterARestartAddsNoTime) {
    writeSave(120, true, kSolution);
    QVGenPuzzle* puzzle = open();
    // Back from the background, then to the background again: a solved puzzle's clock was
    // never running, so the time in between is not played time, now or after reopening.
    puzzle->setPlayTimePaused(false);
    advance(50);
    puzzle->setPlayTimePaused(true);
    EXPECT_EQ(puzzle->getPlayTime(), 120);
    puzzle->setPlayTimePaused(false);
    advance(30);
    EXPECT_EQ(puzzle->getPlayTime(), 120);
}

TEST_F(PuzzleLifecycleTest, PausingTwiceAddsTheRunningTimeOnceAndTellsOnce) {
    QVGenPuzzle* puzzle = open();
    int pauseNotifications = 0;
    int tag = 0;
    eng::NotificationCenter::getInstance()->addObserver(
        &tag, NOTIFY_PAUSE_CHANGED, [&](eng::Ref* object) {
            EXPECT_EQ(object, nullptr);
            ++pauseNotifications;
        });
    advance(7);
    puzzle->setPlayTimePaused(true);
    advance(3);
    puzzle->setPlayTimePaused(true);
    advance(3);
    EXPECT_EQ(puzzle->getPlayTime(), 7);
    EXPECT_EQ(pauseNotifications, 1);
    puzzle->setPlayTimePaused(false);
    advance(2);
    EXPECT_EQ(puzzle->getPlayTime(), 9);
    EXPECT_EQ(pauseNotifications, 2);
    eng::NotificationCenter::getInstance()->removeAllObservers(&tag);
}

TEST_F(PuzzleLifecycleTest, CellChangeWhileStoppedAtZeroCountsOneSecondAndRestarts) {
    QVGenPuzzle* puzzle = open();
    puzzle->setPlayTimePaused(true);
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    advance(10);
    board_->setCellCurrent(0, 2, true, nullptr);
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    EXPECT_EQ(puzzle->getPlayTime(), 1);
    advance(4);
    EXPECT_EQ(puzzle->getPlayTime(), 5);
}

TEST_F(PuzzleLifecycleTest, CellChangeWhileStoppedRestartsFromTheStoppedTime) {
    QVGenPuzzle* puzzle = open();
    advance(6);
    puzzle->setPlayTimePaused(true);
    advance(100);
    board_->setCellCurrent(0, 2, true, nullptr);
    EXPECT_EQ(puzzle->getPlayTime(), 6);
    advance(1);
    EXPECT_EQ(puzzle->getPlayTime(), 7);
}

TEST_F(PuzzleLifecycleTest, CompletingThePuzzleAddsTheTimeAndStopsTheClock) {
    QVGenPuzzle* puzzle = open();
    advance(30);
    for (int i = 0; i < 16; ++i) {
        if (kSolution[static_cast<size_t>(i)] > 0 && i != 11) {
            board_->setCellCurrent(i, kSolution[static_cast<size_t>(i)], true, nullptr);
        }
    }
    advance(10);
    EXPECT_FALSE(puzzle->getIsSolved());
    board_->setCellCurrent(11, 2, true, nullptr);  // the last cell
    EXPECT_TRUE(puzzle->getIsSolved());
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    EXPECT_EQ(puzzle->getPlayTime(), 40);
    advance(60);
    EXPECT_EQ(puzzle->getPlayTime(), 40);
    // Back from the background: still stopped, because the board is solved.
    puzzle->setPlayTimePaused(true);
    puzzle->setPlayTimePaused(false);
    advance(60);
    EXPECT_EQ(puzzle->getPlayTime(), 40);
}

TEST_F(PuzzleLifecycleTest, AClockSetBackNeverTakesPlayedTimeAway) {
    writeSave(120, false, givenOnly());
    QVGenPuzzle* puzzle = open();
    advance(10);
    EXPECT_EQ(puzzle->getPlayTime(), 130);
    // The device's clock is set back an hour while the player plays: what was played stays,
    // and the seconds played from then on count at once.
    advance(-3600);
    EXPECT_EQ(puzzle->getPlayTime(), 130);
    advance(5);
    EXPECT_EQ(puzzle->getPlayTime(), 135);
    // Set back again, then to the background: the stopped clock keeps what was played.
    advance(-600);
    puzzle->setPlayTimePaused(true);
    EXPECT_EQ(puzzle->getPlayTime(), 135);
    puzzle->setPlayTimePaused(false);
    advance(-60);
    // Completing the puzzle after a set-back adds nothing negative either.
    for (int i = 0; i < 16; ++i) {
        if (kSolution[static_cast<size_t>(i)] > 0) {
            board_->setCellCurrent(i, kSolution[static_cast<size_t>(i)], true, nullptr);
        }
    }
    EXPECT_TRUE(puzzle->getIsSolved());
    EXPECT_EQ(puzzle->getPlayTime(), 135);
    close();
    const std::string saved = eng_test::readFile(savePath());
    EXPECT_NE(saved.find("total=\"135\""), std::string::npos) << saved;
}

TEST_F(PuzzleLifecycleTest, ANegativeSavedTotalOpensAsNoTimePlayed) {
    writeSave(-50, false, givenOnly());
    QVGenPuzzle* puzzle = open();
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    advance(4);
    EXPECT_EQ(puzzle->getPlayTime(), 4);
}

TEST_F(PuzzleLifecycleTest, ChangeThatUnsolvesRestartsTheClockFromTheTotal) {
    writeSave(50, true, kSolution);
    QVGenPuzzle* puzzle = open();
    advance(20);
    // A solved board keeps no history, so the player changes a cell by hand.
    board_->setCellCurrent(0, 0, true, nullptr);
    EXPECT_FALSE(puzzle->getIsSolved());
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    EXPECT_EQ(puzzle->getPlayTime(), 50);
    advance(3);
    EXPECT_EQ(puzzle->getPlayTime(), 53);
}

TEST_F(PuzzleLifecycleTest, RevealingTheSolutionSetsTheTimeToZeroAndKeepsIt) {
    writeSave(120, false, givenOnly());
    QVGenPuzzle* puzzle = open();
    advance(5);
    board_->solve();
    EXPECT_TRUE(puzzle->getIsSolved());
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    advance(30);
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    close();
    EXPECT_EQ(eng_test::readFile(savePath()),
              saveDocument("2001-09-08T00:00:00Z", "2001-09-09T01:47:15Z", 0, true,
                           sourceData(kSolution)));
}

TEST_F(PuzzleLifecycleTest, ClearingRestartsTheClockFromZeroAndSavesTheEmptyForm) {
    writeSave(120, false, givenOnly());
    QVGenPuzzle* puzzle = open();
    advance(5);
    board_->setCellCurrent(0, 2, true, nullptr);
    board_->clear();
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    advance(3);
    EXPECT_EQ(puzzle->getPlayTime(), 3);
    close();
    // The first save stays that of the earlier save, whose total was not 0.
    EXPECT_EQ(eng_test::readFile(savePath()),
              saveDocument("2001-09-08T00:00:00Z", "2001-09-09T01:46:48Z", 0, false, kEmptyData));
}

// --- Saving ---

TEST_F(PuzzleLifecycleTest, NeedSaveFollowsChangesSavesAndRestarts) {
    QVGenPuzzle* puzzle = open();
    EXPECT_FALSE(puzzle->getIsNeedSave());
    board_->setCellCurrent(0, 2, true, nullptr);
    EXPECT_TRUE(puzzle->getIsNeedSave());
    puzzle->getSavedPuzzle();
    EXPECT_FALSE(puzzle->getIsNeedSave());
    // Restarting the clock on an unsolved, uncleared board needs a save again.
    puzzle->setPlayTimePaused(true);
    EXPECT_FALSE(puzzle->getIsNeedSave());
    puzzle->setPlayTimePaused(false);
    EXPECT_TRUE(puzzle->getIsNeedSave());
}

TEST_F(PuzzleLifecycleTest, ClosingWritesTheWholeSaveDocument) {
    QVGenPuzzle* puzzle = open();
    advance(12);
    board_->startHistoryGroup();
    board_->setCellCurrent(0, 2, true, nullptr);
    board_->setCellCurrent(2, 1, true, nullptr);
    board_->endHistoryGroup();
    board_->setCellPencilmark(5, 1, true);
    advance(8);
    close();
    std::vector<int> values = givenOnly();
    values[0] = 2;
    values[2] = 1;
    // Nothing was saved before, so the first save is this one.
    EXPECT_EQ(eng_test::readFile(savePath()),
              saveDocument("2001-09-09T01:47:00Z", "2001-09-09T01:47:00Z", 20, false,
                           sourceData(values, "0 0 0 0 0 1")));
    EXPECT_EQ(puzzle->getPlayTime(), 20);
    EXPECT_FALSE(puzzle->getIsNeedSave());
    // The history is written on the same notification.
    EXPECT_TRUE(eng_test::fileExists(directory_ + "/queue.xml"));

    // Closing again after more play keeps the first save and moves the last.
    advance(15);
    board_->setCellCurrent(1, 2, true, nullptr);
    close();
    values[1] = 2;
    EXPECT_EQ(eng_test::readFile(savePath()),
              saveDocument("2001-09-09T01:47:00Z", "2001-09-09T01:47:15Z", 35, false,
                           sourceData(values, "0 0 0 0 0 1")));

    // Reopened, the puzzle carries on from the saved state and time.
    QVGenPuzzle* again = open();
    EXPECT_EQ(again->getPlayTime(), 35);
    EXPECT_EQ(board_->getCellCurrent(1), 2);
    EXPECT_EQ(board_->getCellPencilmark(5), 1);
    EXPECT_TRUE(board_->hasUndo());
}

TEST_F(PuzzleLifecycleTest, ClosingWritesEvenWithoutChanges) {
    std::vector<int> values = givenOnly();
    values[4] = 1;
    writeSave(120, false, values);
    QVGenPuzzle* puzzle = open();
    advance(1);
    EXPECT_FALSE(puzzle->getIsNeedSave());
    close();
    EXPECT_EQ(eng_test::readFile(savePath()),
              saveDocument("2001-09-08T00:00:00Z", "2001-09-09T01:46:41Z", 121, false,
                           sourceData(values)));
}

TEST_F(PuzzleLifecycleTest, UntouchedBoardIsSavedAsCleared) {
    // Nothing placed and nothing in the history: the board counts as cleared, so the save
    // holds the empty form and no time.
    writeSave(120, false, givenOnly());
    open();
    advance(1);
    close();
    EXPECT_EQ(eng_test::readFile(savePath()),
              saveDocument("2001-09-08T00:00:00Z", "2001-09-09T01:46:41Z", 0, false, kEmptyData));
}

TEST_F(PuzzleLifecycleTest, PuzzleClosingNotificationAlsoSaves) {
    open();
    board_->setCellCurrent(4, 1, true, nullptr);
    advance(2);
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    std::vector<int> values = givenOnly();
    values[4] = 1;
    EXPECT_EQ(eng_test::readFile(savePath()),
              saveDocument("2001-09-09T01:46:42Z", "2001-09-09T01:46:42Z", 2, false,
                           sourceData(values)));
}

// Files may grow only to this many bytes while the guard lives, so every write of a
// document fails, whoever runs the test (permissions do not stop a superuser).
std::vector<std::string> filesIn(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(directory.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(PuzzleLifecycleTest, FailedWriteKeepsTheOldFileAndLogsAnError) {
    writeSave(120, false, givenOnly());
    const std::string old = eng_test::readFile(savePath());
    open();
    board_->setCellCurrent(0, 2, true, nullptr);
    eng::LogCapture log;
    {
        FileSizeLimit limit(16);
        close();
    }
    EXPECT_EQ(eng_test::readFile(savePath()), old);
    EXPECT_TRUE(log.contains(eng::LOG_ERROR, "navora",
                             "QVGenPuzzle::onPuzzleClosed -> save file " + savePath() +
                                 " write error: " + savePath() + ": File too large"))
        << (log.lines().empty() ? std::string("no log") : log.lines().front().text);
    // Nothing is left behind in the directory (no temporary file, no history written).
    EXPECT_EQ(filesIn(directory_), (std::vector<std::string>{"caf.xml", "save.xml"}));
    // The next closing tries again and succeeds.
    close();
    EXPECT_NE(eng_test::readFile(savePath()), old);
}

// The player's progress outlives a damaged puzzle document: the puzzle opens as an empty
// board, and its closing must write neither that board's blank save nor its empty history
// over the player's files, nor set the history aside.
TEST_F(PuzzleLifecycleTest, ClosingAPuzzleThatDidNotOpenKeepsItsSaveAndHistory) {
    open();
    board_->setCellCurrent(4, 1, true, nullptr);
    board_->setCellCurrent(5, 1, true, nullptr);
    advance(5);
    close();
    QVGenPuzzle::closeMainPuzzle();
    const std::string keptSave = eng_test::readFile(savePath());
    const std::string keptQueue = eng_test::readFile(directory_ + "/queue.xml");
    ASSERT_FALSE(keptQueue.empty());

    const std::string full = kPuzzle;
    const std::string cutShort = full.substr(0, full.size() / 2);
    const struct {
        const char* name;
        const char* document;  // null: the file is removed
    } damages[] = {
        {"cut short", cutShort.c_str()},
        {"empty", ""},
        {"no data", "<?xml version=\"1.0\"?>\n<puzzle><header/></puzzle>\n"},
        {"missing", nullptr},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        if (damage.document) {
            ASSERT_TRUE(eng_test::writeFile(directory_ + "/caf.xml", damage.document));
        } else {
            ASSERT_TRUE(eng::FileUtils::getInstance()->removeFile(directory_ + "/caf.xml"));
        }
        eng::LogCapture log;
        open();
        advance(1);
        close();
        eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_PUZZLE_CLOSING);
        QVGenPuzzle::closeMainPuzzle();
        EXPECT_EQ(eng_test::readFile(savePath()), keptSave);
        EXPECT_EQ(eng_test::readFile(directory_ + "/queue.xml"), keptQueue);
        EXPECT_TRUE(log.contains(eng::LOG_WARN, "navora",
                                 "QVGenPuzzle::onPuzzleClosed -> puzzle document not read; save file " +
                                     savePath() + " left as it was"));
        std::vector<std::string> expected = {"queue.xml", "save.xml"};
        if (damage.document) expected.insert(expected.begin(), "caf.xml");
        EXPECT_EQ(filesIn(directory_), expected);
    }
    // Mended, the puzzle opens with the kept cells and both moves still to undo.
    ASSERT_TRUE(eng_test::writeFile(directory_ + "/caf.xml", kPuzzle));
    open();
    ASSERT_NE(board_, nullptr);
    EXPECT_EQ(board_->getCellCurrent(4), 1);
    EXPECT_EQ(board_->getCellCurrent(5), 1);
    EXPECT_TRUE(board_->hasUndo());
}

}  // namespace
