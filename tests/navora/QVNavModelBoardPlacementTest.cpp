// The placement search of the ship board: where a ship of a given length can still go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/event/NotificationCenter.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"

using ship_test::cellsPicture;
using ship_test::colRun;
using ship_test::makeBoard;
using ship_test::picture;
using ship_test::Picture;
using ship_test::rowRun;

namespace {

// A '.' is read as water when the picture is a solution and as an empty cell when it is the
// current state, so the same picture serves for both.
Picture sea(int rows, int cols) { return Picture(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.')); }

// The clue is passed to the search as `hint` and is not taken from the solution, so a case can
// pair a sea of water with whatever clue it needs. Both `from` and `to` belong to the run: from 1
// to 3 is three cells. In `expected` an 'x' marks a cell that some fitting ship would cover.
struct PlacementCase {
    const char* name;
    Picture solution;  // empty: water everywhere
    Picture current;
    bool isColumn;
    int line, from, to;  // the run: cells from..to of row (or column) `line`
    int length, hint;
    Picture expected;
};
// Failures name the case rather than its bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, CheckPlacementFindsTheCellsWhereTheShipFits) {
    const PlacementCase& c = GetParam();
    // The sea takes its size from `current`, so a case without a solution only has to draw the
    // board once. A case with a given ship part must bring its solution along.
    const Picture solution =
        c.solution.empty() ? sea(static_cast<int>(c.current.size()), static_cast<int>(c.current[0].size()))
                           : c.solution;
    auto board = makeBoard(solution, c.current);
    auto run = c.isColumn ? colRun(board.get(), c.line, c.from, c.to) : rowRun(board.get(), c.line, c.from, c.to);
    // Every empty cell gets a value object of its own (the same value, so the board sees no
    // change), not the shared empty object a trial could put back instead.
    for (int i = 0; i < board->getCellsCount(); ++i)
        if (board->getCellCurrent(i) == QVNavCellValue::Empty)
            board->getCurrentValues()->replaceObjectAtIndex(static_cast<size_t>(i), eng::Integer::create(0).get());
    // These are bare pointers, compared for identity only. They must be taken after the loop above
    // has swapped in the separate value objects, or the comparison would be against objects
    // already replaced.
    std::vector<eng::Ref*> before;
    for (int i = 0; i < board->getCellsCount(); ++i) before.push_back(board->getCellCurrentObject(i));
    auto places = board->checkPlacement(run.get(), c.length, c.isColumn, c.line, c.hint);
    ASSERT_TRUE(places);
    EXPECT_EQ(cellsPicture(board.get(), places.get()), picture(c.expected)) << c.name;
    // Every cell holds its very object again, whichever way the search ended.
    for (int i = 0; i < board->getCellsCount(); ++i)
        EXPECT_EQ(board->getCellCurrentObject(i), before[static_cast<size_t>(i)]) << c.name << ", cell " << i;
    // Shows that the swap of value objects took effect: if the run still began with the shared
    // empty object, a search that put that shared object back would pass the identity check
    // unnoticed.
    EXPECT_NE(board->getCellCurrentObject(run->valueAtIndex(0)), QVNavModelBoard::emptyObject()) << c.name;
}

// Stands for "no place found" in the cases with three rows of five cells.
const Picture kNothing3x5 = {".....", ".....", "....."};

// The expected cells are the union of all fitting windows. With length 2 on columns 1 to 3, the
// windows 1-2 and 2-3 both fit and give three cells. If column 1 already holds a part, window 2-3
// would join it into a ship of three, so only 1-2 remains. The clue counts the whole line: with a
// part in column 0, two more cells make 3, which a clue of 2 refuses and a clue of 3 allows.
INSTANTIATE_TEST_SUITE_P(
    Windows, PlacementTest,
    ::testing::Values(
        PlacementCase{"exactly the length between water, clue allows it", {},
                      {"~~~~~", "~...~", "~~~~~"}, false, 1, 1, 3, 3, 3,
                      {".....", ".xxx.", "....."}},
        PlacementCase{"exactly the length, but the clue does not allow it", {},
                      {"~~~~~", "~...~", "~~~~~"}, false, 1, 1, 3, 3, 2, kNothing3x5},
        PlacementCase{"one cell more than the length: two windows, all cells", {},
                      {"~~~~~", "~...~", "~~~~~"}, false, 1, 1, 3, 2, 3,
                      {".....", ".xxx.", "....."}},
        PlacementCase{"a placed part at one end: only the window that holds it", {},
                      {"~~~~~", "~#..~", "~~~~~"}, false, 1, 1, 3, 2, 3,
                      {".....", ".xx..", "....."}},
        PlacementCase{"a window of placed parts alone fits when nothing lies beside it", {},
                      {"~~~~", "~##~", "~~~~"}, false, 1, 1, 2, 2, 2,
                      {"....", ".xx.", "...."}},
        PlacementCase{"placed parts longer than the ship", {},
                      {"~~~~~", "~###~", "~~~~~"}, false, 1, 1, 3, 2, 3, kNothing3x5},
        PlacementCase{"placed pair followed by an empty cell", {},
                      {"~~~~~", "~##.~", "~~~~~"}, false, 1, 1, 3, 2, 3,
                      {".....", ".xx..", "....."}},
        PlacementCase{"one-cell ship: no ship cell among the eight neighbours", {},
                      {"~#~~~~", "~....~", "~~~~~~"}, false, 1, 1, 4, 1, 1,
                      {"......", "...xx.", "......"}},
        PlacementCase{"longer ship: corner contact excludes a cell, side contact does not split", {},
                      {"~#~~~~", "~....~", "~~~~~~"}, false, 1, 1, 4, 2, 2,
                      {"......", "...xx.", "......"}},
        PlacementCase{"a given ship part is never a one-cell ship", {".....", "..S..", "....."},
                      {"~~~~~", "~~S~~", "~~~~~"}, false, 1, 2, 2, 1, 1, kNothing3x5},
        PlacementCase{"a placed part alone is a one-cell ship", {},
                      {"~~~~~", "~~#~~", "~~~~~"}, false, 1, 2, 2, 1, 1,
                      {".....", "..x..", "....."}},
        PlacementCase{"clue of 2 with one part already in the row: no pair of empties", {},
                      {"~~~~~~", "#~...~", "~~~~~~"}, false, 1, 2, 4, 2, 2,
                      {"......", "......", "......"}},
        PlacementCase{"clue of 3 with one part already in the row", {},
                      {"~~~~~~", "#~...~", "~~~~~~"}, false, 1, 2, 4, 2, 3,
                      {"......", "..xxx.", "......"}},
        PlacementCase{"cells of the line outside the run count as closed", {},
                      {"~~~~~~", "~....~", "~~~~~~"}, false, 1, 1, 2, 2, 4,
                      {"......", ".xx...", "......"}},
        PlacementCase{"a column", {},
                      {"~~~", "~.~", "~.~", "~.~", "~~~"}, true, 1, 1, 3, 3, 3,
                      {"...", ".x.", ".x.", ".x.", "..."}},
        PlacementCase{"a column whose clue cannot take three more", {},
                      {"~~~", "~.~", "~.~", "~.~", "~~~", "~#~"}, true, 1, 1, 3, 3, 3,
                      {"...", "...", "...", "...", "...", "..."}},
        PlacementCase{"the same column with a clue of four", {},
                      {"~~~", "~.~", "~.~", "~.~", "~~~", "~#~"}, true, 1, 1, 3, 3, 4,
                      {"...", ".x.", ".x.", ".x.", "...", "..."}},
        PlacementCase{"a run with no acceptable cell", {},
                      {"~#~", "...", "~#~"}, false, 1, 0, 2, 1, 3,
                      {"...", "...", "..."}}));

}  // namespace

// Calls the two window functions directly, one trying all offsets and one a single offset. Unlike
// checkPlacement, they leave cells of the line outside the run as they are.
TEST(PlacementWindowTest, OneWindowWithoutTheRestOfTheLineClosed) {
    auto board = makeBoard(sea(3, 6), {"~~~~~~", "~....~", "~~~~~~"});
    // The run stops at column 2, but (1,3) is still empty: as a window of its own the ship is
    // not closed on its right.
    auto run = rowRun(board.get(), 1, 1, 2);
    // checkPlacement accepts this same run on the same board, because there the cells outside the
    // run count as closed. The form without an offset reports failure as an empty set, the form
    // with an offset as null.
    EXPECT_EQ(board->getPlacesForShip(run.get(), 2, false, 1, 4)->count(), 0);
    EXPECT_FALSE(board->getPlacesForShip(run.get(), 2, 0, false, 1, 4));

    auto whole = rowRun(board.get(), 1, 1, 4);
    // The offset counts from the start of the run, which begins at column 1, so offset 1 with
    // length 2 means columns 2 and 3.
    auto second = board->getPlacesForShip(whole.get(), 2, 1, false, 1, 4);
    ASSERT_TRUE(second);
    EXPECT_EQ(cellsPicture(board.get(), second.get()), picture({"......", "..xx..", "......"}));
    // Offsets outside the run name no window.
    EXPECT_FALSE(board->getPlacesForShip(whole.get(), 2, 3, false, 1, 4));
    EXPECT_FALSE(board->getPlacesForShip(whole.get(), 2, -1, false, 1, 4));
    // A null run is a permitted argument and gives null, like an offset that does not fit.
    EXPECT_FALSE(board->getPlacesForShip(nullptr, 2, 0, false, 1, 4));
    // Five cells cannot fit in a run of four. The clue of 9 is larger than the row, so the length
    // alone decides the result.
    EXPECT_EQ(board->getPlacesForShip(whole.get(), 5, false, 1, 9)->count(), 0);
}

TEST(PlacementWindowTest, ShipCellsCountOfALine) {
    auto board = makeBoard({".S.", "...", "..."}, {"#S#", "~#.", "..."});
    // In `row` and `col`, -1 means that the line is not given. Row 0 holds two placed parts and a
    // given one, so 3 passes and 2 fails; column 1 holds the given part and the placed one below
    // it, so 2 passes and 1 fails. With neither line given the answer is false, even for a maximum
    // of 9.
    const struct {
        int row, col, maximum;
        bool expected;
    } cases[] = {
        {0, -1, 3, true}, {0, -1, 2, false},  // given parts count
        {1, 5, 1, true},                      // the row wins when both are given
        {-1, 1, 2, true}, {-1, 1, 1, false},
        {-1, -1, 9, false},
        {7, -1, 0, true},                     // a row outside the board holds nothing
        {-1, 4, 0, true},                     // nor does a column outside it
    };
    for (const auto& c : cases)
        EXPECT_EQ(board->checkShipCellsCount(c.row, c.col, c.maximum), c.expected)
            << c.row << "," << c.col << " <= " << c.maximum;
    // A line outside the board has no runs either.
    EXPECT_TRUE(board->getLineRuns(true, 4).empty());
    // On this board of three rows, 3 is the first index past the end, so this checks the boundary
    // itself.
    EXPECT_TRUE(board->getLineRuns(false, 3).empty());
    EXPECT_TRUE(board->getLineRuns(true, -1).empty());
}

// Every search call, on random boards in mid-game, leaves each current value object where it
// was (the very same object), and changes nothing else that anyone can see.
TEST(PlacementIdentityTest, SearchLeavesEveryValueObjectInPlace) {
    const std::vector<int> fleet = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    // The address of `posted` also serves as the observer key, and the callbacks hold a reference
    // to it, so they have to be removed before it goes out of scope. The observers are in place
    // before the boards are built, so the final count of zero covers building them and updating
    // their ship lists as well.
    int posted = 0;
    auto* center = eng::NotificationCenter::getInstance();
    for (const char* name : {NOTIFY_CELL_CHANGED, NOTIFY_PENCILMARKS, NOTIFY_SOLVED, NOTIFY_CLEARED,
                             NOTIFY_GROUP_START, NOTIFY_GROUP_END})
        center->addObserver(&posted, name, [&posted](eng::Ref*) { ++posted; });

    int searches = 0;
    // The seed fixes the size, the solution and the play, so a failure can be repeated from the
    // seed in its message. Seed 1 gives size 8, seed 2 size 10 and seed 3 size 6; the 24 seeds use
    // each size eight times.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        const int size = 6 + static_cast<int>(seed % 3) * 2;  // 6, 8 and 10
        const auto solution = ship_test::randomSolution(size, size, fleet, seed);
        auto board = makeBoard(solution, ship_test::randomPlay(solution, seed * 7919u));
        // Brings the ship lists in line with the random play first, so that the values recorded
        // below describe a settled board and a later difference comes from a search.
        board->updateShipListsAfterChange();

        std::vector<eng::Ref*> before;
        for (int i = 0; i < board->getCellsCount(); ++i) before.push_back(board->getCellCurrentObject(i));
        // Kept as a copied string, so the comparison is by content and does not depend on what
        // later happens to the board's own conflict set.
        const std::string conflicts = board->getConflicts()->description()->getString();
        const int solved = board->getSolvedCount();
        const int filled = board->getFilledCount();
        const int history = board->getHistory() ? board->getHistory()->getLength() : 0;
        // Runs after each kind of search call, so a failure names the call that left a trace and
        // not merely the board on which it happened.
        auto same = [&](const char* what) {
            for (int i = 0; i < board->getCellsCount(); ++i)
                ASSERT_EQ(board->getCellCurrentObject(i), before[static_cast<size_t>(i)])
                    << what << ", seed " << seed << ", cell " << i;
            ASSERT_EQ(board->getConflicts()->description()->getString(), conflicts) << what;
            ASSERT_EQ(board->getSolvedCount(), solved) << what;
            ASSERT_EQ(board->getFilledCount(), filled) << what;
        };

        for (int length = 1; length <= board->getMaxShip(); ++length) {
            for (int isColumn = 0; isColumn < 2; ++isColumn) {
                for (int line = 0; line < size; ++line) {
                    const int hint = isColumn ? board->getHintValueForCol(line) : board->getHintValueForRow(line);
                    for (const auto& run : board->getLineRuns(isColumn != 0, line)) {
                        auto places = board->checkPlacement(run.get(), length, isColumn != 0, line, hint);
                        same("checkPlacement");
                        // The search may close cells outside the run for its trial, but it must
                        // not report any of them as a place for the ship.
                        for (int cell : *places) ASSERT_TRUE(run->containsValue(cell));
                        board->getPlacesForShip(run.get(), length, isColumn != 0, line, hint);
                        same("getPlacesForShip");
                        // Covers each window that lies wholly in the run: five cells and length 3
                        // give offsets 0, 1 and 2. The results are ignored, since this test is
                        // about the state left behind, whether or not the ship fits.
                        for (int offset = 0; offset + length <= run->count(); ++offset) {
                            board->getPlacesForShip(run.get(), length, offset, isColumn != 0, line, hint);
                            same("getPlacesForShip window");
                        }
                        // Counts combinations of run and length, not single calls, so the lower
                        // limit below does not depend on how many windows a run has.
                        ++searches;
                    }
                }
            }
        }
        EXPECT_EQ(board->getHistory() ? board->getHistory()->getLength() : 0, history);
    }
    // Without this limit the test could pass on boards that offer hardly any runs to search.
    EXPECT_GT(searches, 1000);
    EXPECT_EQ(posted, 0);
    center->removeAllObservers(&posted);
}

// ---------------------------------------------------------------------------------------------
// The search against its first form

namespace {

// The placement search as first written, kept here as the reference: it closes the whole
// line with trial water and walks each window's run and line afresh. Trial values go in and
// out through the board's trial writes; every trial write lands on an empty cell (or, for a
// one-cell ship, on a cell of the run), so putting values back by value is exact.
class ReferenceSearch {
public:
    // The board is borrowed and must outlive the search. It is written to during a search, which
    // is why the caller gives it a board separate from the one under test.
    explicit ReferenceSearch(QVNavModelBoard* board) : board_(board) {}

    // Splits the run into segments of acceptable cells, closes the rest of the line for longer
    // ships, then tries each window of each segment. Collecting in a std::set drops cells found by
    // several windows and returns the rest in ascending order.
    std::vector<int> checkPlacement(const std::vector<int>& run, int length, bool isColumn, int line, int hint) {
        std::vector<std::vector<int>> segments;
        std::vector<int> segment, accepted;
        for (int cell : run) {
            // Acceptability is judged before any trial water is put on the line, so it rests on
            // the board as played. A rejected cell ends the segment: if the third of five cells is
            // rejected, two segments of two remain and a ship of three has no place.
            if (acceptable(cell, length)) {
                segment.push_back(cell);
                accepted.push_back(cell);
            } else if (!segment.empty()) {
                segments.push_back(segment);
                segment.clear();
            }
        }
        // The loop stores a segment only on meeting a rejected cell, so one that reaches the end
        // of the run is stored here.
        if (!segment.empty()) segments.push_back(segment);
        std::set<int> result;
        if (accepted.empty()) return {};
        // A one-cell ship needs no closed line, because acceptable() has already looked for ship
        // cells touching it.
        if (length > 1) {
            // Close the line through the first accepted cell.
            auto position = board_->getCellPosition(accepted[0]);
            const int count = isColumn ? board_->getRowsCount() : board_->getColsCount();
            for (int k = 0; k < count; ++k) {
                const int cell = isColumn ? board_->getCellIndex(k, position->getCol())
                                          : board_->getCellIndex(position->getRow(), k);
                // Only empty cells outside the accepted ones are closed. Parts already placed stay
                // and still count towards the clue, while accepted cells stay open for window(),
                // which closes them as each offset requires.
                if (cell >= 0 && board_->getCellCurrent(cell) == QVNavCellValue::Empty &&
                    std::find(accepted.begin(), accepted.end(), cell) == accepted.end())
                    put(cell, QVNavCellValue::Water);
            }
        }
        for (const auto& part : segments) {
            if (static_cast<int>(part.size()) < length) continue;
            if (length > 1) {
                std::set<int> places;
                for (int offset = 0; offset + length <= static_cast<int>(part.size()); ++offset)
                    for (int cell : window(part, length, offset, isColumn, line, hint)) places.insert(cell);
                // A window yields either exactly `length` cells or none, so this holds as soon as
                // one window fits.
                if (static_cast<int>(places.size()) >= length) result.insert(places.begin(), places.end());
            } else {
                // The cell is made a ship before counting, so the count includes it. With a clue
                // of 1 and one part already on the line, another empty cell would make 2 and is
                // refused, while the part's own cell still counts 1.
                for (int cell : part) {
                    const int kept = board_->getCellCurrent(cell);
                    put(cell, QVNavCellValue::Ship);
                    if (board_->checkShipCellsCount(isColumn ? -1 : line, isColumn ? line : -1, hint)) result.insert(cell);
                    put(cell, qvnav::cellValueOf(kept));
                }
            }
        }
        restoreAll();
        return std::vector<int>(result.begin(), result.end());
    }

private:
    bool acceptable(int cell, int length) {
        const int value = board_->getCellCurrent(cell);
        // An empty cell is judged as if it held a ship part, then emptied before returning, so the
        // next cell of the run is judged without it. Longer ships ask for a conflict, one-cell
        // ships for any touching ship cell, since a neighbour along the line may belong to a
        // longer ship.
        if (value == QVNavCellValue::Empty) {
            put(cell, QVNavCellValue::Ship);
            const bool ok = length > 1 ? !board_->getIsCellWithConflict(cell, false)
                                       : !board_->getIsShipCellTouchesOtherShipCells(cell);
            put(cell, QVNavCellValue::Empty);
            return ok;
        }
        if (value == QVNavCellValue::Ship) return length > 1 || !board_->getIsShipCellTouchesOtherShipCells(cell);
        // A given part can belong to a longer ship but is never offered as a one-cell ship.
        if (value == QVNavCellValue::GivenShip) return length > 1;
        // Water is not rejected here, so it does not split a segment.
        return true;
    }

    std::vector<int> window(const std::vector<int>& run, int length, int offset, bool isColumn, int line, int hint) {
        // Remembers how long the log was on entry, so that this window undoes only its own writes
        // and the water closing the line stays for the next offset.
        const size_t mark = written_.size();
        std::vector<int> result;
        // `before` ends as the cell just ahead of the window and `after` as the one just behind
        // it. Each stays -1 when the window touches that end of the run.
        int shipParts = 0, emptyCells = 0, first = -1, before = -1, after = -1;
        for (int position = 0; position < static_cast<int>(run.size()); ++position) {
            const int cell = run[static_cast<size_t>(position)];
            const int value = board_->getCellCurrent(cell);
            if (position < offset) {
                if (value == QVNavCellValue::Empty) put(cell, QVNavCellValue::Water);
                before = cell;
            } else if (position < offset + length) {
                if (qvnav::isShip(value)) ++shipParts;
                else if (value == QVNavCellValue::Empty) {
                    put(cell, QVNavCellValue::Ship);
                    ++emptyCells;
                }
                if (position == offset) first = cell;
                result.push_back(cell);
            } else {
                after = cell;
                break;
            }
        }
        bool fits = true;
        // A window without empty cells adds nothing, so it must already be a ship of the right
        // length with no ship cell next to it in the run. For "##." and length 2, offset 0 passes:
        // two parts, nothing before, and an empty cell after.
        if (emptyCells == 0)
            fits = shipParts == length && (before < 0 || !board_->getIsShipCell(before, false)) &&
                   (after < 0 || !board_->getIsShipCell(after, false));
        // The cell behind the window has to be empty so that it can be closed with water; any
        // other value turns the window down.
        if (fits && after >= 0) {
            if (board_->getCellCurrent(after) != QVNavCellValue::Empty) fits = false;
            else put(after, QVNavCellValue::Water);
        }
        if (fits) {
            // Asks the board for the completed ship through the first cell, with the trial parts
            // in place. In "#.." with length 2, offset 1 leaves the old part directly before the
            // window, so the ship would have three cells and the window fails.
            auto ship = board_->getCompletedShipWithCell(first, false);
            fits = ship && ship->count() == length;
        }
        // Has to come before the restore, because the trial parts must be counted together with
        // those already on the line.
        if (fits) fits = board_->checkShipCellsCount(isColumn ? -1 : line, isColumn ? line : -1, hint);
        restoreFrom(mark);
        return fits ? result : std::vector<int>{};
    }

    // Trial writes of empty, water or ship, remembered with the value they replaced.
    void put(int cell, QVNavCellValue value) {
        // The old value is logged before the write, since afterwards it could no longer be read
        // from the board.
        written_.push_back({cell, board_->getCellCurrent(cell)});
        write(cell, qvnav::toInt(value));
    }
    // Writes without logging, so undoing does not lengthen the log it is working through. Any
    // value other than plain ship or water becomes empty, so a given cell could not be put back
    // this way and must not be passed to put().
    void write(int cell, int value) {
        if (value == QVNavCellValue::Ship) board_->changeCellToShipCell(cell);
        else if (value == QVNavCellValue::Water) board_->changeCellToWaterCell(cell);
        else board_->changeCellToEmptyCell(cell);
    }
    // Undoes the latest write first. A cell that went from empty to ship and back to empty is set
    // to ship, then to empty, so its earliest logged value is the one that remains.
    void restoreFrom(size_t mark) {
        while (written_.size() > mark) {
            write(written_.back().first, written_.back().second);
            written_.pop_back();
        }
    }
    void restoreAll() { restoreFrom(0); }

    QVNavModelBoard* board_;
    // Pairs of cell index and the value it held before the write, oldest first.
    std::vector<std::pair<int, int>> written_;
};

// The runs to search on a line: the view's runs, and stretches between given water (so that
// the reference's trial writes can be put back by value) cut at random places.
std::vector<std::vector<int>> runsToSearch(const QVNavModelBoard* board, bool isColumn, int line, std::mt19937* random) {
    std::vector<std::vector<int>> runs;
    for (const auto& run : board->getLineRuns(isColumn, line)) runs.emplace_back(run->begin(), run->end());
    const int count = isColumn ? board->getRowsCount() : board->getColsCount();
    std::vector<int> stretch;
    // Runs one step past the line: at k equal to count the cell is -1, which ends the last stretch
    // just as given water would.
    for (int k = 0; k <= count; ++k) {
        const int cell = k < count ? (isColumn ? board->getCellIndex(k, line) : board->getCellIndex(line, k)) : -1;
        if (cell >= 0 && board->getCellCurrent(cell) != QVNavCellValue::GivenWater) {
            stretch.push_back(cell);
            continue;
        }
        if (!stretch.empty()) {
            // `to` is drawn from `from` up to the last index, so the cut has at least one cell. In
            // a stretch of five with `from` 2, `to` is 2, 3 or 4. The cut may start or stop beside
            // open cells, which the view's own runs need not do.
            const size_t from = (*random)() % stretch.size();
            const size_t to = from + (*random)() % (stretch.size() - from);
            runs.emplace_back(stretch.begin() + static_cast<long>(from), stretch.begin() + static_cast<long>(to) + 1);
            runs.push_back(stretch);
        }
        stretch.clear();
    }
    return runs;
}

// Results and expectations both pass through this set type, so their descriptions can be compared
// as text.
eng::RefPtr<QVGenModelIntSet> setOf(const std::vector<int>& cells) {
    auto set = QVGenModelIntSet::create();
    for (int cell : cells) set->addValue(cell);
    return set;
}

}  // namespace

// The search as the board does it now against the reference, on many random boards (proper
// fleets and dense pictures of every shape, fresh and mid-game), every length, every run;
// and clues both as the solution has them and smaller.
TEST(PlacementReferenceTest, SameResultsAsTheSearchClosingTheWholeLine) {
    // A fixed seed makes the whole sequence repeatable. Boards, moves, cuts and clues all draw
    // from this one generator, so adding or moving a draw changes everything after it.
    std::mt19937 random(20261224u);
    int searches = 0, places = 0;
    uint64_t digest = 0;
    for (int round = 0; round < 80; ++round) {
        const bool fleet = round % 2 == 0;
        // Fleet boards measure 5 to 10 cells each way, dense ones 1 to 10, which brings in boards
        // that are a single line.
        const int rows = (fleet ? 5 : 1) + static_cast<int>(random() % (fleet ? 6 : 10));
        const int cols = (fleet ? 5 : 1) + static_cast<int>(random() % (fleet ? 6 : 10));
        const Picture solution = fleet ? ship_test::randomSolution(rows, cols, {5, 4, 3, 3, 2, 2, 1, 1}, random(), 6)
                                       : ship_test::randomPicture(&random, rows, cols, "##...S");
        // Every third round starts with nothing played. As fleets and dense pictures alternate,
        // both kinds get such fresh boards.
        const Picture play = round % 3 == 0 ? Picture{} : ship_test::randomPlay(solution, random(), 20 + round % 60);
        auto board = makeBoard(solution, play);
        // The reference writes its trials to a twin board, so they cannot disturb answers that the
        // tested board may keep between searches.
        auto reference = makeBoard(solution, play);
        board->updateShipListsAfterChange();
        reference->updateShipListsAfterChange();
        ReferenceSearch search(reference.get());
        // Searches, then a few moves on both boards (the board may keep answers between
        // searches only while nothing changes), then searches again.
        for (int phase = 0; phase < 2; ++phase) {
            for (int move = 0; phase > 0 && move < 4; ++move) {
                const int cell = static_cast<int>(random() % static_cast<unsigned>(board->getCellsCount()));
                const int value = static_cast<int>(random() % 3);
                // Cell and value are drawn once, outside this loop, so both boards receive the
                // same move and stay equal.
                for (QVNavModelBoard* each : {board.get(), reference.get()}) {
                    each->setCellCurrent(cell, value, true, nullptr);
                    each->updateShipListsAfterChange();
                }
            }
            // Goes up to 5 whatever the board size, so lengths longer than the line are compared
            // too.
            for (int length = 1; length <= 5; ++length)
                for (int isColumn = 0; isColumn < 2; ++isColumn)
                    for (int line = 0; line < (isColumn ? cols : rows); ++line) {
                        const int clue = isColumn ? board->getHintValueForCol(line) : board->getHintValueForRow(line);
                        for (const auto& run : runsToSearch(board.get(), isColumn != 0, line, &random)) {
                            // About one search in four uses a clue one too small; for a clue of 0
                            // that is -1, which even an empty line exceeds.
                            const int hint = random() % 4 == 0 ? clue - 1 : clue;
                            const auto expected = search.checkPlacement(run, length, isColumn != 0, line, hint);
                            auto found = board->checkPlacement(setOf(run).get(), length, isColumn != 0, line, hint);
                            ASSERT_EQ(found->description()->getString(), setOf(expected)->description()->getString())
                                << "round " << round << ", length " << length << (isColumn ? ", column " : ", row ") << line
                                << ", hint " << hint << ", run " << setOf(run)->description()->getString() << "\n"
                                << ship_test::currentPicture(board.get());
                            ++searches;
                            // The length stays below 8, so cell * 8 + length differs for each
                            // pair. The unsigned arithmetic wraps by definition, and the
                            // multiplication makes the digest depend on the order of the results.
                            for (int cell : expected) digest = digest * 1000003u + static_cast<uint64_t>(cell * 8 + length);
                            places += static_cast<int>(expected.size());
                        }
                    }
        }
    }
    // The boards and runs do reach the cases that find places.
    EXPECT_GT(searches, 10000);
    EXPECT_GT(places, 5000);
    // The digest is only recorded in the test report and not checked, so a changed value does not
    // fail the test.
    RecordProperty("digest", std::to_string(digest));
}
