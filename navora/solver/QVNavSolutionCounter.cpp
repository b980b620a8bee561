#include "navora/solver/QVNavSolutionCounter.h"

#include <algorithm>

using qvnav::idx;

QVNavSolutionCounter::QVNavSolutionCounter(const QVNavSolverPuzzle& puzzle, const std::vector<int>& cells)
    : puzzle_(puzzle) {
    // Sides out of range, numbers that do not fit their lines, a ship longer than the board:
    // such a description sizes nothing (it would read out of its arrays or allocate without
    // bound) and has no solution.
    if (!puzzle_.isWellFormed()) {
        broken_ = true;
        return;
    }
    if (puzzle_.givenShapes.empty()) puzzle_.givenShapes.assign(idx(puzzle_.cellCount()), 0);
    sizeTheCounts();
    assignStartingCells(cells);
    assignSidesOfGivenParts();
    trail_.clear();  // the starting cells are never undone
}

// Every line open, no ship part yet; the fleet's ships per length.
void QVNavSolutionCounter::sizeTheCounts() {
    cells_.assign(idx(puzzle_.cellCount()), QVNavCellValue::Empty);
    rowShips_.assign(idx(puzzle_.rows), 0);
    colShips_.assign(idx(puzzle_.cols), 0);
    rowUnknown_.assign(idx(puzzle_.rows), puzzle_.cols);
    colUnknown_.assign(idx(puzzle_.cols), puzzle_.rows);
    for (int length : puzzle_.fleet) maxLength_ = std::max(maxLength_, length);
    lengthCount_.assign(idx(maxLength_ + 1), 0);
    for (int length : puzzle_.fleet) {
        if (length > 0) ++lengthCount_[idx(length)];
    }
}

// The known cells in the ship board's values, and every given part as a ship part.
void QVNavSolutionCounter::assignStartingCells(const std::vector<int>& cells) {
    const int count = puzzle_.cellCount();
    for (int cell = 0; cell < count; ++cell) {
        QVNavCellValue state = cell < static_cast<int>(cells.size()) ? qvnav::decided(cells[qvnav::idx(cell)])
                                                                     : QVNavCellValue::Empty;
        if (puzzle_.givenShapes[qvnav::idx(cell)] != ShipSegmentNone) state = QVNavCellValue::Ship;
        if (state != QVNavCellValue::Empty && !assign(cell, state)) broken_ = true;
    }
}

// The sides a given part's shape fixes: its ship goes on at one side (none for a one-cell
// ship), the other sides are water. A middle part's sides wait for its neighbours (settle).
void QVNavSolutionCounter::assignSidesOfGivenParts() {
    const int cols = puzzle_.cols, count = puzzle_.cellCount();
    for (int cell = 0; cell < count && !broken_; ++cell) {
        const int shape = puzzle_.givenShapes[idx(cell)];
        if (shape == ShipSegmentNone || shape == ShipSegmentMiddle) continue;
        const int r = cell / cols, c = cell % cols;
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};  // up, down, left, right
        // Every side but the one an end's ship goes on is water.
        const QVNavSides water = qvnav::waterSidesOf(shape);
        for (int k = 0; k < 4 && !broken_; ++k) {
            const int nr = r + dr[k], nc = c + dc[k];
            const bool inside = nr >= 0 && nc >= 0 && nr < puzzle_.rows && nc < cols;
            if (!water[k]) {
                if (!inside || !assign(nr * cols + nc, QVNavCellValue::Ship)) broken_ = true;
            } else if (inside && !assign(nr * cols + nc, QVNavCellValue::Water)) {
                broken_ = true;
            }
        }
    }
}

bool QVNavSolutionCounter::assign(int cell, QVNavCellValue value) {
    QVNavCellValue& slot = cells_[idx(cell)];
    if (slot == value) return true;
    if (slot != QVNavCellValue::Empty) return false;
    slot = value;
    const size_t r = idx(cell / puzzle_.cols), c = idx(cell % puzzle_.cols);
    --rowUnknown_[r];
    --colUnknown_[c];
    if (value == QVNavCellValue::Ship) {
        ++rowShips_[r];
        ++colShips_[c];
    }
    trail_.push_back(cell);
    pending_.push_back(cell);
    return true;
}

void QVNavSolutionCounter::undoTo(size_t mark) {
    while (trail_.size() > mark) {
        const int cell = trail_.back();
        trail_.pop_back();
        const size_t r = idx(cell / puzzle_.cols), c = idx(cell % puzzle_.cols);
        if (cells_[idx(cell)] == QVNavCellValue::Ship) {
            --rowShips_[r];
            --colShips_[c];
        }
        ++rowUnknown_[r];
        ++colUnknown_[c];
        cells_[idx(cell)] = QVNavCellValue::Empty;
    }
    pending_.clear();
}

// A line over its number is broken; a full line is water elsewhere, a line that needs all
// its open cells is ship there.
bool QVNavSolutionCounter::checkLine(bool isColumn, int line) {
    const size_t l = idx(line);
    const int ships = (isColumn ? colShips_ : rowShips_)[l];
    const int unknown = (isColumn ? colUnknown_ : rowUnknown_)[l];
    const int hint = (isColumn ? puzzle_.colHints : puzzle_.rowHints)[l];
    if (ships > hint || ships + unknown < hint) return false;
    if (unknown == 0 || (ships != hint && ships + unknown != hint)) return true;
    const QVNavCellValue fill = ships == hint ? QVNavCellValue::Water : QVNavCellValue::Ship;
    for (int cell : puzzle_.grid().line(isColumn, line)) {
        if (cells_[idx(cell)] == QVNavCellValue::Empty && !assign(cell, fill)) return false;
    }
    return true;
}

// A given middle part lies across or along, never neither, never both.
bool QVNavSolutionCounter::checkMiddle(int cell) {
    const int r = cell / puzzle_.cols, c = cell % puzzle_.cols;
    const bool acrossOpen = at(r, c - 1) != QVNavCellValue::Water && at(r, c + 1) != QVNavCellValue::Water;
    const bool alongOpen = at(r - 1, c) != QVNavCellValue::Water && at(r + 1, c) != QVNavCellValue::Water;
    if (!acrossOpen && !alongOpen) return false;
    const bool across = at(r, c - 1) == QVNavCellValue::Ship || at(r, c + 1) == QVNavCellValue::Ship || !alongOpen;
    const bool along = at(r - 1, c) == QVNavCellValue::Ship || at(r + 1, c) == QVNavCellValue::Ship || !acrossOpen;
    if (across && along) return false;
    const int cols = puzzle_.cols;
    if (across) {
        return assign(r * cols + c - 1, QVNavCellValue::Ship) && assign(r * cols + c + 1, QVNavCellValue::Ship) &&
               (r == 0 || assign((r - 1) * cols + c, QVNavCellValue::Water)) &&
               (r == puzzle_.rows - 1 || assign((r + 1) * cols + c, QVNavCellValue::Water));
    }
    if (along) {
        return assign((r - 1) * cols + c, QVNavCellValue::Ship) && assign((r + 1) * cols + c, QVNavCellValue::Ship) &&
               (c == 0 || assign(r * cols + c - 1, QVNavCellValue::Water)) &&
               (c == cols - 1 || assign(r * cols + c + 1, QVNavCellValue::Water));
    }
    return true;
}

bool QVNavSolutionCounter::runTooLong(int cell) const {
    const int r = cell / puzzle_.cols, c = cell % puzzle_.cols;
    int across = 1, along = 1;
    for (int k = c - 1; at(r, k) == QVNavCellValue::Ship; --k) ++across;
    for (int k = c + 1; at(r, k) == QVNavCellValue::Ship; ++k) ++across;
    for (int k = r - 1; at(k, c) == QVNavCellValue::Ship; --k) ++along;
    for (int k = r + 1; at(k, c) == QVNavCellValue::Ship; ++k) ++along;
    return across > maxLength_ || along > maxLength_;
}

// A run of ship parts as long as the longest ship is a whole ship: water at both ends.
bool QVNavSolutionCounter::closeLongestRun(int cell) {
    const int cols = puzzle_.cols;
    const int r = cell / cols, c = cell % cols;
    int left = c, right = c, top = r, bottom = r;
    while (at(r, left - 1) == QVNavCellValue::Ship) --left;
    while (at(r, right + 1) == QVNavCellValue::Ship) ++right;
    while (at(top - 1, c) == QVNavCellValue::Ship) --top;
    while (at(bottom + 1, c) == QVNavCellValue::Ship) ++bottom;
    if (right - left + 1 == maxLength_) {
        if (left > 0 && !assign(r * cols + left - 1, QVNavCellValue::Water)) return false;
        if (right < cols - 1 && !assign(r * cols + right + 1, QVNavCellValue::Water)) return false;
    }
    if (bottom - top + 1 == maxLength_) {
        if (top > 0 && !assign((top - 1) * cols + c, QVNavCellValue::Water)) return false;
        if (bottom < puzzle_.rows - 1 && !assign((bottom + 1) * cols + c, QVNavCellValue::Water)) return false;
    }
    return true;
}

// Follows every pending cell: a ship part's corners are water, its ship may not bend or grow
// longer than the longest ship; its lines and the given middle parts beside it follow.
bool QVNavSolutionCounter::settle() {
    const int cols = puzzle_.cols;
    while (!pending_.empty()) {
        const int cell = pending_.back();
        pending_.pop_back();
        const int r = cell / cols, c = cell % cols;
        if (cells_[idx(cell)] == QVNavCellValue::Ship) {
            for (int dr = -1; dr <= 1; dr += 2) {
                for (int dc = -1; dc <= 1; dc += 2) {
                    const int nr = r + dr, nc = c + dc;
                    if (nr < 0 || nc < 0 || nr >= puzzle_.rows || nc >= cols) continue;
                    if (!assign(nr * cols + nc, QVNavCellValue::Water)) return false;
                }
            }
            const bool across = at(r, c - 1) == QVNavCellValue::Ship || at(r, c + 1) == QVNavCellValue::Ship;
            const bool along = at(r - 1, c) == QVNavCellValue::Ship || at(r + 1, c) == QVNavCellValue::Ship;
            if (across && along) return false;
            if (runTooLong(cell)) return false;
            if (!closeLongestRun(cell)) return false;
        }
        if (!checkLine(false, r) || !checkLine(true, c)) return false;
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            const int nr = r + dr[k], nc = c + dc[k];
            if (nr < 0 || nc < 0 || nr >= puzzle_.rows || nc >= cols) continue;
            if (puzzle_.givenShapes[idx(nr * cols + nc)] == ShipSegmentMiddle && !checkMiddle(nr * cols + nc)) {
                return false;
            }
        }
    }
    return true;
}

// The working tables of one look at the room for the fleet.
struct QVNavSolutionCounter::Room {
    Room(int rows, int cols)
        : covered(idx(rows * cols), 0),
          coverCount(idx(rows * cols), 0),
          lastCover(idx(rows * cols), -1),
          openRight(idx(rows * cols), 0),
          openDown(openRight),
          openAcross(idx(rows * (cols + 1)), 0),
          badAcross(openAcross),
          openAlong(idx((rows + 1) * cols), 0),
          badAlong(openAlong) {}

    // Per cell: some place covers it; how many places cover it, and the last one.
    std::vector<char> covered;
    std::vector<int> coverCount;
    std::vector<int> lastCover;
    std::vector<Place> all, forced;
    // Per cell, along rows (for ships lying across) and along columns (for ships lying
    // along): open cells from it on, and running sums of the open cells and of the cells a
    // ship there could not cover (a ship part beside it, or a crossing line already full).
    std::vector<int> openRight, openDown;
    std::vector<int> openAcross, badAcross;
    std::vector<int> openAlong, badAlong;
};

// No length has more closed ships than the fleet has of it; on a full grid, exactly as many.
// Else room for the fleet: every length needs as many places as it has ships (a place: cells
// not water, no ship part around it, the numbers of its lines not exceeded), and every ship
// part needs a place of some length through it.
bool QVNavSolutionCounter::fleetStillFits(std::vector<char>* coveredOut, std::vector<Place>* forcedOut) const {
    std::vector<int> closed(idx(maxLength_ + 1), 0);
    if (!countClosedShips(closed)) return false;
    if (isComplete()) return closedShipsAreTheFleet(closed);
    Room room(puzzle_.rows, puzzle_.cols);
    measureOpenRuns(room);
    sumLineCells(room);
    for (int length = maxLength_; length >= 1; --length) {
        if (!findPlacesOfLength(length, room)) return false;
    }
    if (!everyShipPartHasAPlace(room)) return false;
    if (coveredOut) *coveredOut = std::move(room.covered);
    if (forcedOut) *forcedOut = std::move(room.forced);
    return true;
}

// The closed ships (water at both ends, and on every side of a one-cell run) per length;
// false when one is longer than the longest ship or a length has more than the fleet.
bool QVNavSolutionCounter::countClosedShips(std::vector<int>& closed) const {
    const int cols = puzzle_.cols;
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (cells_[idx(cell)] != QVNavCellValue::Ship) continue;
        const int r = cell / cols, c = cell % cols;
        // Start at the ship's first part only.
        if (at(r, c - 1) == QVNavCellValue::Ship || at(r - 1, c) == QVNavCellValue::Ship) continue;
        const bool vertical = at(r + 1, c) == QVNavCellValue::Ship;
        int length = 1;
        while (vertical ? at(r + length, c) == QVNavCellValue::Ship : at(r, c + length) == QVNavCellValue::Ship) ++length;
        const bool closedEnds =
            vertical ? at(r - 1, c) == QVNavCellValue::Water && at(r + length, c) == QVNavCellValue::Water
                     : at(r, c - 1) == QVNavCellValue::Water && at(r, c + length) == QVNavCellValue::Water;
        const bool closedSides = vertical || length > 1 || (at(r - 1, c) == QVNavCellValue::Water && at(r + 1, c) == QVNavCellValue::Water);
        if (!closedEnds || !closedSides) continue;
        if (length > maxLength_) return false;
        if (++closed[idx(length)] > lengthCount_[idx(length)]) return false;
    }
    return true;
}

bool QVNavSolutionCounter::closedShipsAreTheFleet(const std::vector<int>& closed) const {
    for (int length = 1; length <= maxLength_; ++length) {
        if (closed[idx(length)] != lengthCount_[idx(length)]) return false;
    }
    return true;
}

// Per cell: the cells that are not water from it on, to the right and downwards.
void QVNavSolutionCounter::measureOpenRuns(Room& room) const {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = cols - 1; c >= 0; --c) {
            const size_t cell = idx(r * cols + c);
            if (cells_[cell] == QVNavCellValue::Water) continue;
            room.openRight[cell] = 1 + (c + 1 < cols ? room.openRight[cell + 1] : 0);
            room.openDown[cell] = 1 + (r + 1 < rows ? room.openDown[cell + idx(cols)] : 0);
        }
    }
}

// The running sums of open cells and of cells no ship of that direction can cover.
void QVNavSolutionCounter::sumLineCells(Room& room) const {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QVNavCellValue value = cells_[idx(r * cols + c)];
            const bool open = value == QVNavCellValue::Empty;
            const bool badHere = at(r - 1, c) == QVNavCellValue::Ship || at(r + 1, c) == QVNavCellValue::Ship ||
                                 (open && colShips_[idx(c)] >= puzzle_.colHints[idx(c)]);
            const bool badThere = at(r, c - 1) == QVNavCellValue::Ship || at(r, c + 1) == QVNavCellValue::Ship ||
                                  (open && rowShips_[idx(r)] >= puzzle_.rowHints[idx(r)]);
            const size_t across = idx(r * (cols + 1) + c), along = idx(c * (rows + 1) + r);
            room.openAcross[across + 1] = room.openAcross[across] + (open ? 1 : 0);
            room.badAcross[across + 1] = room.badAcross[across] + (badHere ? 1 : 0);
            room.openAlong[along + 1] = room.openAlong[along] + (open ? 1 : 0);
            room.badAlong[along + 1] = room.badAlong[along] + (badThere ? 1 : 0);
        }
    }
}

// Every place of a length the fleet has; false when there are fewer than its ships. As many
// places as ships of the length: each holds one, so they are forced.
bool QVNavSolutionCounter::findPlacesOfLength(int length, Room& room) const {
    const int need = lengthCount_[idx(length)];
    if (need == 0) return true;
    int places = 0;
    const size_t firstOfLength = room.all.size();
    for (int vertical = 0; vertical < (length == 1 ? 1 : 2); ++vertical) {
        for (int start = 0; start < puzzle_.cellCount(); ++start) {
            if (!placeFits(start, length, vertical != 0, room)) continue;
            ++places;
            addPlace({start, length, vertical != 0}, room);
        }
    }
    if (places < need) return false;
    if (places == need) room.forced.insert(room.forced.end(), room.all.begin() + static_cast<long>(firstOfLength), room.all.end());
    return true;
}

// A ship fits at a place: open cells or ship parts all along, none it cannot cover, its
// line's number not exceeded, and no ship part at either end or beside the ends.
bool QVNavSolutionCounter::placeFits(int start, int length, bool vertical, const Room& room) const {
    if ((vertical ? room.openDown : room.openRight)[idx(start)] < length) return false;
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    const int r0 = start / cols, c0 = start % cols;
    if (vertical) {
        const size_t from = idx(c0 * (rows + 1) + r0), to = from + idx(length);
        if (room.badAlong[to] != room.badAlong[from]) return false;
        const int open = room.openAlong[to] - room.openAlong[from];
        if (colShips_[idx(c0)] + open > puzzle_.colHints[idx(c0)]) return false;
        bool endsFree = true;
        for (int c = c0 - 1; c <= c0 + 1; ++c) {
            endsFree = endsFree && at(r0 - 1, c) != QVNavCellValue::Ship && at(r0 + length, c) != QVNavCellValue::Ship;
        }
        return endsFree;
    }
    const size_t from = idx(r0 * (cols + 1) + c0), to = from + idx(length);
    if (room.badAcross[to] != room.badAcross[from]) return false;
    const int open = room.openAcross[to] - room.openAcross[from];
    if (rowShips_[idx(r0)] + open > puzzle_.rowHints[idx(r0)]) return false;
    bool endsFree = true;
    for (int r = r0 - 1; r <= r0 + 1; ++r) {
        endsFree = endsFree && at(r, c0 - 1) != QVNavCellValue::Ship && at(r, c0 + length) != QVNavCellValue::Ship;
    }
    return endsFree;
}

void QVNavSolutionCounter::addPlace(const Place& place, Room& room) const {
    room.all.push_back(place);
    const int cols = puzzle_.cols;
    for (int i = 0; i < place.length; ++i) {
        const size_t cell = idx(place.vertical ? place.start + i * cols : place.start + i);
        room.covered[cell] = 1;
        ++room.coverCount[cell];
        room.lastCover[cell] = static_cast<int>(room.all.size() - 1);
    }
}

// Every ship part has a place through it; a ship part with one place through it lies there.
bool QVNavSolutionCounter::everyShipPartHasAPlace(Room& room) const {
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (cells_[idx(cell)] != QVNavCellValue::Ship) continue;
        if (!room.covered[idx(cell)]) return false;
        if (room.coverCount[idx(cell)] == 1) {
            room.forced.push_back(room.all[idx(room.lastCover[idx(cell)])]);
        }
    }
    return true;
}

// A ship at a place: its cells ship parts, the ring around it water.
bool QVNavSolutionCounter::placeShip(const Place& place) {
    const int cols = puzzle_.cols;
    const int r0 = place.start / cols, c0 = place.start % cols;
    const int r1 = place.vertical ? r0 + place.length - 1 : r0, c1 = place.vertical ? c0 : c0 + place.length - 1;
    for (int r = std::max(0, r0 - 1); r <= std::min(puzzle_.rows - 1, r1 + 1); ++r) {
        for (int c = std::max(0, c0 - 1); c <= std::min(cols - 1, c1 + 1); ++c) {
            const bool inside = r >= r0 && r <= r1 && c >= c0 && c <= c1;
            if (!assign(r * cols + c, inside ? QVNavCellValue::Ship : QVNavCellValue::Water)) return false;
        }
    }
    return true;
}

bool QVNavSolutionCounter::isComplete() const {
    for (int unknown : rowUnknown_) {
        if (unknown) return false;
    }
    return true;
}

void QVNavSolutionCounter::search() {
    if (found_ >= 2 || gaveUp_) return;
    if (++nodes_ > budget_) {
        gaveUp_ = true;
        return;
    }
    if (!followTheFleet()) return;
    if (isComplete()) {
        if (found_++ == 0) first_ = cells_;
        return;
    }
    const int cell = branchCell();
    for (QVNavCellValue value : {QVNavCellValue::Ship, QVNavCellValue::Water}) {
        const size_t mark = trail_.size();
        if (assign(cell, value) && settle()) search();
        undoTo(mark);
        if (found_ >= 2 || gaveUp_) return;
    }
}

// Room for the fleet, to the end: the forced ships placed, an open cell that no ship can
// cover made water, and what that closes followed (the branches only ever see cells some
// ship could still hold). False on a broken rule.
bool QVNavSolutionCounter::followTheFleet() {
    for (;;) {
        std::vector<char> covered;
        std::vector<Place> forced;
        if (!fleetStillFits(&covered, &forced)) return false;
        if (covered.empty()) return true;  // the grid is full
        bool changed = false;
        const size_t before = trail_.size();
        for (const Place& place : forced) {
            if (!placeShip(place)) return false;
        }
        changed = trail_.size() != before;
        for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
            if (cells_[idx(cell)] != QVNavCellValue::Empty || covered[idx(cell)]) continue;
            if (!assign(cell, QVNavCellValue::Water)) return false;
            changed = true;
        }
        if (!changed) return true;
        if (!settle()) return false;
    }
}

// Branch first where the ship branch breaks at once (a cell beside a line that a ship part
// there would leave short), so that the one branch left decides the cell; else where a ship
// can still grow (an open cell at the end of a run of ship parts), so ships close early and
// the fleet prunes early; else on the first open cell of the line with the fewest open cells.
int QVNavSolutionCounter::branchCell() const {
    const int shortCell = openCellThatWouldLeaveALineShort();
    if (shortCell >= 0) return shortCell;
    const int cell = openCellBesideAShipPart();
    return cell >= 0 ? cell : firstOpenCellOfTheTightestLine();
}

// An open cell whose diagonal neighbours, made water by a ship part there, would leave a
// neighbouring line fewer open cells than its number still needs: its ship branch breaks at
// once, so branching there costs one look and decides it.
int QVNavSolutionCounter::openCellThatWouldLeaveALineShort() const {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    auto open = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < rows && c < cols && cells_[idx(r * cols + c)] == QVNavCellValue::Empty;
    };
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (cells_[idx(cell)] != QVNavCellValue::Empty) continue;
        const int r = cell / cols, c = cell % cols;
        for (int side = -1; side <= 1; side += 2) {
            const int row = r + side;
            if (row >= 0 && row < rows) {
                const int lost = (open(row, c - 1) ? 1 : 0) + (open(row, c + 1) ? 1 : 0);
                if (lost > 0 && rowShips_[idx(row)] + rowUnknown_[idx(row)] - lost < puzzle_.rowHints[idx(row)]) return cell;
            }
            const int col = c + side;
            if (col >= 0 && col < cols) {
                const int lost = (open(r - 1, col) ? 1 : 0) + (open(r + 1, col) ? 1 : 0);
                if (lost > 0 && colShips_[idx(col)] + colUnknown_[idx(col)] - lost < puzzle_.colHints[idx(col)]) return cell;
            }
        }
    }
    return -1;
}

int QVNavSolutionCounter::openCellBesideAShipPart() const {
    const int cols = puzzle_.cols;
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (cells_[idx(cell)] != QVNavCellValue::Empty) continue;
        const int r = cell / cols, c = cell % cols;
        if (at(r - 1, c) == QVNavCellValue::Ship || at(r + 1, c) == QVNavCellValue::Ship || at(r, c - 1) == QVNavCellValue::Ship ||
            at(r, c + 1) == QVNavCellValue::Ship) {
            return cell;
        }
    }
    return -1;
}

int QVNavSolutionCounter::firstOpenCellOfTheTightestLine() const {
    int bestLine = -1;
    bool bestIsColumn = false;
    int bestOpen = 1 << 30;
    for (int r = 0; r < puzzle_.rows; ++r) {
        const int open = rowUnknown_[idx(r)];
        if (open > 0 && open < bestOpen) {
            bestOpen = open;
            bestLine = r;
            bestIsColumn = false;
        }
    }
    for (int c = 0; c < puzzle_.cols; ++c) {
        const int open = colUnknown_[idx(c)];
        if (open > 0 && open < bestOpen) {
            bestOpen = open;
            bestLine = c;
            bestIsColumn = true;
        }
    }
    const int cols = puzzle_.cols, length = bestIsColumn ? puzzle_.rows : puzzle_.cols;
    for (int i = 0; i < length; ++i) {
        const int candidate = bestIsColumn ? i * cols + bestLine : bestLine * cols + i;
        if (cells_[idx(candidate)] == QVNavCellValue::Empty) return candidate;
    }
    return -1;
}

int QVNavSolutionCounter::count(long nodeBudget) {
    found_ = 0;
    nodes_ = 0;
    gaveUp_ = false;
    budget_ = nodeBudget;
    first_.clear();
    if (broken_) return 0;  // an ill-formed description or starting cells that break a rule
    const size_t mark = trail_.size();
    // The lines and middle parts of the starting grid.
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) pending_.push_back(cell);
    if (settle()) search();
    undoTo(mark);
    if (gaveUp_ && found_ < 2) return -1;
    return found_;
}
