// The ship grid's vocabulary: the integers the documents store, the tests every layer makes of
// them, the shapes of ship parts and the lines of a grid.
#include <gtest/gtest.h>

#include <vector>

#include "navora/records/QVNavShipGrid.h"

namespace {

// The documents store these integers: a change of them is a change of the file formats.
TEST(ShipGridTest, CellValuesAreTheDocumentsIntegers) {
    EXPECT_EQ(qvnav::toInt(QVNavCellValue::GivenShip), -2);
    EXPECT_EQ(qvnav::toInt(QVNavCellValue::GivenWater), -1);
    EXPECT_EQ(qvnav::toInt(QVNavCellValue::Empty), 0);
    EXPECT_EQ(qvnav::toInt(QVNavCellValue::Water), 1);
    EXPECT_EQ(qvnav::toInt(QVNavCellValue::Ship), 2);
    const int shapes[] = {ShipSegmentNone, ShipSegmentSingle, ShipSegmentMiddle, ShipSegmentUp,
                          ShipSegmentDown, ShipSegmentLeft, ShipSegmentRight};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(shapes[k], k);
}

// What each layer asks of a board integer, over the five values and integers that are none.
TEST(ShipGridTest, TestsOfBoardIntegers) {
    struct Case {
        int value;
        bool cell, ship, water, given, player;
        QVNavCellValue decided;
    };
    const Case cases[] = {
        {-3, false, false, false, false, false, QVNavCellValue::Empty},
        {-2, true, true, false, true, false, QVNavCellValue::Ship},
        {-1, true, false, true, true, false, QVNavCellValue::Water},
        {0, true, false, false, false, true, QVNavCellValue::Empty},
        {1, true, false, true, false, true, QVNavCellValue::Water},
        {2, true, true, false, false, true, QVNavCellValue::Ship},
        {3, false, false, false, false, false, QVNavCellValue::Empty},
        {-2147483647 - 1, false, false, false, false, false, QVNavCellValue::Empty},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qvnav::isCellValue(c.value), c.cell) << c.value;
        EXPECT_EQ(qvnav::isShip(c.value), c.ship) << c.value;
        EXPECT_EQ(qvnav::isWater(c.value), c.water) << c.value;
        EXPECT_EQ(qvnav::isGiven(c.value), c.given) << c.value;
        EXPECT_EQ(qvnav::isPlayerValue(c.value), c.player) << c.value;
        EXPECT_EQ(qvnav::decided(c.value), c.decided) << c.value;
    }
    EXPECT_EQ(qvnav::givenOf(QVNavCellValue::Ship), QVNavCellValue::GivenShip);
    EXPECT_EQ(qvnav::givenOf(QVNavCellValue::Water), QVNavCellValue::GivenWater);
    EXPECT_EQ(qvnav::opposite(QVNavCellValue::Ship), QVNavCellValue::Water);
    EXPECT_EQ(qvnav::opposite(QVNavCellValue::Water), QVNavCellValue::Ship);
}

// The water a shape shows leads back to the shape, and a middle part shows none.
TEST(ShipGridTest, ShapesAndTheirWaterSidesAgree) {
    for (int shape : {ShipSegmentSingle, ShipSegmentUp, ShipSegmentDown, ShipSegmentLeft, ShipSegmentRight}) {
        const QVNavSides water = qvnav::waterSidesOf(shape);
        EXPECT_EQ(qvnav::shipSegmentOfWaterSides(water[QVNavSideUp], water[QVNavSideDown], water[QVNavSideLeft],
                                                 water[QVNavSideRight]),
                  shape);
    }
    // An upper end: water above and at both sides, its ship goes on below.
    const QVNavSides up = qvnav::waterSidesOf(ShipSegmentUp);
    EXPECT_TRUE(up[QVNavSideUp] && up[QVNavSideLeft] && up[QVNavSideRight] && !up[QVNavSideDown]);
    for (int shape : {int{ShipSegmentMiddle}, int{ShipSegmentNone}, 7, -1}) {
        const QVNavSides none = qvnav::waterSidesOf(shape);
        EXPECT_FALSE(none[0] || none[1] || none[2] || none[3]) << shape;
    }
    EXPECT_EQ(qvnav::shipSegmentOfWaterSides(false, false, true, true), ShipSegmentMiddle);
    EXPECT_EQ(qvnav::shipSegmentOf(7), ShipSegmentNone);
    EXPECT_FALSE(qvnav::isPartShape(ShipSegmentNone));
    EXPECT_TRUE(qvnav::isPartShape(ShipSegmentMiddle));
}

std::vector<int> cellsOf(const QVNavGridLine& line) {
    std::vector<int> cells;
    for (int cell : line) cells.push_back(cell);
    return cells;
}

// A 3 x 4 grid: cells 0..11 row by row.
TEST(ShipGridTest, LinesOfAGridRunAlongTheirCells) {
    const QVNavGridSize grid{3, 4};
    EXPECT_EQ(cellsOf(grid.row(1)), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(cellsOf(grid.column(2)), (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(cellsOf(grid.line(true, 3)), (std::vector<int>{3, 7, 11}));
    EXPECT_EQ(cellsOf(grid.line(false, 2)), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(cellsOf(QVNavGridLine{5, 4, 0}), std::vector<int>{});
    const QVNavGridLine column = grid.column(1);
    EXPECT_EQ(column.first(), 1);
    EXPECT_EQ(column.last(), 9);
    EXPECT_EQ(column.cell(1), 5);
    EXPECT_EQ(grid.lineCount(true), 4);
    EXPECT_EQ(grid.lineLength(true), 3);
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        EXPECT_EQ(grid.index(grid.rowOf(cell), grid.colOf(cell)), cell);
        for (bool isColumn : {false, true}) {
            EXPECT_EQ(grid.cellOfLine(isColumn, grid.lineOf(isColumn, cell), grid.placeInLine(isColumn, cell)), cell);
        }
    }
    EXPECT_TRUE(grid.contains(2, 3));
    EXPECT_FALSE(grid.contains(3, 0));
    EXPECT_FALSE(grid.contains(0, -1));
}

}  // namespace
