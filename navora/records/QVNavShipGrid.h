#pragma once
// The ship grid's one vocabulary, for every layer of the ship game: the values a cell holds
// (in the documents, the board, the solver and the view alike), the shapes of ship parts, and
// the rows and columns of a grid as lines of cell indexes.
//
// Cells run row by row: (row, col) is row * cols + col. A line is a row or a column as its
// first cell, the step from one cell to the next and its number of cells; iterating it gives
// the cell indexes in order.
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The value of a cell, with the integers the puzzle and save documents store. The solver
// uses the first three alone (Empty is a cell it has not decided; a given cell is water or a
// ship part to it).
enum class QVNavCellValue : int8_t {
    GivenShip = -2,   // given ship part: shown from the start, never changes
    GivenWater = -1,  // given water: shown from the start, never changes
    Empty = 0,        // nothing placed (undecided, to the solver)
    Water = 1,        // water placed by the player (water in the solution)
    Ship = 2,         // ship part placed by the player (a ship cell in the solution)
};

// The shape a ship part shows, with the integers the part dictionaries store; the solver's
// given parts carry the same shapes.
enum ShipSegments {
    ShipSegmentNone = 0,    // not a recognisable segment (for a cell: no given part)
    ShipSegmentSingle = 1,  // one-cell ship: water on all four sides
    ShipSegmentMiddle = 2,  // inner part of a ship (and every other shape)
    ShipSegmentUp = 3,      // upper end of a vertical ship: water above, ship below
    ShipSegmentDown = 4,    // lower end of a vertical ship: water below, ship above
    ShipSegmentLeft = 5,    // left end of a horizontal ship: water to the left, ship to the right
    ShipSegmentRight = 6,   // right end of a horizontal ship: water to the right, ship to the left
};

// The four sides of a cell, in this order.
enum QVNavSide : int { QVNavSideUp = 0, QVNavSideDown = 1, QVNavSideLeft = 2, QVNavSideRight = 3 };

// A set of the four sides (by QVNavSide).
struct QVNavSides {
    bool side[4] = {false, false, false, false};
    constexpr bool operator[](int k) const { return side[k]; }
};

// A row or a column of a grid: `length` cells from `start`, `stride` apart.
struct QVNavGridLine {
    int start = 0;
    int stride = 1;
    int length = 0;

    // The k-th cell of the line (0 <= k < length).
    constexpr int cell(int k) const { return start + k * stride; }
    constexpr int first() const { return start; }
    constexpr int last() const { return cell(length - 1); }

    class iterator {
    public:
        constexpr iterator(int cell, int stride) : cell_(cell), stride_(stride) {}
        constexpr int operator*() const { return cell_; }
        iterator& operator++() {
            cell_ += stride_;
            return *this;
        }
        constexpr bool operator!=(const iterator& other) const { return cell_ != other.cell_; }
        constexpr bool operator==(const iterator& other) const { return cell_ == other.cell_; }

    private:
        int cell_;
        int stride_;
    };
    constexpr iterator begin() const { return {start, stride}; }
    constexpr iterator end() const { return {start + length * stride, stride}; }
};

// The size of a grid, and its cells' indexes and positions.
struct QVNavGridSize {
    int rows = 0;
    int cols = 0;

    constexpr int cellCount() const { return rows * cols; }
    constexpr bool contains(int row, int col) const {
        return row >= 0 && row < rows && col >= 0 && col < cols;
    }
    constexpr int index(int row, int col) const { return row * cols + col; }
    constexpr int rowOf(int cell) const { return cell / cols; }
    constexpr int colOf(int cell) const { return cell % cols; }

    constexpr QVNavGridLine row(int row) const { return {row * cols, 1, cols}; }
    constexpr QVNavGridLine column(int col) const { return {col, cols, rows}; }
    // Row `index`, or column `index` when `isColumn`.
    constexpr QVNavGridLine line(bool isColumn, int index) const {
        return isColumn ? column(index) : row(index);
    }
    // The number of lines in that direction: rows, or columns when `isColumn`.
    constexpr int lineCount(bool isColumn) const { return isColumn ? cols : rows; }
    // The cells of a line: columns when `isColumn`, else rows.
    constexpr int lineLength(bool isColumn) const { return isColumn ? rows : cols; }
    // The cell `k` cells into the line of that direction and number.
    constexpr int cellOfLine(bool isColumn, int line, int k) const {
        return isColumn ? index(k, line) : index(line, k);
    }
    // A cell's line in that direction (its column when `isColumn`) and its place along it.
    constexpr int lineOf(bool isColumn, int cell) const { return isColumn ? colOf(cell) : rowOf(cell); }
    constexpr int placeInLine(bool isColumn, int cell) const { return isColumn ? rowOf(cell) : colOf(cell); }
};

namespace qvnav {

// --- Cell values ---

// The integer a document or a value object holds for `value`.
constexpr int toInt(QVNavCellValue value) { return static_cast<int>(value); }
// Whether `value` is one of the five cell values.
constexpr bool isCellValue(int value) {
    return value >= toInt(QVNavCellValue::GivenShip) && value <= toInt(QVNavCellValue::Ship);
}
// The cell value of an integer of isCellValue; Empty for any other integer.
constexpr QVNavCellValue cellValueOf(int value) {
    return isCellValue(value) ? static_cast<QVNavCellValue>(value) : QVNavCellValue::Empty;
}

constexpr bool isShip(QVNavCellValue value) {
    return value == QVNavCellValue::Ship || value == QVNavCellValue::GivenShip;
}
constexpr bool isWater(QVNavCellValue value) {
    return value == QVNavCellValue::Water || value == QVNavCellValue::GivenWater;
}
constexpr bool isGiven(QVNavCellValue value) {
    return value == QVNavCellValue::GivenWater || value == QVNavCellValue::GivenShip;
}
// The same tests on an integer: false for one that is no cell value.
constexpr bool isShip(int value) {
    return value == toInt(QVNavCellValue::Ship) || value == toInt(QVNavCellValue::GivenShip);
}
constexpr bool isWater(int value) {
    return value == toInt(QVNavCellValue::Water) || value == toInt(QVNavCellValue::GivenWater);
}
constexpr bool isGiven(int value) {
    return value == toInt(QVNavCellValue::GivenWater) || value == toInt(QVNavCellValue::GivenShip);
}
// What a player places (and marks): empty, water or a ship part, never a given value.
constexpr bool isPlayerValue(int value) {
    return value == toInt(QVNavCellValue::Empty) || value == toInt(QVNavCellValue::Water) ||
           value == toInt(QVNavCellValue::Ship);
}
// What a cell is to the player and the solver: a given value reads as water or a ship part,
// and any integer that is no cell value as empty.
constexpr QVNavCellValue decided(QVNavCellValue value) {
    return isShip(value) ? QVNavCellValue::Ship
                         : isWater(value) ? QVNavCellValue::Water : QVNavCellValue::Empty;
}
constexpr QVNavCellValue decided(int value) { return decided(cellValueOf(value)); }
// The given value that shows a decided one: given water for water, a given ship part for a
// ship part (Empty for Empty).
constexpr QVNavCellValue givenOf(QVNavCellValue value) {
    return isShip(value) ? QVNavCellValue::GivenShip
                         : isWater(value) ? QVNavCellValue::GivenWater : QVNavCellValue::Empty;
}
// The other decided value: water for a ship part, a ship part for water.
constexpr QVNavCellValue opposite(QVNavCellValue value) {
    return value == QVNavCellValue::Ship ? QVNavCellValue::Water : QVNavCellValue::Ship;
}

// --- Part shapes ---

constexpr bool isShipSegment(int shape) { return shape >= ShipSegmentNone && shape <= ShipSegmentRight; }
// One of the six shapes a ship part can show (not ShipSegmentNone).
constexpr bool isPartShape(int shape) { return shape >= ShipSegmentSingle && shape <= ShipSegmentRight; }
// The shape of a stored integer; ShipSegmentNone for one that is no shape.
constexpr ShipSegments shipSegmentOf(int shape) {
    return isShipSegment(shape) ? static_cast<ShipSegments>(shape) : ShipSegmentNone;
}

// The side an end's ship goes on (the lower side for an upper end, …); -1 for the other shapes.
constexpr int shipSideOf(int shape) {
    switch (shape) {
        case ShipSegmentUp: return QVNavSideDown;
        case ShipSegmentDown: return QVNavSideUp;
        case ShipSegmentLeft: return QVNavSideRight;
        case ShipSegmentRight: return QVNavSideLeft;
        default: return -1;
    }
}

// The sides a ship part of `shape` shows to be water: all four for a one-cell ship, all but
// the one its ship goes on for an end, none for a middle part or no shape.
constexpr QVNavSides waterSidesOf(int shape) {
    QVNavSides sides;
    const int shipSide = shipSideOf(shape);
    if (shape != ShipSegmentSingle && shipSide < 0) return sides;
    for (int k = 0; k < 4; ++k) sides.side[k] = k != shipSide;
    return sides;
}

// The shape of a ship cell whose sides are water (true) or not, the first that matches: a
// one-cell ship, the upper end, the lower end, the right end, the left end, else a middle part.
constexpr ShipSegments shipSegmentOfWaterSides(bool up, bool down, bool left, bool right) {
    if (up && down && left && right) return ShipSegmentSingle;
    if (up && left && right) return ShipSegmentUp;
    if (down && left && right) return ShipSegmentDown;
    if (up && down && right) return ShipSegmentRight;
    if (up && down && left) return ShipSegmentLeft;
    return ShipSegmentMiddle;
}

// --- Indexes and positions ---

// A cell index (or a row, column or length) as a subscript of a std::vector; `index` >= 0.
// Only for signed integers no wider than int, so that nothing wider is cut short by the way.
template <class Index>
constexpr size_t idx(Index index) {
    static_assert(std::is_integral<Index>::value && std::is_signed<Index>::value &&
                      sizeof(Index) <= sizeof(int),
                  "a cell index is an int");
    return static_cast<size_t>(index);
}


}  // namespace qvnav

// A board integer compared with a cell value: the board and the documents hand out integers.
constexpr bool operator==(int value, QVNavCellValue cell) { return value == qvnav::toInt(cell); }
constexpr bool operator!=(int value, QVNavCellValue cell) { return value != qvnav::toInt(cell); }
constexpr bool operator==(QVNavCellValue cell, int value) { return value == qvnav::toInt(cell); }
constexpr bool operator!=(QVNavCellValue cell, int value) { return value != qvnav::toInt(cell); }
