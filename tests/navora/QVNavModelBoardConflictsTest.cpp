// Conflicts, the cell tests and the comparators of the ship board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelPosition.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"
#include "tests/support/TestSupport.h"

using ship_test::cellsPicture;
using ship_test::makeBoard;
using ship_test::picture;
using ship_test::Picture;

namespace {

// A solution of water only, for tests that read the player's grid alone.
Picture sea(int rows, int cols) { return Picture(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.')); }

int at(const QVNavModelBoard* board, int row, int col) { return board->getCellIndex(row, col); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Conflicts

TEST(ShipConflictTest, CornerContactMarksBothCellsAndTheCellsJoinedToTheNewOne) {
    auto board = makeBoard(sea(4, 5), {".....",
                                       ".#...",
                                       "...#.",
                                       "....."});
    EXPECT_EQ(board->getConflicts()->count(), 0);
    board->setCellCurrent(at(board.get(), 2, 2), 2, true, nullptr);
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()),
              picture({".....", ".x...", "..xx.", "....."}));

    // Taking the new cell away frees both: neither conflicts with anything else.
    board->setCellCurrent(at(board.get(), 2, 2), 1, true, nullptr);
    EXPECT_EQ(board->getConflicts()->count(), 0);
}

TEST(ShipConflictTest, RemovingTheSecondCellKeepsTheFirstWhenItStillConflicts) {
    auto board = makeBoard(sea(4, 4), {"#...",
                                       ".#..",
                                       "....",
                                       "...."});
    // Built at init from the player's grid.
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({"x...", ".x..", "....", "...."}));
    board->setCellCurrent(at(board.get(), 2, 2), 2, true, nullptr);
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({"x...", ".x..", "..x.", "...."}));
    board->setCellCurrent(at(board.get(), 2, 2), 0, true, nullptr);
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({"x...", ".x..", "....", "...."}));
}

TEST(ShipConflictTest, JoinedCellsAreMarkedOnlyWithACornerContact) {
    // Extending a straight ship is no conflict at all.
    auto board = makeBoard(sea(3, 5), {".....", ".##..", "....."});
    board->setCellCurrent(at(board.get(), 1, 3), 2, true, nullptr);
    EXPECT_EQ(board->getConflicts()->count(), 0);
}

TEST(ShipConflictTest, ShipCellAgainstTheClosedSideOfAGivenEndMarksBoth) {
    const Picture solution = {"....",
                              ".S..",
                              ".#..",
                              "...."};  // the given part is an upper end
    auto board = makeBoard(solution);
    board->setCellCurrent(at(board.get(), 1, 0), 2, true, nullptr);
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({"....", "xx..", "....", "...."}));
    EXPECT_TRUE(board->getIsCellWithCrossConflict(at(board.get(), 1, 1)));

    // The open side is fine.
    auto other = makeBoard(solution);
    other->setCellCurrent(at(other.get(), 2, 1), 2, true, nullptr);
    EXPECT_EQ(other->getConflicts()->count(), 0);
}

TEST(ShipConflictTest, BendCornerMarksItsArms) {
    // The arms touch each other at a corner; the corner cell itself touches nothing
    // diagonally, and is caught by the bend rule.
    auto board = makeBoard(sea(3, 3), {"~#~", "#..", "~.~"});
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({".x.", "x..", "..."}));
    EXPECT_FALSE(board->getIsCellWithCrossConflict(at(board.get(), 0, 1)));  // corner contact only
    board->setCellCurrent(at(board.get(), 1, 1), 2, true, nullptr);
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({".x.", "xx.", "..."}));
    EXPECT_TRUE(board->getIsCellWithCrossConflict(at(board.get(), 1, 1)));
    EXPECT_TRUE(board->getIsCellWithConflict(at(board.get(), 1, 1), false));
}

TEST(ShipConflictTest, AnswerModeLeavesTheSetAlone) {
    auto board = makeBoard(sea(3, 3), {"#..", "...", "..."});
    board->changeCellToShipCell(at(board.get(), 1, 1));
    EXPECT_TRUE(board->getIsCellWithConflict(at(board.get(), 1, 1), false));
    EXPECT_EQ(board->getConflicts()->count(), 0);
    EXPECT_TRUE(board->getIsCellWithConflict(at(board.get(), 1, 1), true));
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({"x..", ".x.", "..."}));
    board->changeCellToEmptyCell(at(board.get(), 1, 1));
    // Not a ship cell, and a negative index: no conflict.
    EXPECT_FALSE(board->getIsCellWithConflict(at(board.get(), 1, 1), false));
    EXPECT_FALSE(board->getIsCellWithConflict(-1, false));
}

TEST(ShipConflictTest, PairRule) {
    const Picture solution = {".....",
                              ".S...",
                              ".#...",
                              ".....",
                              "....."};  // given upper end at (1,1)
    auto board = makeBoard(solution, {"#....",
                                      ".S#..",
                                      ".#...",
                                      "....#",
                                      "....."});
    const struct {
        int r1, c1, r2, c2;
        bool expected;
    } cases[] = {
        {1, 1, 0, 0, true},    // corner contact
        {0, 0, 1, 1, true},    // the other way round
        {1, 1, 1, 2, true},    // the given end has a ship part on its closed right side
        {1, 2, 1, 1, true},    // ... asked from the placed part
        {2, 1, 1, 1, true},    // its open side, but its shape is broken elsewhere
        {1, 1, 3, 4, false},   // too far apart
        {3, 3, 3, 4, false},   // side by side, no given shape involved
        {0, 1, 0, 0, false},   // side by side with a plain cell
        {0, 0, 1, 0, false},   // the second cell is not a ship cell
        {1, 1, 1, 1, true},    // the same cell: its shape is broken
    };
    for (const auto& c : cases)
        EXPECT_EQ(board->getIsCellConflictsWithCell(c.r1, c.c1, c.r2, c.c2), c.expected)
            << c.r1 << "," << c.c1 << " " << c.r2 << "," << c.c2;
}

TEST(ShipConflictTest, SidesAGivenShapeDeclaresWater) {
    auto board = makeBoard(sea(3, 3), {".#.", "#.#", ".#."});
    const struct {
        int shape;
        Picture expected;
    } cases[] = {
        {ShipSegmentSingle, {".x.", "x.x", ".x."}},
        {ShipSegmentUp, {".x.", "x.x", "..."}},
        {ShipSegmentDown, {"...", "x.x", ".x."}},
        {ShipSegmentLeft, {".x.", "x..", ".x."}},
        {ShipSegmentRight, {".x.", "..x", ".x."}},
        {ShipSegmentMiddle, {"...", "...", "..."}},
        {ShipSegmentNone, {"...", "...", "..."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellsPicture(board.get(), board->getConflictsForGivenShip(c.shape, 1, 1).get()),
                  picture(c.expected))
            << c.shape;
}

TEST(ShipConflictTest, ConflictsAreRebuiltFromThePlayersGridAtInit) {
    auto board = makeBoard(sea(4, 4), {"#.#.",
                                       ".#..",
                                       "....",
                                       "..##"});
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()),
              picture({"x.x.", ".x..", "....", "...."}));
}

TEST(ShipConflictTest, ACellMarkedForAContactLosesItsMarkWhenTheContactGoesTwoCellsAway) {
    // (1,0) is marked only because it is joined to (1,1), which touches (2,2) at a corner.
    auto board = makeBoard(sea(4, 5), {".....",
                                       "##...",
                                       "..#..",
                                       "....."});
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({".....", "xx...", "..x..", "....."}));
    board->setCellCurrent(at(board.get(), 2, 2), 0, true, nullptr);
    // No red segment that touches nothing.
    EXPECT_EQ(board->getConflicts()->count(), 0);
}

namespace {

// The player's grid of a board, as a picture makeBoard reads back.
Picture gridOf(const QVNavModelBoard* board) {
    Picture current;
    const std::string rows = ship_test::currentPicture(board);
    size_t start = 0;
    while (start <= rows.size()) {
        const size_t end = std::min(rows.find('\n', start), rows.size());
        current.push_back(rows.substr(start, end - start));
        start = end + 1;
    }
    return current;
}

// The set the rules define for the board as it stands: a board opened afresh on the same
// grid, its set emptied and then filled by the conflict test of every ship cell in turn.
std::string unionOfNamedCells(const Picture& solution, const QVNavModelBoard* board) {
    auto fresh = makeBoard(solution, gridOf(board));
    fresh->getConflicts()->removeAllValues();
    for (int cell = 0; cell < fresh->getCellsCount(); ++cell) fresh->getIsCellWithConflict(cell, true);
    return cellsPicture(fresh.get(), fresh->getConflicts());
}

}  // namespace

TEST(ShipConflictTest, TheBundledPuzzleShowsTheSameMarksBeforeClosingAndAfterReopening) {
    const std::string puzzle = eng_test::readFile(eng_test::sourcePath("puzzles/fleet-06x06/caf.xml"));
    auto board = ship_test::makeBoardFromXml(puzzle, "");
    ASSERT_EQ(board->getCellsCount(), 36);
    board->setCellCurrent(at(board.get(), 2, 2), 2, true, nullptr);
    board->setCellCurrent(at(board.get(), 2, 1), 2, true, nullptr);
    std::string tokens;
    for (int cell = 0; cell < board->getCellsCount(); ++cell)
        tokens += (cell ? " " : "") + std::to_string(board->getCellCurrent(cell));
    auto reopened = ship_test::makeBoardFromXml(puzzle, ship_test::saveXmlFromParts(tokens, "", false));
    EXPECT_EQ(board->getConflicts()->description()->getString(), "[13,14,21]");
    EXPECT_EQ(reopened->getConflicts()->description()->getString(), "[13,14,21]");
}

TEST(ShipConflictTest, RandomPlayWithReopensKeepsTheSetEqualToTheUnionAfterEveryStep) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int rows = 5 + static_cast<int>(seed % 4);
        const int cols = 5 + static_cast<int>((seed / 4) % 4);
        // Given parts now and then, so their shapes take part.
        const Picture solution = ship_test::randomSolution(rows, cols, {3, 2, 2, 1, 1}, seed, 6);
        auto board = makeBoard(solution);
        unsigned state = seed * 2654435761u;
        auto next = [&state](unsigned bound) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % bound;
        };
        for (int step = 0; step < 120; ++step) {
            const int cell = static_cast<int>(next(static_cast<unsigned>(board->getCellsCount())));
            // Mostly ship parts, so that contacts, bends and given shapes meet.
            const int value = next(5) < 3 ? 2 : static_cast<int>(next(2));
            board->setCellCurrent(cell, value, true, nullptr);
            ASSERT_EQ(cellsPicture(board.get(), board->getConflicts()), unionOfNamedCells(solution, board.get()))
                << "after step " << step << " (cell " << cell << " to " << value << ")";
            if (step % 17 == 16) {
                // Closed and opened again: the same marks.
                auto reopened = makeBoard(solution, gridOf(board.get()));
                ASSERT_EQ(cellsPicture(reopened.get(), reopened->getConflicts()),
                          cellsPicture(board.get(), board->getConflicts()))
                    << "reopened after step " << step;
                board = reopened;
            }
        }
        // Undo walks back through the same states.
        while (board->hasUndo()) {
            board->undo(false);
            ASSERT_EQ(cellsPicture(board.get(), board->getConflicts()), unionOfNamedCells(solution, board.get()));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Cell tests, counts, errors

TEST(ShipCellTest, OutsideTheBoardIsWaterAndNeverAShip) {
    auto board = makeBoard({"#."}, {"#~"});
    EXPECT_TRUE(board->getIsWaterCell(-1, 0, false));
    EXPECT_TRUE(board->getIsWaterCell(0, 2, true));
    EXPECT_TRUE(board->getIsWaterCellOrEmpty(5, 5, false));
    EXPECT_FALSE(board->getIsShipCell(-1, 0, false));
    EXPECT_FALSE(board->getIsShipCell(board->nullIndex(), false));
    EXPECT_TRUE(board->getIsShipCell(0, true));
    EXPECT_TRUE(board->getIsWaterCell(0, 1, false));
    EXPECT_FALSE(board->getIsWaterCell(0, 0, false));
    EXPECT_FALSE(board->getIsShipCellSurroundedbyWater(0, 1, true, true, true, true, false));
    EXPECT_TRUE(board->getIsShipCellSurroundedbyWater(0, 0, true, true, true, true, false));
    EXPECT_FALSE(board->getIsShipCellTouchesOtherShipCells(0));
}

TEST(ShipCellTest, ShipCountsByLengthForTheClassicFleet) {
    auto board = makeBoard({"####.###..",
                            "..........",
                            "###.##.##.",
                            "..........",
                            "##.#.#.#..",
                            "..........",
                            "#.........",
                            "..........",
                            "..........",
                            ".........."});
    const int expected[] = {0, 4, 3, 2, 1, 0};
    for (int length = 0; length <= 5; ++length)
        EXPECT_EQ(board->getShipsCountWithLength(length), expected[length]) << length;
    EXPECT_EQ(board->getShipsCountWithLength(-1), 0);
    EXPECT_EQ(board->getMaxShip(), 4);
    EXPECT_EQ(board->getShipsSolution()->count(), 10u);
    // Longest first.
    int previous = 5;
    for (const auto& ship : *board->getShipsSolution()) {
        const int length = static_cast<QVGenModelIntSet*>(ship.get())->count();
        EXPECT_LE(length, previous);
        previous = length;
    }
}

TEST(ShipCellTest, ErrorsArePlacedValuesThatDifferFromTheSolution) {
    auto board = makeBoard({"#.S", "...", "W.."}, {"~#S", "#~.", "W.."});
    // (0,0) water on a ship, (0,1) and (1,0) ship on water; empty and given cells do not count.
    EXPECT_EQ(board->getErrorsInPuzzle(), 3);
}

// ---------------------------------------------------------------------------------------------
// Comparators

TEST(ShipComparatorTest, ShipsLongestFirstWithNullsLast) {
    auto two = QVGenModelIntSet::create();
    two->addValue(1);
    two->addValue(2);
    auto three = QVGenModelIntSet::create();
    for (int v : {4, 5, 6}) three->addValue(v);
    auto one = QVGenModelIntSet::create();
    one->addValue(9);
    std::vector<eng::Ref*> ships = {two.get(), nullptr, one.get(), three.get(), nullptr};
    std::qsort(ships.data(), ships.size(), sizeof(eng::Ref*), compareShipsLength);
    EXPECT_EQ(ships, (std::vector<eng::Ref*>{three.get(), two.get(), one.get(), nullptr, nullptr}));

    eng::Ref* a = two.get();
    eng::Ref* b = three.get();
    eng::Ref* none = nullptr;
    EXPECT_EQ(compareShipsLength(&a, &b), 1);
    EXPECT_EQ(compareShipsLength(&b, &a), -1);
    EXPECT_EQ(compareShipsLength(&none, &a), 1);
    EXPECT_EQ(compareShipsLength(&a, &none), -1);
    EXPECT_EQ(compareShipsLength(&none, &none), 0);
}

TEST(ShipComparatorTest, PositionsRowFirstThenColumn) {
    auto p12 = QVGenModelPosition::create(1, 2);
    auto p13 = QVGenModelPosition::create(1, 3);
    auto p20 = QVGenModelPosition::create(2, 0);
    EXPECT_TRUE(compareScores(p12.get(), p13.get()));
    EXPECT_TRUE(compareScores(p13.get(), p20.get()));
    EXPECT_FALSE(compareScores(p20.get(), p12.get()));
    EXPECT_FALSE(compareScores(p12.get(), p12.get()));

    QVGenModelPosition* a = p12.get();
    QVGenModelPosition* b = p13.get();
    QVGenModelPosition* c = p20.get();
    EXPECT_EQ(compareShipsPoisition(&a, &b), -1);
    EXPECT_EQ(compareShipsPoisition(&c, &a), 1);
    EXPECT_EQ(compareShipsPoisition(&b, &a), 1);
    EXPECT_EQ(compareShipsPoisition(&a, &a), 0);
}
