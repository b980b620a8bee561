#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelHistory.h"
#include "tests/model/BoardTestSupport.h"
#include "tests/support/TestSupport.h"

using eng::RefPtr;
using model_test::TestBoard;

namespace {

struct Counts {
    int solved = 0;
    int filled = 0;
};

// Counted from the values alone, without the board's own tests.
Counts recount(const QVGenModelBoard* board) {
    Counts counts;
    for (int i = 0; i < board->getCellsCount(); ++i) {
        const int current = board->getCellCurrent(i);
        if (current == board->getCellSolution(i)) ++counts.solved;
        if (current != board->nullValue() && current != board->emptyValue()) ++counts.filled;
    }
    return counts;
}

std::vector<int> values(const QVGenModelBoard* board) {
    std::vector<int> out;
    for (int i = 0; i < board->getCellsCount(); ++i) out.push_back(board->getCellCurrent(i));
    return out;
}

std::string entryText(const QVGenModelHistoryNode* node) {
    std::string text = node->getDataType() ? node->getDataType()->getString() : "";
    if (auto* cell = dynamic_cast<const QVGenModelCellHistoryNode*>(node))
        text += ":" + std::to_string(cell->getCellIndex()) + ":" +
                std::to_string(QVGenModelCellHistoryNode::storedValue(cell->getFromValue())) + ":" +
                std::to_string(QVGenModelCellHistoryNode::storedValue(cell->getToValue()));
    return text;
}

std::vector<std::string> entries(const QVGenModelHistory* history) {
    std::vector<std::string> out;
    for (const auto& object : *history->getEntries())
        out.push_back(entryText(static_cast<const QVGenModelHistoryNode*>(object.get())));
    return out;
}

enum class Step { Set, Start, Open, End, Undo, UndoTrim, Redo, Trim, Solve, Clear };

Step pick(std::mt19937& random, bool wholeBoardSteps) {
    // Mostly changes, with enough grouping and undoing to reach the odd corners.
    static const Step table[] = {Step::Set,  Step::Set,  Step::Set,  Step::Set,      Step::Set,
                                 Step::Start, Step::Open, Step::End,  Step::End,      Step::Undo,
                                 Step::Undo,  Step::Redo, Step::Redo, Step::UndoTrim, Step::Trim};
    // Solving and clearing wipe the history, so they come rarely.
    if (wholeBoardSteps) {
        if (std::uniform_int_distribution<int>(0, 99)(random) == 0) return Step::Solve;
        if (std::uniform_int_distribution<int>(0, 49)(random) == 0) return Step::Clear;
    }
    return table[std::uniform_int_distribution<int>(0, std::size(table) - 1)(random)];
}

const char* nameOf(Step step) {
    switch (step) {
        case Step::Set: return "set";
        case Step::Start: return "start";
        case Step::Open: return "open";
        case Step::End: return "end";
        case Step::Undo: return "undo";
        case Step::UndoTrim: return "undo+trim";
        case Step::Redo: return "redo";
        case Step::Trim: return "trim";
        case Step::Solve: return "solve";
        case Step::Clear: return "clear";
    }
    return "?";
}

}  // namespace

struct PlayConfig {
    const char* name;
    // Also solve and clear the board now and then.
    bool wholeBoardSteps;
};

// One step of random play on the board.
void play(TestBoard* board, Step step, std::mt19937& random) {
    const int cells = board->getCellsCount();
    switch (step) {
        case Step::Set:
            board->setCellCurrent(std::uniform_int_distribution<int>(0, cells - 1)(random),
                                  std::uniform_int_distribution<int>(-1, 2)(random), true, nullptr);
            break;
        case Step::Start: board->startHistoryGroup(); break;
        case Step::Open: board->openHistoryGroup(); break;
        case Step::End: board->endHistoryGroup(); break;
        case Step::Undo: board->undo(false); break;
        case Step::UndoTrim: board->undo(true); break;
        case Step::Redo: board->redo(); break;
        case Step::Trim: board->getHistory()->trim(); break;
        case Step::Solve: board->solve(); break;
        case Step::Clear: board->clear(); break;
    }
}

// What holds after every step: groups, flags, counts, solved and cleared states and the
// history position agree with the board.
void expectConsistent(TestBoard* board, Step step, int depthBefore, const PlayConfig& config) {
    const int cells = board->getCellsCount();
    // An undo or redo step closes every group it opens; the flags are down again.
    if (step == Step::Undo || step == Step::UndoTrim || step == Step::Redo) {
        ASSERT_EQ(board->getGroupDepth(), depthBefore);
    }
    ASSERT_FALSE(board->getIsInUndoUpdate());
    ASSERT_FALSE(board->getIsInRedoUpdate());
    if (step == Step::Solve || step == Step::Clear) {
        ASSERT_EQ(board->getGroupDepth(), 0);
        ASSERT_EQ(board->getHistory()->getLength(), 0);
    }
    if (step == Step::Clear) {
        ASSERT_TRUE(board->getIsCleared());
        ASSERT_EQ(values(board), std::vector<int>(cells, -1));
    }
    const Counts expected = recount(board);
    ASSERT_EQ(board->getSolvedCount(), expected.solved);
    ASSERT_EQ(board->getFilledCount(), expected.filled);
    ASSERT_EQ(board->getIsSolved(), expected.solved == cells);
    ASSERT_GE(board->getGroupDepth(), 0);
    // A solved board keeps no history. (A group started on a solved board holds its start
    // marker until it ends; then the history is reset again.)
    if (board->getIsSolved() && (!config.wholeBoardSteps || !board->getIsInGroupUpdate())) {
        ASSERT_EQ(board->getHistory()->getLength(), 0);
    }
    const int position = board->getHistory()->getPosition();
    ASSERT_GE(position, 0);
    ASSERT_LE(position, board->getHistory()->getLength());
    ASSERT_EQ(board->hasUndo(), position > 0);
    ASSERT_EQ(board->getIsCleared(),
              expected.filled == board->getInitialFilledCount() && board->getHistory()->getLength() == 0);
}

// Saved and loaded again, the history has the same entries and position.
void expectHistoryReloads(QVGenModelHistory* history) {
    eng_test::TempDir dir;
    ASSERT_TRUE(eng_test::writeFile(dir.file("queue.xml"), history->serialize()));
    std::string directory = dir.path();
    directory.pop_back();
    auto loaded = QVGenModelHistory::createWithDataDirectory(directory);
    EXPECT_EQ(entries(loaded.get()), entries(history));
    EXPECT_EQ(loaded->getPosition(), history->getPosition());
}

class BoardPropertyTest : public ::testing::TestWithParam<PlayConfig> {};

TEST_P(BoardPropertyTest, RandomPlayKeepsCountsAndHistoryConsistent) {
    const PlayConfig config = GetParam();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const int rows = 2, cols = 3, cells = rows * cols;
        // Values -1 (empty) .. 2; a solution of 0..2 so the empty board is never solved.
        std::vector<int> solution;
        for (int i = 0; i < cells; ++i) solution.push_back(std::uniform_int_distribution<int>(0, 2)(random));
        auto board = TestBoard::make(rows, cols, solution, std::vector<int>(cells, -1));

        // Whether the state the history starts from is solved: undoing back to it resets the
        // history (a solved board keeps none), so undo-all then redo-all cannot come back.
        bool historyStartsSolved = false;
        for (int n = 0; n < 500; ++n) {
            const Step step = pick(random, config.wholeBoardSteps);
            const int depthBefore = board->getGroupDepth();
            play(board.get(), step, random);
            SCOPED_TRACE("step " + std::to_string(n) + " " + nameOf(step));
            ASSERT_NO_FATAL_FAILURE(expectConsistent(board.get(), step, depthBefore, config));
            if (board->getHistory()->getLength() == 0) historyStartsSolved = board->getIsSolved();
        }
        while (board->getIsInGroupUpdate()) board->endHistoryGroup();

        ASSERT_NO_FATAL_FAILURE(expectHistoryReloads(board->getHistory()));

        // Undoing everything and redoing everything gives back the values at the end of the
        // history.
        if (historyStartsSolved && config.wholeBoardSteps) continue;
        QVGenModelHistory* history = board->getHistory();
        while (board->hasRedo()) board->redo();
        const std::vector<int> before = values(board.get());
        const int length = history->getLength();
        while (board->hasUndo()) board->undo(false);
        EXPECT_EQ(history->getPosition(), 0);
        while (board->hasRedo()) board->redo();
        EXPECT_EQ(values(board.get()), before);
        EXPECT_EQ(history->getLength(), length);
        const Counts expected = recount(board.get());
        EXPECT_EQ(board->getSolvedCount(), expected.solved);
        EXPECT_EQ(board->getFilledCount(), expected.filled);
    }
}

INSTANTIATE_TEST_SUITE_P(Play, BoardPropertyTest,
                         ::testing::Values(PlayConfig{"CellsGroupsUndoRedo", false},
                                           PlayConfig{"WithSolveAndClear", true}),
                         [](const ::testing::TestParamInfo<PlayConfig>& info) { return info.param.name; });
