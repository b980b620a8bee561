// The ship board built from the puzzle and save documents, and written back into a save.
#include <gtest/gtest.h>

#include <algorithm>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/platform/Log.h"
#include "generic/model/QVGenModelIntSet.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"

using ship_test::cellsPicture;
using ship_test::currentPicture;
using ship_test::makeBoard;
using ship_test::makeBoardFromXml;
using ship_test::picture;
using ship_test::Picture;
using ship_test::puzzleXml;
using ship_test::saveXmlFromParts;

namespace {

// Solution values: 2 1 -2 / -1 1 1 / 2 2 1
const Picture kSmall = {"#.S",
                        "W..",
                        "##."};

// The dynamic_cast gives null both for a null lookup result and for an object of another type, so
// either case comes back as -1 and fails the expectation instead of being dereferenced.
int shapeOf(const eng::IntDictionary* parts, int index) {
    auto* shape = dynamic_cast<eng::Integer*>(parts->objectForKey(index));
    return shape ? shape->getValue() : -1;
}

// Keeps the order in which the lines were captured and drops other priorities. Tests that compare
// the whole list therefore fail on an extra warning, a missing one or a changed order, but not on
// lines logged at another level.
std::vector<std::string> warnings(const eng::LogCapture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.lines())
        if (line.priority == eng::LOG_WARN) out.push_back(line.text);
    return out;
}

}  // namespace

// Cell indexes run row by row, so in this 3x3 grid the given ship S is cell 2, the given water W
// is cell 3 and the bottom ship is cells 6 and 7. A dot means water in a solution picture, but an
// empty cell in the picture of the player's grid.
TEST(ShipBoardInitTest, ValuesCluesShapesAndShipsFromThePuzzle) {
    auto board = makeBoard(kSmall);
    ASSERT_EQ(board->getCellsCount(), 9);
    EXPECT_EQ(board->getRowsCount(), 3);
    EXPECT_EQ(board->getColsCount(), 3);
    EXPECT_EQ(board->emptyValue(), 0);

    // Without a save the player starts from the given cells.
    EXPECT_EQ(currentPicture(board.get()), "..S\nW..\n...");
    // Given water counts as filled just as a given ship does: cells 2 and 3 make two. Both hold
    // their solution value, so the solved count is two as well.
    EXPECT_EQ(board->getInitialFilledCount(), 2);
    EXPECT_EQ(board->getFilledCount(), 2);
    EXPECT_EQ(board->getSolvedCount(), 2);
    // Empty here means that the player has added nothing to the given cells; the filled count
    // above is already 2.
    EXPECT_TRUE(board->getIsEmpty());
    // A given cell starts with its very solution object; open cells with the shared empty one.
    EXPECT_EQ(board->getCellCurrentObject(2), board->getCellSolutionObject(2));
    // These checks compare pointers, not values: the initial list, the current grid and the
    // solution share one object for a given cell. A copy with an equal value would fail.
    EXPECT_EQ(board->getInitialValues()->objectAtIndex(2), board->getCellSolutionObject(2));
    EXPECT_EQ(board->getCellCurrentObject(0), QVNavModelBoard::emptyObject());

    // Given ships count too. Row 0 has cells 0 and 2, row 1 none and row 2 cells 6 and 7, giving
    // 2, 0, 2. Column 0 has cells 0 and 6, column 1 cell 7 and column 2 cell 2, giving 2, 1, 1.
    // Both lists add up to the same four ship cells.
    const int rowHints[] = {2, 0, 2};
    const int colHints[] = {2, 1, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board->getHintValueForRow(i), rowHints[i]);
        EXPECT_EQ(board->getHintValueForCol(i), colHints[i]);
    }
    // One line before the first and one past the last must read as a clue of 0, in both
    // directions.
    EXPECT_EQ(board->getHintValueForRow(-1), 0);
    EXPECT_EQ(board->getHintValueForRow(3), 0);
    EXPECT_EQ(board->getHintValueForCol(-1), 0);
    EXPECT_EQ(board->getHintValueForCol(3), 0);

    const eng::IntDictionary* solutionParts = board->getSolutionShipsParts();
    EXPECT_EQ(solutionParts->allKeys(), (std::vector<long>{0, 2, 6, 7}));  // row-major
    EXPECT_EQ(shapeOf(solutionParts, 0), ShipSegmentSingle);
    EXPECT_EQ(shapeOf(solutionParts, 2), ShipSegmentSingle);
    EXPECT_EQ(shapeOf(solutionParts, 6), ShipSegmentLeft);
    EXPECT_EQ(shapeOf(solutionParts, 7), ShipSegmentRight);
    // Only given ship cells get an entry here: the given water in cell 3 adds none, and ship cells
    // 0, 6 and 7 are still for the player to find.
    EXPECT_EQ(board->getGivenShipsParts()->allKeys(), (std::vector<long>{2}));
    EXPECT_EQ(shapeOf(board->getGivenShipsParts(), 2), ShipSegmentSingle);

    // The three ships are cell 0, cell 2 and cells 6 and 7. Only the first entry is checked,
    // because longest first fixes its place, while the two one-cell ships tie and may come in
    // either order.
    const auto solutionShips = ship_test::shipsText(board->getShipsSolution());
    ASSERT_EQ(solutionShips.size(), 3u);
    EXPECT_EQ(solutionShips[0], "[6,7]");
    EXPECT_EQ(board->getMaxShip(), 2);
    // The given one-cell ship is complete from the start.
    EXPECT_EQ(ship_test::shipsText(board->getShipsCurrent()), (std::vector<std::string>{"[2]"}));
    EXPECT_EQ(board->getCompletedShipsCellsIndexes()->description()->getString(), "[2]");
    EXPECT_EQ(board->getCompletedInvalidShipsCellsIndexes()->count(), 0);
    EXPECT_EQ(board->getConflicts()->count(), 0);
    EXPECT_EQ(board->getPencilmarks()->count(), 0u);
}

// With five columns an index is row * 5 + column: the vertical ship is cells 1, 6 and 11, the
// horizontal one 8 and 9, and the lone cell 19. A segment's shape follows from which of its
// neighbours are ships, so cell 6, with one above and one below, is a middle.
TEST(ShipBoardInitTest, ShapesOfAVerticalShipAndOfHorizontalEnds) {
    auto board = makeBoard({".#...",
                            ".#.##",
                            ".S...",
                            "....#"});
    const eng::IntDictionary* parts = board->getSolutionShipsParts();
    EXPECT_EQ(shapeOf(parts, 1), ShipSegmentUp);
    EXPECT_EQ(shapeOf(parts, 6), ShipSegmentMiddle);
    EXPECT_EQ(shapeOf(parts, 11), ShipSegmentDown);
    EXPECT_EQ(shapeOf(parts, 8), ShipSegmentLeft);
    EXPECT_EQ(shapeOf(parts, 9), ShipSegmentRight);
    EXPECT_EQ(shapeOf(parts, 19), ShipSegmentSingle);
    EXPECT_EQ(board->getGivenShipsParts()->allKeys(), (std::vector<long>{11}));
    // The given part takes its shape from the solution, not from the player's grid. Cells 1 and 6
    // are still empty there, yet cell 11 is already a lower end and not a single.
    EXPECT_EQ(shapeOf(board->getGivenShipsParts(), 11), ShipSegmentDown);
    EXPECT_EQ(board->getMaxShip(), 3);
}

// The source lists nine zeros but the solved flag is set, so the flag wins. The loop compares
// pointers: open cells must hold the solution's own objects, as given cells do.
TEST(ShipBoardInitTest, SolvedSaveLoadsTheSolutionWhateverItsSourceSays) {
    auto board = makeBoardFromXml(puzzleXml(kSmall), saveXmlFromParts("0 0 0 0 0 0 0 0 0", "", true));
    for (int i = 0; i < board->getCellsCount(); ++i)
        EXPECT_EQ(board->getCellCurrentObject(i), board->getCellSolutionObject(i)) << i;
    EXPECT_TRUE(board->getIsSolved());
    // The ship lists are filled by loading alone; no move has been made that could have updated
    // them.
    EXPECT_EQ(board->getShipsCurrent()->count(), 3u);
    EXPECT_EQ(board->getCompletedInvalidShipsCellsIndexes()->count(), 0);
}

TEST(ShipBoardInitTest, SaveValuesAreTheCurrentValuesAndGivenCellsKeepTheirs) {
    // The capture has to exist before the board is built, because the warnings are logged while
    // the save is being read.
    eng::LogCapture capture;
    // Cell 2 (given ship) and 3 (given water) are saved as 0; cell 5 is an open cell saved
    // with a given value, which would lock it; cells 6 and 8 hold values the game never
    // writes: drawn as nothing, yet counted as filled and as wrong by a check, and a tap
    // would seem to do nothing. They read as empty.
    auto board = makeBoardFromXml(puzzleXml(kSmall), saveXmlFromParts("2 1 0 0 2 -2 99999999999 1 7", "", false));
    EXPECT_EQ(currentPicture(board.get()), "#~S\nW#.\n.~.");
    EXPECT_EQ(board->getCellCurrentObject(2), board->getCellSolutionObject(2));
    // The two warnings count different cells: the -2 in cell 5 is a real cell value in the wrong
    // place, while cells 6 and 8 hold no cell value at all. The zeros saved for given cells 2 and
    // 3 are replaced without a warning.
    EXPECT_EQ(warnings(capture),
              (std::vector<std::string>{
                  "QVNavModelBoard::initCells: save gives 1 open cells a given value, read as empty",
                  "QVNavModelBoard::initCells: save holds 2 values that are no cell value, read as empty"}));
    // The cell the save tried to lock still changes.
    board->setCellCurrent(5, 1, true, nullptr);
    EXPECT_EQ(board->getCellCurrent(5), QVNavCellValue::Water);
    // Counts follow the loaded values: given cells, 0 and 1 and 4 and 7 are filled.
    EXPECT_EQ(board->getFilledCount(), 7);
    // The wrong cells are the two the player placed wrongly (4 and 7), nothing the save made up.
    EXPECT_EQ(board->getErrorsInPuzzle(), 2);
}

// A save of the wrong length is dropped as a whole. Its two values would be valid for cells 0 and
// 1, yet both cells stay empty.
TEST(ShipBoardInitTest, SaveOfAnotherSizeIsIgnored) {
    eng::LogCapture capture;
    auto board = makeBoardFromXml(puzzleXml(kSmall), saveXmlFromParts("2 1", "", false));
    EXPECT_EQ(currentPicture(board.get()), "..S\nW..\n...");
    EXPECT_EQ(warnings(capture),
              (std::vector<std::string>{"QVNavModelBoard::initCells: save has 2 values for 9 cells, ignored"}));
}

TEST(ShipBoardInitTest, SaveWithoutValuesLoadsTheInitialValues) {
    eng::LogCapture capture;
    auto board = makeBoardFromXml(puzzleXml(kSmall), saveXmlFromParts("", "", false));
    EXPECT_EQ(currentPicture(board.get()), "..S\nW..\n...");
    // The grid is the same as after a save of the wrong length, but this case must stay silent.
    EXPECT_TRUE(warnings(capture).empty());
}

TEST(ShipBoardInitTest, PencilMarksFromTheSaveAndExtraMarksIgnored) {
    {
        auto board = makeBoardFromXml(puzzleXml(kSmall), saveXmlFromParts("", "0 2 1", false));
        // A short list is kept at its own length and not padded to nine. Cells past its end read
        // as 0, and so do indexes outside the board.
        EXPECT_EQ(board->getPencilmarks()->count(), 3u);
        const int expected[] = {0, 2, 1, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(board->getCellPencilmark(i), expected[i]) << i;
        EXPECT_EQ(board->getCellPencilmark(-1), 0);
        EXPECT_EQ(board->getCellPencilmark(99), 0);
    }
    {
        eng::LogCapture capture;
        auto board = makeBoardFromXml(puzzleXml(kSmall), saveXmlFromParts("", "1 1 1 1 1 1 1 1 2 2 2", false));
        EXPECT_EQ(board->getPencilmarks()->count(), 9u);
        // The first eight marks, all 1, go to cells 0 to 7 and the ninth, a 2, to cell 8. The
        // remaining two marks have no cell and are dropped.
        EXPECT_EQ(board->getCellPencilmark(8), 2);
        EXPECT_EQ(warnings(capture), (std::vector<std::string>{
                                         "QVNavModelBoard::initPencilmarks: 11 marks for 9 cells, extra marks ignored"}));
    }
}

TEST(ShipBoardInitTest, SolutionValuesThatAreNoCellValueAreWaterThePlayerCanPlace) {
    // Only empty, water and ship can be played, so a solution cell holding anything else
    // (0, 3, -3, a word) could never be solved: with auto-fill on, the water it gets would even
    // count as wrong. The clues count such a cell as no ship, so it is water.
    eng::LogCapture capture;
    // Cells 1, 2, 3 and 5 hold 0, 3, -3 and x, the four values the warning counts. The -1 in cell
    // 8 is valid given water, so it is not among them.
    auto board = makeBoardFromXml(ship_test::puzzleXmlFromParts("2 0 3 -3 1 x 2 2 -1", {"0 1 2", "3 4 5", "6 7 8"},
                                                                "3", "3"),
                                  "");
    EXPECT_EQ(warnings(capture), (std::vector<std::string>{"QVNavModelBoard::initCells: source has 4 values that "
                                                           "are no cell value, read as water"}));
    // The replaced cells must be open as well as water: a current value of Empty shows that none
    // of them, not even the one with the negative value -3, was taken as given.
    for (int index : {1, 2, 3, 5}) {
        EXPECT_EQ(board->getCellSolution(index), QVNavCellValue::Water) << index;
        EXPECT_EQ(board->getCellCurrent(index), QVNavCellValue::Empty) << index;
    }
    EXPECT_EQ(board->getHintValueForRow(0), 1);
    // Played as the rules say, the board is solved, with no error on the way.
    for (int index : {0, 6, 7}) board->setCellCurrent(index, qvnav::toInt(QVNavCellValue::Ship), true, nullptr);
    // Cell 8 is left out because its given water is already in place.
    for (int index : {1, 2, 3, 4, 5}) board->setCellCurrent(index, qvnav::toInt(QVNavCellValue::Water), true, nullptr);
    EXPECT_EQ(board->getErrorsInPuzzle(), 0);
    EXPECT_TRUE(board->getIsSolved());
}

TEST(ShipBoardInitTest, PuzzleWithoutShipsHasMaxShipZero) {
    auto board = makeBoard({"...", "..W"});
    // With no ship to measure, the longest length falls back to 0, and the list of ships exists
    // but has no entries.
    EXPECT_EQ(board->getMaxShip(), 0);
    EXPECT_EQ(board->getShipsSolution()->count(), 0u);
    EXPECT_EQ(board->getShipsCountWithLength(1), 0);
    EXPECT_EQ(board->getHintValueForRow(0), 0);
}

TEST(ShipBoardInitTest, BoardWithoutRecordsIsEmptyButWorks) {
    auto board = QVNavModelBoard::create();
    // Null records are accepted: init returns true and leaves a board of zero cells. Index 0 is
    // therefore already out of range for the calls below, and they must have no effect.
    EXPECT_TRUE(board->init(nullptr, nullptr));
    EXPECT_EQ(board->getCellsCount(), 0);
    EXPECT_EQ(board->getMaxShip(), 0);
    board->updateShipListsAfterChange();
    board->setCellCurrent(0, 2, true, nullptr);
    board->setCellPencilmark(0, 1, true);
    EXPECT_EQ(board->getCellPencilmark(0), 0);
    // The result is dereferenced at once, so a run without cells must still yield a set, with
    // nothing in it, and not null.
    EXPECT_EQ(board->checkPlacement(QVGenModelIntSet::create().get(), 2, false, 0, 2)->count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Documents that disagree with themselves: the board opens with what fits.

struct DamagedCase {
    const char* name;
    // Values separated by spaces; the position in this list is the cell index that the placement
    // rows refer to.
    std::string source;
    // One string for each placement row, listing cell indexes from left to right.
    std::vector<std::string> rows;
    // Kept as text so that a case can write into the document just what it wants the reader to
    // parse.
    std::string width, height;
    // The expected grid after loading: rows are parted by a bar, and a dash stands for a position
    // that has no cell.
    std::string layout;
    // The complete list in the order logged; an empty list means that no warning at all may
    // appear.
    std::vector<std::string> warnings;
};
// Failures name the case rather than its bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedPuzzleTest : public ::testing::TestWithParam<DamagedCase> {};

// Read as three rows of three, this has ships in cells 0, 2, 6 and 7 and water elsewhere. No value
// is negative, so no cell is given and all of them can be changed.
const char* const kNine = "2 1 2 1 1 1 2 2 1";

// Each case is checked in two stages: first the layout and the exact warnings, then a run through
// the board's operations, whose results are mostly ignored because the point is that they finish
// on a grid with gaps or with no cells.
TEST_P(DamagedPuzzleTest, OpensWithWhatFitsAndWarns) {
    const DamagedCase& c = GetParam();
    eng::LogCapture capture;
    auto board = makeBoardFromXml(ship_test::puzzleXmlFromParts(c.source, c.rows, c.width, c.height), "");
    EXPECT_EQ(ship_test::layout(board.get()), c.layout) << c.name;
    EXPECT_EQ(warnings(capture), c.warnings) << c.name;

    // Everything the view and the host do still works on it.
    board->updateShipListsAfterChange();
    for (int length = 1; length <= 3; ++length)
        for (int isColumn = 0; isColumn < 2; ++isColumn) {
            // The limits come from the board and not from the case's width and height, since
            // loading may have changed them: a stated 3x3 with two rows listed becomes 3x2.
            const int lines = isColumn ? board->getColsCount() : board->getRowsCount();
            for (int line = 0; line < lines; ++line)
                for (const auto& run : board->getLineRuns(isColumn != 0, line))
                    board->checkPlacement(run.get(), length, isColumn != 0, line, 9);
        }
    board->startHistoryGroup();
    // Starts one below the first index and ends one past the last, so both invalid neighbours are
    // tried. On a board without cells the loop still runs for -1 and 0.
    for (int i = -1; i <= board->getCellsCount(); ++i) {
        board->setCellCurrent(i, 2, true, nullptr);
        board->getIncompleteShipSegment(i);
        board->getIsCellWithCrossConflict(i);
        board->setCellPencilmark(i, 1, true);
    }
    board->endHistoryGroup();
    board->updateShipListsAfterChange();
    // Undo and redo come after the group is closed, so they act on the grouped changes of the
    // loop, including the calls made with invalid indexes.
    board->undo(false);
    board->redo();
    board->clear();
    board->solve();
    // This must hold for the boards with no cells too, where solving has nothing to fill in.
    EXPECT_TRUE(board->getIsSolved());
}

// When an index is listed twice, the first position keeps it. In the repeated case the second 0 is
// rejected, which leaves cell 4 without a position. Entries that are no numbers read as 0: a takes
// cell 0, b and c are rejected as repeats, and cells 1 and 2 have no position. A negative index
// marks a gap and is not counted as rejected, so the case with -5 reports two rejections for three
// gaps. With 2x3 only six cells remain, so indexes 6 and 7 are rejected and cells 2 and 5 go
// unplaced.
INSTANTIATE_TEST_SUITE_P(
    Documents, DamagedPuzzleTest,
    ::testing::Values(
        DamagedCase{"fewer placement rows than the height", kNine, {"0 1 2", "3 4 5"}, "3", "3",
                    "0 1 2|3 4 5",
                    {"QVNavModelBoard::initCells: dimensions 3x3 disagree with the placement (2 rows listed), "
                     "using 3x2",
                     "QVNavModelBoard::initCells: 3 cells have no position"}},
        DamagedCase{"an index outside the cells", kNine, {"0 1 2", "3 99 5", "6 7 8"}, "3", "3",
                    "0 1 2|3 - 5|6 7 8",
                    {"QVNavModelBoard::initCells: placement has 0 missing and 1 rejected entries, read as no cell",
                     "QVNavModelBoard::initCells: 1 cells have no position"}},
        DamagedCase{"huge indexes, and a negative one that marks no cell", kNine,
                    {"0 1 2", "3 2147483647 5", "-5 7 99999999999"}, "3", "3", "0 1 2|3 - 5|- 7 -",
                    {"QVNavModelBoard::initCells: placement has 0 missing and 2 rejected entries, read as no cell",
                     "QVNavModelBoard::initCells: 3 cells have no position"}},
        DamagedCase{"an index placed twice", kNine, {"0 1 2", "3 0 5", "6 7 8"}, "3", "3",
                    "0 1 2|3 - 5|6 7 8",
                    {"QVNavModelBoard::initCells: placement has 0 missing and 1 rejected entries, read as no cell",
                     "QVNavModelBoard::initCells: 1 cells have no position"}},
        DamagedCase{"a short row", kNine, {"0 1 2", "3 4", "6 7 8"}, "3", "3", "0 1 2|3 4 -|6 7 8",
                    {"QVNavModelBoard::initCells: placement has 1 missing and 0 rejected entries, read as no cell",
                     "QVNavModelBoard::initCells: 1 cells have no position"}},
        DamagedCase{"rows longer than the width, and a source longer than the cells", kNine,
                    {"0 1 2", "3 4 5", "6 7 8"}, "2", "3", "0 1|3 4|- -",
                    {"QVNavFormatData::fromXML: source lists 3 values beyond the 6 cells of 2x3, ignored",
                     "QVNavFormatData::fromXML: placement lists 0 rows and 3 entries beyond 2x3, ignored",
                     "QVNavModelBoard::initCells: placement has 0 missing and 2 rejected entries, read as no cell",
                     "QVNavModelBoard::initCells: 2 cells have no position"}},
        // Refused by the reader ("Puzzle CAF XML parse failed" when opened): an empty board.
        DamagedCase{"dimensions beyond the board limit", kNine, {"0 1 2", "3 4 5", "6 7 8"}, "2000000000",
                    "2000000000", "", {}},
        DamagedCase{"negative dimensions", kNine, {"0 1 2", "3 4 5", "6 7 8"}, "-3", "-3", "",
                    {"QVNavFormatData::fromXML: source lists 9 values beyond the 0 cells of -3x-3, ignored",
                     "QVNavFormatData::fromXML: placement lists 3 rows and 0 entries beyond -3x-3, ignored",
                     "QVNavModelBoard::initCells: dimensions -3x-3 disagree with the placement (0 rows listed), "
                     "using 0x0"}},
        DamagedCase{"a source shorter than the placement", "2 1 2 1 1 1", {"0 1 2", "3 4 5", "6 7 8"}, "3", "3",
                    "0 1 2|3 4 5|- - -",
                    {"QVNavModelBoard::initCells: placement has 0 missing and 3 rejected entries, read as no cell"}},
        DamagedCase{"placement entries that are no numbers", kNine, {"a b c", "3 4 5", "6 7 8"}, "3", "3",
                    "0 - -|3 4 5|6 7 8",
                    {"QVNavModelBoard::initCells: placement has 0 missing and 2 rejected entries, read as no cell",
                     "QVNavModelBoard::initCells: 2 cells have no position"}}));

TEST(ShipBoardInitTest, WithoutDimensionsNoListSizesTheBoard) {
    std::string puzzle = ship_test::puzzleXmlFromParts(kNine, {"0 1 2", "3 4 5", "6 7 8"}, "3", "3");
    // The erased length is that of this exact element, so it must match the text the helper
    // writes. If the element is not found, replace throws std::out_of_range, and the test cannot
    // pass on an unchanged document.
    puzzle.replace(puzzle.find("<dimensions"), std::string("<dimensions width=\"3\" height=\"3\"/>").size(), "");
    eng::LogCapture capture;
    auto board = makeBoardFromXml(puzzle, "");
    // Nine values and nine placed indexes are present, yet without dimensions neither list may
    // give the board a size.
    EXPECT_EQ(board->getCellsCount(), 0);
    const std::vector<std::string> lines = warnings(capture);
    // Looks for this one warning only, so others may be logged beside it, unlike the tests that
    // compare the whole list.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "QVNavModelBoard::initCells: source has 9 values for at most 0 cells, the rest ignored"),
              lines.end());
}

// ---------------------------------------------------------------------------------------------
// Writing back

TEST(ShipBoardUpdateTest, SaveReceivesTheCurrentValueObjectsAndTheMarks) {
    auto board = makeBoard(kSmall, {"#~S", "W..", "..."});
    board->setCellCurrent(6, 2, true, nullptr);
    board->setCellPencilmark(4, 2, true);

    auto save = eng::makeRef<QVNavFormatSave>();
    board->update(save.get());
    EXPECT_EQ(board->getSave(), save.get());
    ASSERT_EQ(save->getSource()->count(), 9u);
    // The save shares the value objects with the board, which is why pointers are compared. Only
    // the array around them is new, so replacing an entry in one array does not change the other.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(save->getSource()->objectAtIndex(static_cast<size_t>(i)), board->getCellCurrentObject(i));
    EXPECT_NE(save->getSource(), board->getCurrentValues());  // a new array
    // The list of marks reaches only as far as the highest marked cell: a mark in cell 4 makes
    // five entries, not nine.
    ASSERT_EQ(save->getMarks()->count(), 5u);
    EXPECT_EQ(save->getMarks()->objectAtIndex(4), board->getPencilmarks()->objectAtIndex(4));
    EXPECT_EQ(board->getCellPencilmark(4), 2);
    // Ship cell 7 is still empty, so the save must not be flagged as solved.
    EXPECT_FALSE(save->getSolved());
}

// One long row beside many rows of one entry: the board is as wide as the long row and as
// high as the rows listed, but only the positions the document lists are walked and kept.
TEST(ShipBoardInitTest, RaggedPlacementCostsWhatTheDocumentLists) {
    const int n = 1000;
    std::string source, row0;
    for (int c = 0; c < n; ++c) {
        // Ships stand in columns 1, 5, 9 and so on up to 997, with three water cells between
        // neighbours, so the 250 ships never touch.
        source += (c ? " " : "") + std::string(c % 4 == 1 ? "2" : "1");  // a one-cell ship every 4th
        row0 += (c ? " " : "") + std::to_string(c);
    }
    std::vector<std::string> rows = {row0};
    for (int r = 1; r < n; ++r) rows.push_back("0");  // cell 0 again: placed twice, no cell
    eng::LogCapture capture;
    auto board = makeBoardFromXml(
        ship_test::puzzleXmlFromParts(source, rows, std::to_string(n), std::to_string(n)), "");
    EXPECT_EQ(board->getRowsCount(), n);
    EXPECT_EQ(board->getColsCount(), n);
    // Row 0 has all its cells, so the last column gives 999. Position (1, 0) is listed but repeats
    // cell 0, and (999, 999) is not listed at all; both must give a negative index.
    EXPECT_EQ(board->getCellIndex(0, n - 1), n - 1);
    EXPECT_LT(board->getCellIndex(1, 0), 0);
    EXPECT_LT(board->getCellIndex(n - 1, n - 1), 0);
    // Each of the 999 lower rows lists one entry out of 1000. That makes 999 * 999 = 998001
    // missing entries, and the 999 repeats of cell 0 are the rejected ones.
    EXPECT_EQ(warnings(capture),
              (std::vector<std::string>{"QVNavModelBoard::initCells: placement has " +
                                        std::to_string(static_cast<long>(n - 1) * (n - 1)) + " missing and " +
                                        std::to_string(n - 1) + " rejected entries, read as no cell"}));
    EXPECT_EQ(board->getHintValueForRow(0), n / 4);
    // Below row 0 there is nothing to count, so a column's clue depends on its top cell alone:
    // cell 1 is a ship and cell 0 is water.
    EXPECT_EQ(board->getHintValueForCol(1), 1);
    EXPECT_EQ(board->getHintValueForCol(0), 0);
    EXPECT_EQ(board->getShipsCountWithLength(1), n / 4);
    EXPECT_EQ(board->getSolutionShipsParts()->count(), static_cast<size_t>(n / 4));
    // Cells below row 0 are no cells, so they count as water: with water beside it, (0, 1) is
    // a one-cell ship.
    board->setCellCurrent(0, 1, true, nullptr);
    board->setCellCurrent(2, 1, true, nullptr);
    board->setCellCurrent(1, 2, true, nullptr);
    board->findoutCurrentCompletedShip();
    EXPECT_EQ(ship_test::shipsText(board->getShipsCurrent()), (std::vector<std::string>{"[1]"}));
    // A column of one cell takes a one-cell ship when nothing touches it.
    board->setCellCurrent(6, 2, true, nullptr);
    auto column = ship_test::colRun(board.get(), 9, 0, 0);
    EXPECT_EQ(board->checkPlacement(column.get(), 1, true, 9, 1)->description()->getString(), "[9]");
    // Cell 7 lies right beside the ship just placed in cell 6, so the same one-cell ship finds no
    // room here. Cell 9 is three columns away from it and was accepted.
    auto touching = ship_test::colRun(board.get(), 7, 0, 0);
    EXPECT_EQ(board->checkPlacement(touching.get(), 1, true, 7, 1)->count(), 0);
}
