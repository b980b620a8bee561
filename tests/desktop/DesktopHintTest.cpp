// The desktop host's hint entry (DesktopCore::hintJson) on the open puzzle's board: an error
// without a board, a wrong cell before any deduction, hints that lead from a wrong start to
// the solved board without ever proposing a cell against the solution, and a board that a
// hint leaves exactly as it was.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopFixture.h"
#include "generic/shell/ShellState.h"
#include "host/desktop/native/DesktopCore.h"
#include "navora/model/QVNavModelBoard.h"

namespace desktop_test {
namespace {

constexpr int kWater = 1;
constexpr int kShip = 2;

class DesktopHintTest : public DesktopTest {
protected:
    static int solution(int row, int col) {
        return std::abs(board()->getCellSolution(board()->getCellIndex(row, col)));
    }
    static int current(int row, int col) { return board()->getCellCurrent(board()->getCellIndex(row, col)); }
    // The first open cell (row-major) whose solution is `value`, after `skip` of them.
    static std::pair<int, int> openCellOf(int value, int skip = 0) {
        for (int r = 0; r < board()->getRowsCount(); ++r) {
            for (int c = 0; c < board()->getColsCount(); ++c) {
                if (current(r, c) == QVNavCellValue::Empty && solution(r, c) == value && skip-- == 0) return {r, c};
            }
        }
        ADD_FAILURE() << "no open cell of value " << value;
        return {0, 0};
    }
    // Cells the player placed that the solution does not hold.
    static int cellsAgainstSolution() {
        int wrong = 0;
        for (int r = 0; r < board()->getRowsCount(); ++r) {
            for (int c = 0; c < board()->getColsCount(); ++c) {
                if (current(r, c) > 0 && current(r, c) != solution(r, c)) ++wrong;
            }
        }
        return wrong;
    }
};

TEST_F(DesktopHintTest, WithoutABoardTheAnswerIsAnError) {
    // Nothing started: no puzzle, no board.
    EXPECT_EQ(DesktopCore::hintJson(), "{\"error\":\"no puzzle is open\"}");
    // Started on an identity that has no document: the shell runs an empty board (no rows,
    // no columns), and the hint says there is nothing to give a hint for.
    open(shell_test::kOtherPuzzleId);
    ASSERT_NE(board(), nullptr);
    ASSERT_EQ(board()->getCellsCount(), 0);
    const Json hint = Json::parse(DesktopCore::hintJson());
    EXPECT_EQ(hint["kind"].text, "solved");
    EXPECT_EQ(hint["text"].text, "There is no board to give a hint for.");
    EXPECT_TRUE(hint["changes"].items.empty());
}

TEST_F(DesktopHintTest, AWrongCellIsReportedBeforeAnyDeduction) {
    struct Case {
        const char* what;
        int solutionValue;  // the cell's value in the solution; the player places the other
        const char* words;
    };
    const Case cases[] = {
        {"a ship part where the solution has water", kWater, "This ship part at "},
        {"water where the solution has a ship part", kShip, "This water at "},
    };
    installBundledPuzzle();
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        open(shell_test::kPuzzleId);
        // Correct cells before and after the wrong one: the wrong one still comes first.
        const auto before = openCellOf(kWater);
        play(before.first, before.second, kWater);
        const auto wrong = openCellOf(one.solutionValue);
        const int placed = one.solutionValue == kWater ? kShip : kWater;
        play(wrong.first, wrong.second, placed);
        const auto after = openCellOf(kShip);
        play(after.first, after.second, kShip);

        const Json hint = Json::parse(DesktopCore::hintJson());
        EXPECT_EQ(hint["kind"].text, "wrong-cell");
        EXPECT_EQ(hint["cell"]["row"].asInt(), wrong.first);
        EXPECT_EQ(hint["cell"]["col"].asInt(), wrong.second);
        EXPECT_EQ(hint["cell"]["index"].asInt(), board()->getCellIndex(wrong.first, wrong.second));
        EXPECT_EQ(hint["value"].asInt(), placed);
        const std::string where = std::string(one.words) + "row " + std::to_string(wrong.first + 1) + ", column " +
                                  std::to_string(wrong.second + 1) + " cannot be right because ";
        EXPECT_EQ(hint["text"].text.rfind(where, 0), 0u) << hint["text"].text;
        EXPECT_TRUE(hint["changes"].items.empty()) << "a wrong cell decides nothing";
        // Undone, the next hint is no longer about a wrong cell.
        play(wrong.first, wrong.second, 0);
        EXPECT_NE(Json::parse(DesktopCore::hintJson())["kind"].text, "wrong-cell");
        while (board()->hasUndo()) board()->undo(false);
    }
}

TEST_F(DesktopHintTest, HintsFollowedFromAWrongStartSolveThePuzzleAndNeverContradictTheSolution) {
    struct Case {
        const char* what;
        int rows, cols, level;
        unsigned long long seed;
    };
    // rows 0: the bundled 6 x 6 puzzle; else a puzzle the generator makes.
    const Case cases[] = {
        {"the bundled 6 x 6 puzzle", 0, 0, 0, 0},
        {"a generated 8 x 8 puzzle of level 3", 8, 8, 3, 7},
        {"a generated 7 x 9 puzzle of level 4", 7, 9, 4, 3},
    };
    installBundledPuzzle();
    size_t maxChanges = 0;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        std::string id = shell_test::kPuzzleId;
        if (one.rows) {
            const Json made = Json::parse(DesktopCore::generatePuzzle(one.rows, one.cols, {}, one.level, one.seed));
            ASSERT_FALSE(made.has("error")) << made["error"].text;
            id = made["id"].text;
        }
        open(id);
        ASSERT_NE(board(), nullptr);
        // The wrong start: a ship part on water and water on a ship part, beside a correct cell.
        const auto water = openCellOf(kWater);
        const auto ship = openCellOf(kShip);
        const auto correct = openCellOf(kWater, 1);
        play(water.first, water.second, kShip);
        play(ship.first, ship.second, kWater);
        play(correct.first, correct.second, kWater);
        ASSERT_EQ(cellsAgainstSolution(), 2);

        int wrongHints = 0, hints = 0;
        const int cells = board()->getRowsCount() * board()->getColsCount();
        for (; hints < 2 * cells; ++hints) {
            const Json hint = Json::parse(DesktopCore::hintJson());
            const std::string kind = hint["kind"].text;
            if (kind == "solved") break;
            const int wrongBefore = cellsAgainstSolution();
            if (kind == "wrong-cell") {
                const int r = hint["cell"]["row"].asInt(), c = hint["cell"]["col"].asInt();
                ASSERT_TRUE(current(r, c) == QVNavCellValue::Water || current(r, c) == QVNavCellValue::Ship) << hint["text"].text;
                ASSERT_NE(current(r, c), solution(r, c)) << "a right cell called wrong: " << hint["text"].text;
                play(r, c, 0);
                ++wrongHints;
            } else {
                ASSERT_TRUE(kind == "deduction" || kind == "reveal") << kind;
                ASSERT_FALSE(hint["changes"].items.empty()) << hint["text"].text;
                maxChanges = std::max(maxChanges, hint["changes"].items.size());
                for (const Json& change : hint["changes"].items) {
                    const int r = change["row"].asInt(), c = change["col"].asInt();
                    // The words name every cell the hint decides.
                    const std::string name = "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1);
                    EXPECT_NE(hint["text"].text.find(name), std::string::npos) << name << " in " << hint["text"].text;
                    ASSERT_EQ(change["value"].asInt(), solution(r, c))
                        << "hint " << hints + 1 << " against the solution at (" << r << ", " << c
                        << "): " << hint["text"].text;
                    ASSERT_EQ(current(r, c), QVNavCellValue::Empty) << "a hint decides open cells: " << hint["text"].text;
                    play(r, c, change["value"].asInt());
                }
            }
            ASSERT_LE(cellsAgainstSolution(), wrongBefore) << "after " << kind << ": " << hint["text"].text;
        }
        EXPECT_EQ(wrongHints, 2) << "each wrong cell was reported once";
        EXPECT_EQ(cellsAgainstSolution(), 0);
        EXPECT_TRUE(board()->getIsSolved()) << "after " << hints << " hints";
        EXPECT_GT(hints, 2);
    }
    // The cases include a hint that decides more cells than the words once listed (five, "and
    // N more"): each of them is named.
    EXPECT_GT(maxChanges, 6u);
}

TEST_F(DesktopHintTest, AHintChangesNothingOnTheBoard) {
    installBundledPuzzle();
    open(shell_test::kPuzzleId);
    play(0, 1, kShip);  // wrong
    play(2, 2, kWater);
    board()->undo(false);
    const Json before = Json::parse(DesktopCore::stateJson());
    ASSERT_TRUE(before["hasUndo"].flag);
    ASSERT_TRUE(before["hasRedo"].flag);
    const std::set<std::string> filesBefore = dataFiles();
    events.clear();

    const std::string first = DesktopCore::hintJson();
    const std::string second = DesktopCore::hintJson();
    EXPECT_EQ(first, second) << "the same board, the same hint";
    EXPECT_EQ(Json::parse(DesktopCore::stateJson()), before) << "cells, marks, undo, redo, errors, clock and view";
    EXPECT_TRUE(events.empty()) << "no change code: " << events.front();
    EXPECT_EQ(dataFiles(), filesBefore) << "no document written";

    // The deduction for the corrected board changes nothing either.
    play(0, 1, 0);
    const Json corrected = Json::parse(DesktopCore::stateJson());
    events.clear();
    ASSERT_EQ(Json::parse(DesktopCore::hintJson())["kind"].text, "deduction");
    EXPECT_EQ(Json::parse(DesktopCore::stateJson()), corrected);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace desktop_test
