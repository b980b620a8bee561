// Ship recognition and segment shapes of the ship board (conflicts and the cell tests are in
// QVNavModelBoardConflictsTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelPosition.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"

using ship_test::cellsOf;
using ship_test::cellsPicture;
using ship_test::makeBoard;
using ship_test::picture;
using ship_test::randomPicture;
using ship_test::Picture;

namespace {

// A solution of water only, for tests that read the player's grid alone.
Picture sea(int rows, int cols) { return Picture(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.')); }

// Cells are numbered row by row: on a board 4 columns wide, (1,3) is 1*4+3 = 7, so a ship down
// column 3 reads as [3,7,11] in the lists below.
int at(const QVNavModelBoard* board, int row, int col) { return board->getCellIndex(row, col); }

// The ship found from a cell, as a picture ("null" when there is none).
std::string shipPicture(QVNavModelBoard* board, int row, int col, bool solution) {
    // The flag picks the grid that is searched: true reads the solution, false the player's
    // values. The local handle holds the ship while cellsPicture reads it through a plain pointer.
    auto ship = board->getCompletedShipWithCell(at(board, row, col), solution);
    // A missing ship gets its own text because a picture holds only marks and dots, so "null"
    // can't be mistaken for a ship without cells.
    return ship ? cellsPicture(board, ship.get()) : "null";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Completed ships

struct CompletedShipCase {
    // Printed by PrintTo and added to the failure message, so it should tell the case apart from
    // its neighbours.
    const char* name;
    // Needed for more than the answer: a given 'S' takes its shape from its neighbours here. With
    // no 'S' on the board a plain sea is enough.
    Picture solution;
    // Left empty for a fresh board, on which only the given cells have values.
    Picture current;
    int row, col;     // the cell asked
    Picture expected;  // 'x' for the ship's cells; empty when no ship is expected
};
// Failures name the case rather than its bytes.
void PrintTo(const CompletedShipCase& c, std::ostream* out) { *out << c.name; }

class CompletedShipTest : public ::testing::TestWithParam<CompletedShipCase> {};

// Asks for the ship in the player's grid from one cell. Several cases repeat the same grid with
// another cell asked, because the search starts at that cell and each starting point has to reach
// the right answer.
TEST_P(CompletedShipTest, FindsTheShipThroughTheCell) {
    const CompletedShipCase& c = GetParam();
    auto board = makeBoard(c.solution, c.current);
    // An empty expectation is turned into "null" by hand, since that is the text shipPicture
    // returns when the board finds no ship.
    EXPECT_EQ(shipPicture(board.get(), c.row, c.col, false),
              c.expected.empty() ? std::string("null") : picture(c.expected))
        << c.name;
}

// A lone cell needs water or the board edge on all four sides, while a longer run needs its two
// ends closed and no ship cell beside it; empty cells beside it are fine. So the vertical three
// passes with empty flanks, but the single with an empty right side does not. A given cell closes
// the sides its shape closes, yet also forbids what contradicts it: an upper end with a ship part
// above it, or a middle at the end of a run, gives no ship.
INSTANTIATE_TEST_SUITE_P(
    Grids, CompletedShipTest,
    ::testing::Values(
        CompletedShipCase{"corner single: the board edge counts as water",
                          sea(3, 3),
                          {"#~.",
                           "~..",
                           "..."},
                          0, 0,
                          {"x..",
                           "...",
                           "..."}},
        CompletedShipCase{"single without water on one side",
                          sea(3, 3),
                          {"#..",
                           "~..",
                           "..."},
                          0, 0, {}},
        CompletedShipCase{"vertical three closed above and below, empty beside",
                          sea(6, 3),
                          {"...",
                           ".~.",
                           ".#.",
                           ".#.",
                           ".#.",
                           ".~."},
                          3, 1,
                          {"...",
                           "...",
                           ".x.",
                           ".x.",
                           ".x.",
                           "..."}},
        CompletedShipCase{"a ship cell beside the middle is a bend (asked from the middle)",
                          sea(6, 3),
                          {"...",
                           ".~.",
                           ".#.",
                           ".##",
                           ".#.",
                           ".~."},
                          3, 1, {}},
        CompletedShipCase{"a ship cell beside the middle breaks the side (asked from the top)",
                          sea(6, 3),
                          {"...",
                           ".~.",
                           ".#.",
                           ".##",
                           ".#.",
                           ".~."},
                          2, 1, {}},
        CompletedShipCase{"water at one end, an empty cell at the other",
                          sea(6, 3),
                          {"...",
                           ".~.",
                           ".#.",
                           ".#.",
                           ".#.",
                           "..."},
                          2, 1, {}},
        CompletedShipCase{"horizontal two between water",
                          sea(3, 4),
                          {"....",
                           "~##~",
                           "...."},
                          1, 2,
                          {"....",
                           ".xx.",
                           "...."}},
        CompletedShipCase{"horizontal with a ship cell below one of its cells",
                          sea(3, 4),
                          {"....",
                           "~##~",
                           "..#."},
                          1, 1, {}},
        CompletedShipCase{"given up end excuses its upper side",
                          {"...",
                           ".S.",
                           ".#.",
                           "...",
                           "..."},
                          {"...",
                           ".S.",
                           ".#.",
                           ".~.",
                           "..."},
                          1, 1,
                          {"...",
                           ".x.",
                           ".x.",
                           "...",
                           "..."}},
        CompletedShipCase{"given up end, asked from the placed part",
                          {"...",
                           ".S.",
                           ".#.",
                           "...",
                           "..."},
                          {"...",
                           ".S.",
                           ".#.",
                           ".~.",
                           "..."},
                          2, 1,
                          {"...",
                           ".x.",
                           ".x.",
                           "...",
                           "..."}},
        CompletedShipCase{"given up end with a ship part above it disagrees with its shape",
                          {"...",
                           ".S.",
                           ".#.",
                           "...",
                           "..."},
                          {"~#~",
                           ".S.",
                           ".#.",
                           ".~.",
                           "..."},
                          1, 1, {}},
        CompletedShipCase{"given single on a fresh board",
                          {"...",
                           ".S.",
                           "..."},
                          {}, 1, 1,
                          {"...",
                           ".x.",
                           "..."}},
        CompletedShipCase{"given single: its shape excuses all four sides, even a ship beside it",
                          {"...",
                           ".S.",
                           "..."},
                          {"...",
                           "~S#",
                           "..."},
                          1, 1,
                          {"...",
                           ".x.",
                           "..."}},
        CompletedShipCase{"given single in a longer run is no ship",
                          {"...",
                           ".S.",
                           "..."},
                          {"...",
                           "~S#",
                           "..."},
                          1, 2, {}},
        CompletedShipCase{"given middle inside a horizontal ship",
                          {".....",
                           ".#S#.",
                           "....."},
                          {".....",
                           "~#S#~",
                           "....."},
                          1, 1,
                          {".....",
                           ".xxx.",
                           "....."}},
        CompletedShipCase{"given middle at the end of a ship",
                          {".....",
                           ".#S#.",
                           "....."},
                          {".....",
                           "~~S#~",
                           "....."},
                          1, 2, {}},
        CompletedShipCase{"bent shape asked from its corner",
                          sea(3, 3),
                          {"~~~",
                           "~##",
                           "~#~"},
                          1, 1, {}},
        CompletedShipCase{"diagonal neighbours play no part",
                          sea(3, 3),
                          {"#~.",
                           "~#~",
                           ".~#"},
                          1, 1,
                          {"...",
                           ".x.",
                           "..."}}));

// The two grids disagree almost everywhere, so a search that mixed them up would show at once.
TEST(ShipRecognitionTest, SolutionShipsAreReadFromTheSolutionWhateverThePlayerPlaced) {
    auto board = makeBoard({"##.#",
                            "...#",
                            "#..#"},
                           {"~~~~",
                            "#~~~",
                            "...."});
    // The player has water at (0,3), yet the solution's column is found whole: cells 3, 7 and 11.
    EXPECT_EQ(shipPicture(board.get(), 0, 3, true), picture({"...x", "...x", "...x"}));
    EXPECT_EQ(shipPicture(board.get(), 0, 1, true), picture({"xx..", "....", "...."}));
    EXPECT_EQ(shipPicture(board.get(), 0, 1, false), "null");  // water in the player's grid
    // The list is ready without a rebuild call here and runs from longest to shortest: lengths 3,
    // 2 and 1. Cell order alone would have put [0,1] first.
    EXPECT_EQ(ship_test::shipsText(board->getShipsSolution()),
              (std::vector<std::string>{"[3,7,11]", "[0,1]", "[8]"}));
    // The length of the longest ship in the solution, here the three cells of [3,7,11].
    EXPECT_EQ(board->getMaxShip(), 3);
}

// Covers complete, open and misplaced ships on one board. The open 2 at cells 4 and 9 has an empty
// cell 14 below it, so it must be missing from all three results.
TEST(ShipRecognitionTest, CurrentShipsAreListedOnceFromTheirLowestCellAndInvalidOnesMarked) {
    // The solution's ships: a 3 in row 0, a 2 in column 4, singles at (4,0) and (4,2).
    auto board = makeBoard({"###.#",
                            "....#",
                            ".....",
                            ".....",
                            "#.#.."},
                           {"###~#",   // the 3 is complete; the 2 is open below
                            "~~~~#",
                            "~##~.",   // complete, but no ship of the solution
                            "~~~~~",
                            "#~.~~"});  // (4,0) complete, (4,2) still open
    // Has to come before the checks: they read stored lists, which placing values alone doesn't
    // refresh.
    board->updateShipListsAfterChange();
    // The order follows the lowest cell of each ship (0, 11, 20), not the length as in the
    // solution's list. Each ship appears once although it can be found from each of its cells.
    EXPECT_EQ(ship_test::shipsText(board->getShipsCurrent()),
              (std::vector<std::string>{"[0,1,2]", "[11,12]", "[20]"}));
    // The completed cells are those of all three listed ships together, the misplaced one
    // included.
    EXPECT_EQ(cellsPicture(board.get(), board->getCompletedShipsCellsIndexes()),
              picture({"xxx..", ".....", ".xx..", ".....", "x...."}));
    // Length is not enough for a ship to be valid: the solution does have a 2, but at cells 4 and
    // 9, so the one at 11 and 12 is marked.
    EXPECT_EQ(cellsPicture(board.get(), board->getCompletedInvalidShipsCellsIndexes()),
              picture({".....", ".....", ".xx..", ".....", "....."}));
}

// Callers that change cells must ask for the update themselves before they read the ship lists.
TEST(ShipRecognitionTest, ShipsAreRecomputedOnlyWhenAsked) {
    auto board = makeBoard({"#..", "...", "..."}, {".~.", "~..", "..."});
    EXPECT_EQ(board->getShipsCurrent()->count(), 0u);
    // This closes a single at once: the board edge lies above and to the left, water to the right
    // and below.
    board->setCellCurrent(at(board.get(), 0, 0), 2, true, nullptr);
    // Still 0 although the ship is now complete, which shows that the change alone doesn't touch
    // the list.
    EXPECT_EQ(board->getShipsCurrent()->count(), 0u);
    board->updateShipListsAfterChange();
    EXPECT_EQ(ship_test::shipsText(board->getShipsCurrent()), (std::vector<std::string>{"[0]"}));
    // The solution has a single at the same cell, so the new ship isn't marked as invalid.
    EXPECT_EQ(board->getCompletedInvalidShipsCellsIndexes()->count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Segment shapes

struct SegmentCase {
    // Identifies the case in failure output, as in CompletedShipCase.
    const char* name;
    // Matters only where the asked cell is given, since its shape is then read from here.
    Picture solution;
    Picture current;
    int row, col;
    // Named after the end the cell forms: Up is the top cell of a ship, with the rest of the ship
    // below it.
    ShipSegments expected;
};
// Failures name the case rather than its bytes.
void PrintTo(const SegmentCase& c, std::ostream* out) { *out << c.name; }

class SegmentShapeTest : public ::testing::TestWithParam<SegmentCase> {};

// Unlike the ship search, this looks at a cell whose ship may still be unfinished and asks only
// what its neighbours already settle.
TEST_P(SegmentShapeTest, ShapeFromTheNeighbours) {
    const SegmentCase& c = GetParam();
    auto board = makeBoard(c.solution, c.current);
    EXPECT_EQ(board->getIncompleteShipSegment(at(board.get(), c.row, c.col)), c.expected) << c.name;
}

// An end needs a ship cell on one side and water, the edge or a given shape on the opposite one.
// With a ship above, water below makes the cell Down, but an empty cell below leaves it None, as
// the ship might go on. A middle needs ship cells on two opposite sides and may itself still be
// empty.
INSTANTIATE_TEST_SUITE_P(
    Grids, SegmentShapeTest,
    ::testing::Values(
        SegmentCase{"ship above and to the left, empty below and right", sea(3, 3),
                    {".#.", "##.", "..."}, 1, 1, ShipSegmentNone},
        SegmentCase{"empty cell between ship cells above and below", sea(3, 3),
                    {".#.", "...", ".#."}, 1, 1, ShipSegmentMiddle},
        SegmentCase{"empty cell between ship cells left and right", sea(3, 3),
                    {"...", "#.#", "..."}, 1, 1, ShipSegmentMiddle},
        SegmentCase{"top edge above, ship below", sea(3, 3), {"#..", "#..", "..."}, 0, 0, ShipSegmentUp},
        SegmentCase{"water below, ship above", sea(3, 3), {"#..", "#..", "~.."}, 1, 0, ShipSegmentDown},
        SegmentCase{"ship above, empty below", sea(3, 3), {"#..", "#..", "..."}, 1, 0, ShipSegmentNone},
        SegmentCase{"water left, ship right", sea(3, 3), {"...", "~##", "..."}, 1, 1, ShipSegmentLeft},
        SegmentCase{"board edge right, ship left", sea(3, 3), {"...", ".##", "..."}, 1, 2, ShipSegmentRight},
        SegmentCase{"between ship cells left and right, water above and below", sea(3, 3),
                    {".~.", "###", ".~."}, 1, 1, ShipSegmentMiddle},
        SegmentCase{"given up end: its shape excuses the upper side", {"...", ".S.", ".#."},
                    {"...", ".S.", ".#."}, 1, 1, ShipSegmentUp},
        SegmentCase{"lone ship cell", sea(3, 3), {"...", ".#.", "..."}, 1, 1, ShipSegmentNone}));

// ---------------------------------------------------------------------------------------------
// The ship-list rebuilds against the plain walk: every ship cell asked in ascending order

namespace {

// findoutCurrentCompletedShip as a plain walk over getCompletedShipWithCell.
std::vector<std::string> currentShipsByPlainWalk(const QVNavModelBoard* board) {
    // Ascending order matters: a ship is met first at its lowest cell, which fixes the order the
    // rebuilt list is compared in.
    std::vector<std::string> ships;
    auto listed = QVGenModelIntSet::create();
    for (int index = 0; index < board->getCellsCount(); ++index) {
        if (!board->getIsShipCell(index, false)) continue;
        // Asked from each ship cell, even those already listed; repeats are dropped afterwards.
        // This keeps the reference simple at the cost of repeated searches.
        auto ship = board->getCompletedShipWithCell(index, false);
        if (!ship) continue;
        bool fresh = false;
        // True as soon as one cell isn't listed yet. For the ship [0,1,2], cell 0 makes it fresh;
        // cells 1 and 2 find the same ship with all its cells listed, so it is skipped. A ship
        // without cells would also be skipped.
        for (int cell : *ship) fresh = fresh || !listed->containsValue(cell);
        if (!fresh) continue;
        ships.push_back(ship->description()->getString());
        // Must follow the freshness test; if the cells were added earlier, no ship would count as
        // new.
        listed->addValues(ship.get());
    }
    return ships;
}

// findoutSolutionCompletedShip as a plain walk, ships sorted by text (the order among ships of
// one length is free).
std::vector<std::string> solutionShipsByPlainWalk(const QVNavModelBoard* board) {
    std::vector<std::string> ships;
    // One flag per cell, set only for cells of a ship that was found.
    std::vector<char> visited(static_cast<size_t>(board->getCellsCount()), 0);
    for (int index = 0; index < board->getCellsCount(); ++index) {
        // Here the repeats are skipped before the search, not after it as in the walk over the
        // player's grid.
        if (visited[static_cast<size_t>(index)] || !board->getIsShipCell(index, true)) continue;
        auto ship = board->getCompletedShipWithCell(index, true);
        // The cell stays unvisited when the search fails, and the other cells of its run are still
        // asked in their turn. That matters because the answer can depend on the cell: a given
        // single is a ship by itself even where its neighbour finds none.
        if (!ship || ship->count() == 0) continue;
        ships.push_back(ship->description()->getString());
        for (int cell : *ship) visited[static_cast<size_t>(cell)] = 1;
    }
    std::sort(ships.begin(), ships.end());
    return ships;
}

}  // namespace

// Checks the board's faster rebuilds against the two simple walks above, on boards from 1x1 to
// 9x9, so that single rows and columns occur too.
TEST(ShipRecognitionTest, RebuildsListWhatThePlainWalkOverEveryShipCellFinds) {
    // The fixed seed makes every run play the same boards, so a round number in a failure can be
    // reproduced.
    std::mt19937 random(20261223u);
    for (int round = 0; round < 300; ++round) {
        const int rows = 1 + static_cast<int>(random() % 9);
        const int cols = 1 + static_cast<int>(random() % 9);
        // Solutions lean to ships so that runs get long; players' grids mix all three.
        const Picture solution = randomPicture(&random, rows, cols, round % 2 ? "##..S" : "###.SW");
        // Every third round leaves out empty cells, so that runs are closed more often and more
        // ships are complete.
        const Picture current = randomPicture(&random, rows, cols, round % 3 ? "##~." : "#~");
        auto board = makeBoard(solution, current);

        std::vector<std::string> solutionShips = ship_test::shipsText(board->getShipsSolution());
        // Both sides are sorted because ships of equal length may come in either order.
        std::sort(solutionShips.begin(), solutionShips.end());
        EXPECT_EQ(solutionShips, solutionShipsByPlainWalk(board.get())) << "round " << round;

        // Only the completed ships are rebuilt, as the invalid marks are not compared here.
        board->findoutCurrentCompletedShip();
        // Compared unsorted, so a wrong order fails as well as a wrong ship.
        EXPECT_EQ(ship_test::shipsText(board->getShipsCurrent()), currentShipsByPlainWalk(board.get()))
            << "round " << round;
    }
}

namespace {

// The ship lists as text: the ships current in their order, the completed and the invalid cells.
std::string shipListsText(const QVNavModelBoard* board) {
    // Joining the three lists lets one comparison cover them all, the order of the ships included,
    // and shows them side by side when it fails.
    std::string text;
    for (const std::string& ship : ship_test::shipsText(board->getShipsCurrent())) text += ship;
    text += " completed " + board->getCompletedShipsCellsIndexes()->description()->getString();
    text += " invalid " + board->getCompletedInvalidShipsCellsIndexes()->description()->getString();
    return text;
}

}  // namespace

// The view updates the ship lists after every change; the update looks only around the
// changed cells. Two boards play the same random moves: one updates, the other rebuilds both
// lists over the whole board. After every update their lists must be the same.
TEST(ShipRecognitionTest, UpdateAfterChangesEqualsTheRebuildOverTheWholeBoard) {
    // A fixed seed again: the boards, the moves and the points of update repeat from run to run.
    std::mt19937 random(20261224u);
    for (int round = 0; round < 60; ++round) {
        // Dense pictures (bends, combs, given parts of every shape) from one cell up, and
        // proper fleets on boards their longest ship fits.
        const int smallest = round % 2 ? 1 : 4;
        // Odd rounds give 1 to 10 rows, even rounds 4 to 13, which leaves room for the fleet's
        // longest ship of 4 in both directions.
        const int rows = smallest + static_cast<int>(random() % 10);
        const int cols = smallest + static_cast<int>(random() % 10);
        const Picture solution = round % 2 ? randomPicture(&random, rows, cols, "##..S")
                                           : ship_test::randomSolution(rows, cols, {4, 3, 3, 2, 2, 1, 1}, random(), 5);
        const Picture current = randomPicture(&random, rows, cols, round % 3 ? "##~.." : "#~.");
        // Both boards start from the same pictures, so any later difference comes from how their
        // lists were brought up to date.
        auto updated = makeBoard(solution, current);
        auto rebuilt = makeBoard(solution, current);
        // Only this board needs lists that are right from the start, as its later updates build on
        // them. The other one is rebuilt in full before each comparison.
        updated->updateShipListsAfterChange();
        const int cells = updated->getCellsCount();
        for (int move = 0; move < 150; ++move) {
            // Drawn outside the lambda, which runs once per board; a draw inside it would give the
            // two boards different moves.
            const unsigned kind = random() % 100;
            // The same move on both boards.
            auto play = [&](QVNavModelBoard* board, unsigned pick, int value) {
                // The limits add up to shares of a hundred: 70 cell changes, 10 undos, 8 redos, 6
                // trials, 3 clears and 3 solves. A draw of 83 passes the first two limits and
                // becomes a redo.
                if (kind < 70) {
                    // The remainder keeps the cell on the board: a pick of 57 on 25 cells gives
                    // cell 7. It may be a given cell, which then stays as it is.
                    board->setCellCurrent(static_cast<int>(pick % static_cast<unsigned>(cells)), value, true, nullptr);
                } else if (kind < 80) {
                    // Called without asking whether there is anything to undo, so an empty history
                    // is part of the test; the same goes for redo.
                    board->undo(false);
                } else if (kind < 88) {
                    board->redo();
                } else if (kind < 94) {
                    // Trial writes put back by value, as the view's placement preview does.
                    const int cell = static_cast<int>(pick % static_cast<unsigned>(cells));
                    // The trial is taken back by writing an empty cell, so it may only start from
                    // one; on any other cell it would wipe out the value.
                    if (board->getCellCurrent(cell) == QVNavCellValue::Empty) {
                        board->changeCellToShipCell(cell);
                        board->changeCellToEmptyCell(cell);
                    }
                } else if (kind < 97) {
                    // Clear and solve change many cells in one move, so the next update has to
                    // notice far more than a single neighbourhood.
                    board->clear();
                } else {
                    board->solve();
                }
            };
            // Pick and value are drawn once and handed to both boards, for the same reason as the
            // kind of move.
            const unsigned pick = random();
            // 0, 1 and 2 stand for empty, water and ship.
            const int value = static_cast<int>(random() % 3);
            play(updated.get(), pick, value);
            play(rebuilt.get(), pick, value);
            // Now and then several changes come before one update.
            if (random() % 4 == 0) continue;
            updated->updateShipListsAfterChange();
            // Together with the next call this covers what the single update does: first the
            // completed ships, then the invalid ones.
            rebuilt->findoutCurrentCompletedShip();
            rebuilt->findoutInvalidCompletedShip();
            // Compared before the lists, so that a failure there can't be blamed on different
            // grids. Both checks stop the test, since further moves on boards that have drifted
            // apart would say nothing.
            ASSERT_EQ(ship_test::currentPicture(updated.get()), ship_test::currentPicture(rebuilt.get()));
            ASSERT_EQ(shipListsText(updated.get()), shipListsText(rebuilt.get()))
                << "round " << round << " move " << move << "\n" << ship_test::currentPicture(updated.get());
        }
    }
}

// The bend at the end spoils the whole row: cell 999 has ship cells to its left and below, so
// neither the row nor the pair 999 and 1999 is a straight ship.
TEST(ShipRecognitionTest, ALongRunThatFailsIsNoShipFromAnyOfItsCells) {
    // One row of ship cells across a very wide board, with a ship cell under its last cell:
    // no cell of the row starts a ship. Each rebuild walks the row once, not once per cell.
    const int width = 1000;
    // The cell values of both rows go into source; row0 and row1 hold the cell indexes, 0 to 999
    // and 1000 to 1999.
    std::string source, row0, row1;
    for (int c = 0; c < width; ++c) {
        source += (c ? " " : "") + std::string("2");
        row0 += (c ? " " : "") + std::to_string(c);
        row1 += (c ? " " : "") + std::to_string(width + c);
    }
    // The second row is water except for its last cell. Each value brings its own leading space,
    // as it follows the first row in the same string.
    for (int c = 0; c < width; ++c) source += c == width - 1 ? " 2" : " 1";
    // The save is built from the same values as the puzzle, so the player's grid also starts with
    // the bent run.
    auto board = ship_test::makeBoardFromXml(
        ship_test::puzzleXmlFromParts(source, {row0, row1}, std::to_string(width), "2"),
        ship_test::saveXmlFromParts(source, "", false));
    ASSERT_EQ(board->getCellsCount(), 2 * width);
    EXPECT_EQ(board->getShipsSolution()->count(), 0u);
    // With no ship in the solution there is no longest one, and the length is 0.
    EXPECT_EQ(board->getMaxShip(), 0);
    board->updateShipListsAfterChange();
    EXPECT_EQ(board->getShipsCurrent()->count(), 0u);
    EXPECT_EQ(board->getCompletedShipsCellsIndexes()->count(), 0);
    // Cut off from the cell below, the row is one long ship.
    board->setCellCurrent(2 * width - 1, 1, true, nullptr);
    // Cell 1999 is water now, so the row runs from edge to edge with water below it and the board
    // edge above.
    board->findoutCurrentCompletedShip();
    // Stops the test on an empty list, before the first ship is read from it. One entry also shows
    // that the 1000 cells didn't each list the ship again.
    ASSERT_EQ(board->getShipsCurrent()->count(), 1u);
    EXPECT_EQ(static_cast<QVGenModelIntSet*>(board->getShipsCurrent()->objectAtIndex(0))->count(), width);
}
