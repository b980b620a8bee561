/*
 * Searches a ship grid by backtracking to tell whether it has no, one or several solutions. The
 * constructor enters the known cells and the sides of given parts; count() settles that grid and
 * hands it to search(), which prunes with the fleet, branches on a cell and recurses. Cells are
 * decided through assign(), which keeps the line counts, logs the cell on trail_ for undoTo() and
 * queues it on pending_ for settle(). Settling must come before the fleet check, which relies on
 * forced corners being in place.
 */
#include "navora/QVNavSolutionCounter.h"

#include <algorithm>

namespace {

// Given part shapes, with the board's ShipSegments values.
enum : int { kSingle = 1, kMiddle = 2, kUp = 3, kDown = 4, kLeft = 5, kRight = 6 };

}  // namespace

// A contradiction among the starting cells or shapes only sets broken_, which count() later
// answers with 0. The line counts start as if the whole grid were open, since assign() takes one
// off for each cell it decides.
QVNavSolutionCounter::QVNavSolutionCounter(const QVNavSolverPuzzle& puzzle, const std::vector<int>& cells)
    : puzzle_(puzzle) {
    const int count = puzzle_.cellCount();
    if (puzzle_.givenShapes.size() != static_cast<size_t>(count)) {
        puzzle_.givenShapes.assign(static_cast<size_t>(count), 0);
    }
    cells_.assign(static_cast<size_t>(count), kSolverUnknown);
    rowShips_.assign(static_cast<size_t>(puzzle_.rows), 0);
    colShips_.assign(static_cast<size_t>(puzzle_.cols), 0);
    rowUnknown_.assign(static_cast<size_t>(puzzle_.rows), puzzle_.cols);
    colUnknown_.assign(static_cast<size_t>(puzzle_.cols), puzzle_.rows);
    for (int length : puzzle_.fleet) maxLength_ = std::max(maxLength_, length);
    // Indexed by length with slot 0 unused: a fleet of 3, 2, 2, 1 gives {0, 1, 2, 1}.
    lengthCount_.assign(static_cast<size_t>(maxLength_ + 1), 0);
    for (int length : puzzle_.fleet) {
        if (length > 0) ++lengthCount_[static_cast<size_t>(length)];
    }
    for (int cell = 0; cell < count; ++cell) {
        const int value = cell < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(cell)] : 0;
        int8_t state = kSolverUnknown;
        if (value == 1 || value == -1) state = kSolverWater;
        // Tested last, so that a given part wins over a water value for the same cell.
        if (value == 2 || value == -2 || puzzle_.givenShapes[static_cast<size_t>(cell)] != 0) state = kSolverShip;
        if (state != kSolverUnknown && !assign(cell, state)) broken_ = true;
    }
    // The sides a given part's shape fixes.
    const int cols = puzzle_.cols;
    for (int cell = 0; cell < count && !broken_; ++cell) {
        const int shape = puzzle_.givenShapes[static_cast<size_t>(cell)];
        // A middle part does not tell its direction, so its sides wait for checkMiddle().
        if (shape == 0 || shape == kMiddle) continue;
        const int r = cell / cols, c = cell % cols;
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};  // up, down, left, right
        // The side where the ship goes on; it stays -1 for kSingle, so all four sides become
        // water. A kUp part goes on below, index 1, and sides 0, 2 and 3 are water.
        int shipSide = -1;
        if (shape == kUp) shipSide = 1;
        if (shape == kDown) shipSide = 0;
        if (shape == kLeft) shipSide = 3;
        if (shape == kRight) shipSide = 2;
        for (int k = 0; k < 4 && !broken_; ++k) {
            const int nr = r + dr[k], nc = c + dc[k];
            const bool inside = nr >= 0 && nc >= 0 && nr < puzzle_.rows && nc < cols;
            if (k == shipSide) {
                if (!inside || !assign(nr * cols + nc, kSolverShip)) broken_ = true;
            } else if (inside && !assign(nr * cols + nc, kSolverWater)) {
                broken_ = true;
            }
        }
    }
    trail_.clear();  // the starting cells are never undone
}

// A repeated value succeeds without being logged or queued again, which lets settle() run dry. The
// opposite value returns false and leaves this cell alone, but cells the caller assigned earlier
// stay until undoTo() reopens them.
bool QVNavSolutionCounter::assign(int cell, int8_t value) {
    int8_t& slot = cells_[static_cast<size_t>(cell)];
    if (slot == value) return true;
    if (slot != kSolverUnknown) return false;
    slot = value;
    const size_t r = static_cast<size_t>(cell / puzzle_.cols), c = static_cast<size_t>(cell % puzzle_.cols);
    --rowUnknown_[r];
    --colUnknown_[c];
    if (value == kSolverShip) {
        ++rowShips_[r];
        ++colShips_[c];
    }
    trail_.push_back(cell);
    pending_.push_back(cell);
    return true;
}

// Reopens cells, newest first, until the trail is back to the length `mark`. The old state is read
// before the reset because only ship cells lower the ship counts.
void QVNavSolutionCounter::undoTo(size_t mark) {
    while (trail_.size() > mark) {
        const int cell = trail_.back();
        trail_.pop_back();
        const size_t r = static_cast<size_t>(cell / puzzle_.cols), c = static_cast<size_t>(cell % puzzle_.cols);
        if (cells_[static_cast<size_t>(cell)] == kSolverShip) {
            --rowShips_[r];
            --colShips_[c];
        }
        ++rowUnknown_[r];
        ++colUnknown_[c];
        cells_[static_cast<size_t>(cell)] = kSolverUnknown;
    }
    // settle() may have stopped early, and what it left queued belongs to the cells just reopened.
    pending_.clear();
}

// A line over its number is broken; a full line is water elsewhere, a line that needs all
// its open cells is ship there.
bool QVNavSolutionCounter::checkLine(bool isColumn, int line) {
    const size_t l = static_cast<size_t>(line);
    const int ships = isColumn ? colShips_[l] : rowShips_[l];
    const int unknown = isColumn ? colUnknown_[l] : rowUnknown_[l];
    const int hint = isColumn ? puzzle_.colHints[l] : puzzle_.rowHints[l];
    // The second test catches a line that can no longer reach its number: with hint 4, one ship
    // part and two open cells give at most 3.
    if (ships > hint || ships + unknown < hint) return false;
    if (unknown == 0 || (ships != hint && ships + unknown != hint)) return true;
    // With hint 3, one ship part and two open cells make 1 + 2 = 3, so both are ship; with hint 1
    // both are water. The value is fixed before the loop because assign() changes these counts.
    const int8_t fill = ships == hint ? kSolverWater : kSolverShip;
    const int length = isColumn ? puzzle_.rows : puzzle_.cols;
    for (int i = 0; i < length; ++i) {
        const int cell = isColumn ? i * puzzle_.cols + line : line * puzzle_.cols + i;
        if (cells_[static_cast<size_t>(cell)] == kSolverUnknown && !assign(cell, fill)) return false;
    }
    return true;
}

// A given middle part lies across or along, never neither, never both.
bool QVNavSolutionCounter::checkMiddle(int cell) {
    const int r = cell / puzzle_.cols, c = cell % puzzle_.cols;
    const bool acrossOpen = at(r, c - 1) != kSolverWater && at(r, c + 1) != kSolverWater;
    const bool alongOpen = at(r - 1, c) != kSolverWater && at(r + 1, c) != kSolverWater;
    if (!acrossOpen && !alongOpen) return false;
    // A direction is settled by a ship part on one of its sides or by the other direction being
    // closed. A ship part on the left with water on the right sets both flags and fails; with
    // neither flag the part stays undecided.
    const bool across = at(r, c - 1) == kSolverShip || at(r, c + 1) == kSolverShip || !alongOpen;
    const bool along = at(r - 1, c) == kSolverShip || at(r + 1, c) == kSolverShip || !acrossOpen;
    if (across && along) return false;
    const int cols = puzzle_.cols;
    if (across) {
        // With `along` false, across must be open, so c - 1 and c + 1 are on the board; at() would
        // have reported water beyond an edge. Only the cells above and below need an edge test.
        return assign(r * cols + c - 1, kSolverShip) && assign(r * cols + c + 1, kSolverShip) &&
               (r == 0 || assign((r - 1) * cols + c, kSolverWater)) &&
               (r == puzzle_.rows - 1 || assign((r + 1) * cols + c, kSolverWater));
    }
    if (along) {
        return assign((r - 1) * cols + c, kSolverShip) && assign((r + 1) * cols + c, kSolverShip) &&
               (c == 0 || assign(r * cols + c - 1, kSolverWater)) &&
               (c == cols - 1 || assign(r * cols + c + 1, kSolverWater));
    }
    return true;
}

// Counts the run through a ship cell both ways, starting at 1 for the cell itself; the water at()
// returns off the board ends the loops. An empty fleet has maxLength_ 0, so even one part is too
// long.
bool QVNavSolutionCounter::runTooLong(int cell) const {
    const int r = cell / puzzle_.cols, c = cell % puzzle_.cols;
    int across = 1, along = 1;
    for (int k = c - 1; at(r, k) == kSolverShip; --k) ++across;
    for (int k = c + 1; at(r, k) == kSolverShip; ++k) ++across;
    for (int k = r - 1; at(k, c) == kSolverShip; --k) ++along;
    for (int k = r + 1; at(k, c) == kSolverShip; ++k) ++along;
    return across > maxLength_ || along > maxLength_;
}

// A run of ship parts as long as the longest ship is a whole ship: water at both ends.
bool QVNavSolutionCounter::closeLongestRun(int cell) {
    const int cols = puzzle_.cols;
    const int r = cell / cols, c = cell % cols;
    int left = c, right = c, top = r, bottom = r;
    while (at(r, left - 1) == kSolverShip) --left;
    while (at(r, right + 1) == kSolverShip) ++right;
    while (at(top - 1, c) == kSolverShip) --top;
    while (at(bottom + 1, c) == kSolverShip) ++bottom;
    // With maxLength_ 4, a run over columns 2 to 5 has 5 - 2 + 1 = 4 parts, so columns 1 and 6
    // become water. When the longest ship is 1, both tests hold and all four sides close.
    if (right - left + 1 == maxLength_) {
        if (left > 0 && !assign(r * cols + left - 1, kSolverWater)) return false;
        if (right < cols - 1 && !assign(r * cols + right + 1, kSolverWater)) return false;
    }
    if (bottom - top + 1 == maxLength_) {
        if (top > 0 && !assign((top - 1) * cols + c, kSolverWater)) return false;
        if (bottom < puzzle_.rows - 1 && !assign((bottom + 1) * cols + c, kSolverWater)) return false;
    }
    return true;
}

// Follows every pending cell: a ship part's corners are water, its ship may not bend or grow
// longer than the longest ship; its lines and the given middle parts beside it follow.
bool QVNavSolutionCounter::settle() {
    const int cols = puzzle_.cols;
    // assign() adds to this queue while it is worked off. It still empties, because assign()
    // queues a cell only when it leaves the open state.
    while (!pending_.empty()) {
        const int cell = pending_.back();
        pending_.pop_back();
        const int r = cell / cols, c = cell % cols;
        if (cells_[static_cast<size_t>(cell)] == kSolverShip) {
            for (int dr = -1; dr <= 1; dr += 2) {
                for (int dc = -1; dc <= 1; dc += 2) {
                    const int nr = r + dr, nc = c + dc;
                    if (nr < 0 || nc < 0 || nr >= puzzle_.rows || nc >= cols) continue;
                    if (!assign(nr * cols + nc, kSolverWater)) return false;
                }
            }
            const bool across = at(r, c - 1) == kSolverShip || at(r, c + 1) == kSolverShip;
            const bool along = at(r - 1, c) == kSolverShip || at(r + 1, c) == kSolverShip;
            if (across && along) return false;
            if (runTooLong(cell)) return false;
            if (!closeLongestRun(cell)) return false;
        }
        // Water cells matter here too: losing an open cell can leave a line needing all that
        // remain.
        if (!checkLine(false, r) || !checkLine(true, c)) return false;
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            const int nr = r + dr[k], nc = c + dc[k];
            if (nr < 0 || nc < 0 || nr >= puzzle_.rows || nc >= cols) continue;
            if (puzzle_.givenShapes[static_cast<size_t>(nr * cols + nc)] == kMiddle && !checkMiddle(nr * cols + nc)) {
                return false;
            }
        }
    }
    return true;
}

// No length has more closed ships than the fleet has of it; on a full grid, exactly as many.
bool QVNavSolutionCounter::fleetStillFits(std::vector<char>* coveredOut, std::vector<Place>* forcedOut) const {
    // Expects a settled grid and does not change it. While cells are open the tests are only
    // necessary conditions, so true does not promise a solution. The outputs stay untouched on
    // failure.
    std::vector<int> closed(static_cast<size_t>(maxLength_ + 1), 0);
    const int cols = puzzle_.cols;
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (cells_[static_cast<size_t>(cell)] != kSolverShip) continue;
        const int r = cell / cols, c = cell % cols;
        // Start at the ship's first part only.
        if (at(r, c - 1) == kSolverShip || at(r - 1, c) == kSolverShip) continue;
        const bool vertical = at(r + 1, c) == kSolverShip;
        int length = 1;
        while (vertical ? at(r + length, c) == kSolverShip : at(r, c + length) == kSolverShip) ++length;
        const bool closedEnds =
            vertical ? at(r - 1, c) == kSolverWater && at(r + length, c) == kSolverWater
                     : at(r, c - 1) == kSolverWater && at(r, c + length) == kSolverWater;
        // In a run of two or more, each part's corners are the sides of the part next to it, so
        // settle() has already made them water. A single part may still grow up or down.
        const bool closedSides = vertical || length > 1 || (at(r - 1, c) == kSolverWater && at(r + 1, c) == kSolverWater);
        if (!closedEnds || !closedSides) continue;
        if (length > maxLength_) return false;
        if (++closed[static_cast<size_t>(length)] > lengthCount_[static_cast<size_t>(length)]) return false;
    }
    // On a full grid every ship is closed, so the counts are final. Returning here leaves the
    // outputs empty, which search() reads as a full grid.
    if (isComplete()) {
        for (int length = 1; length <= maxLength_; ++length) {
            if (closed[static_cast<size_t>(length)] != lengthCount_[static_cast<size_t>(length)]) return false;
        }
        return true;
    }
    // Room for the fleet: every length needs as many places as it has ships (a place: cells
    // not water, no ship part around it, the numbers of its lines not exceeded), and every
    // ship part needs a place of some length through it.
    std::vector<char> covered(static_cast<size_t>(puzzle_.cellCount()), 0);
    // Per cell: how many places cover it, and the last one.
    std::vector<int> coverCount(static_cast<size_t>(puzzle_.cellCount()), 0);
    std::vector<Place> all, forced;
    std::vector<int> lastCover(static_cast<size_t>(puzzle_.cellCount()), -1);
    // Per cell, along rows (for ships lying across) and along columns (for ships lying
    // along): open cells from it on, and running sums of the open cells and of the cells a
    // ship there could not cover (a ship part beside it, or a crossing line already full).
    const int rows = puzzle_.rows, count = puzzle_.cellCount();
    // Ship parts count as open in these two: open, ship, water gives 2, 1, 0. The sums below count
    // undecided cells only, the parts a ship would add to its line.
    std::vector<int> openRight(static_cast<size_t>(count), 0), openDown(openRight);
    // Each line has one slot more than cells, the first being 0, so a stretch is the difference of
    // two slots. Undecided flags 1, 0, 1, 1 give 0, 1, 1, 2, 3, and the three cells from index 1
    // hold 3 - 1 = 2.
    std::vector<int> openAcross(static_cast<size_t>(rows * (cols + 1)), 0), badAcross(openAcross);
    std::vector<int> openAlong(static_cast<size_t>((rows + 1) * cols), 0), badAlong(openAlong);
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = cols - 1; c >= 0; --c) {
            const size_t cell = static_cast<size_t>(r * cols + c);
            if (cells_[cell] == kSolverWater) continue;
            openRight[cell] = 1 + (c + 1 < cols ? openRight[cell + 1] : 0);
            openDown[cell] = 1 + (r + 1 < rows ? openDown[cell + static_cast<size_t>(cols)] : 0);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int8_t value = cells_[static_cast<size_t>(r * cols + c)];
            const bool open = value == kSolverUnknown;
            // A ship part is already in its crossing line's count, so only an undecided cell can
            // push that line over.
            const bool badHere = at(r - 1, c) == kSolverShip || at(r + 1, c) == kSolverShip ||
                                 (open && colShips_[static_cast<size_t>(c)] >= puzzle_.colHints[static_cast<size_t>(c)]);
            const bool badThere = at(r, c - 1) == kSolverShip || at(r, c + 1) == kSolverShip ||
                                  (open && rowShips_[static_cast<size_t>(r)] >= puzzle_.rowHints[static_cast<size_t>(r)]);
            const size_t across = static_cast<size_t>(r * (cols + 1) + c), along = static_cast<size_t>(c * (rows + 1) + r);
            openAcross[across + 1] = openAcross[across] + (open ? 1 : 0);
            badAcross[across + 1] = badAcross[across] + (badHere ? 1 : 0);
            openAlong[along + 1] = openAlong[along] + (open ? 1 : 0);
            badAlong[along + 1] = badAlong[along] + (badThere ? 1 : 0);
        }
    }
    for (int length = maxLength_; length >= 1; --length) {
        const int need = lengthCount_[static_cast<size_t>(length)];
        if (need == 0) continue;
        int places = 0;
        const size_t firstOfLength = all.size();
        // A ship of length 1 lies the same in both directions, so its places are counted once.
        for (int vertical = 0; vertical < (length == 1 ? 1 : 2); ++vertical) {
            for (int start = 0; start < count; ++start) {
                if ((vertical ? openDown : openRight)[static_cast<size_t>(start)] < length) continue;
                const int r0 = start / cols, c0 = start % cols;
                int open = 0;
                if (vertical) {
                    const size_t from = static_cast<size_t>(c0 * (rows + 1) + r0), to = from + static_cast<size_t>(length);
                    if (badAlong[to] != badAlong[from]) continue;
                    open = openAlong[to] - openAlong[from];
                    if (colShips_[static_cast<size_t>(c0)] + open > puzzle_.colHints[static_cast<size_t>(c0)]) continue;
                    bool endsFree = true;
                    // Of the three cells past each end, the middle one would lengthen the ship and
                    // the outer two would touch its corners.
                    for (int c = c0 - 1; c <= c0 + 1; ++c) {
                        endsFree = endsFree && at(r0 - 1, c) != kSolverShip && at(r0 + length, c) != kSolverShip;
                    }
                    if (!endsFree) continue;
                } else {
                    const size_t from = static_cast<size_t>(r0 * (cols + 1) + c0), to = from + static_cast<size_t>(length);
                    if (badAcross[to] != badAcross[from]) continue;
                    open = openAcross[to] - openAcross[from];
                    if (rowShips_[static_cast<size_t>(r0)] + open > puzzle_.rowHints[static_cast<size_t>(r0)]) continue;
                    bool endsFree = true;
                    for (int r = r0 - 1; r <= r0 + 1; ++r) {
                        endsFree = endsFree && at(r, c0 - 1) != kSolverShip && at(r, c0 + length) != kSolverShip;
                    }
                    if (!endsFree) continue;
                }
                ++places;
                all.push_back({start, length, vertical != 0});
                for (int i = 0; i < length; ++i) {
                    const size_t cell = static_cast<size_t>(vertical ? start + i * cols : start + i);
                    covered[cell] = 1;
                    ++coverCount[cell];
                    lastCover[cell] = static_cast<int>(all.size() - 1);
                }
            }
        }
        // Places may overlap, so having enough of them does not prove that the fleet fits.
        if (places < need) return false;
        // As many places as ships of the length: each holds one.
        if (places == need) forced.insert(forced.end(), all.begin() + static_cast<long>(firstOfLength), all.end());
    }
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (cells_[static_cast<size_t>(cell)] != kSolverShip) continue;
        if (!covered[static_cast<size_t>(cell)]) return false;
        // A ship part with one place through it lies there.
        if (coverCount[static_cast<size_t>(cell)] == 1) forced.push_back(all[static_cast<size_t>(lastCover[static_cast<size_t>(cell)])]);
    }
    if (coveredOut) *coveredOut = std::move(covered);
    if (forcedOut) *forcedOut = std::move(forced);
    return true;
}

// A ship at a place: its cells ship parts, the ring around it water.
bool QVNavSolutionCounter::placeShip(const Place& place) {
    const int cols = puzzle_.cols;
    const int r0 = place.start / cols, c0 = place.start % cols;
    const int r1 = place.vertical ? r0 + place.length - 1 : r0, c1 = place.vertical ? c0 : c0 + place.length - 1;
    // The block is cut off at the board's edges. Away from them, a ship of length 2 takes 3 by 4
    // cells: 2 ship parts and 10 water.
    for (int r = std::max(0, r0 - 1); r <= std::min(puzzle_.rows - 1, r1 + 1); ++r) {
        for (int c = std::max(0, c0 - 1); c <= std::min(cols - 1, c1 + 1); ++c) {
            const bool inside = r >= r0 && r <= r1 && c >= c0 && c <= c1;
            if (!assign(r * cols + c, inside ? kSolverShip : kSolverWater)) return false;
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

// Expects a settled grid. Cells decided in the loop below are still on the trail when it returns,
// and the caller, count() or the branch loop one level up, undoes them.
void QVNavSolutionCounter::search() {
    if (found_ >= 2 || gaveUp_) return;
    if (++nodes_ > budget_) {
        gaveUp_ = true;
        return;
    }
    // Room for the fleet; an open cell that no ship can cover is water, which may close
    // more (the branches below only ever see cells some ship could still hold).
    for (;;) {
        std::vector<char> covered;
        std::vector<Place> forced;
        if (!fleetStillFits(&covered, &forced)) return;
        if (covered.empty()) break;  // the grid is full
        bool changed = false;
        const size_t before = trail_.size();
        for (const Place& place : forced) {
            if (!placeShip(place)) return;
        }
        // A ship already on the grid is still a place and can be forced again, so only a longer
        // trail proves progress. Taking any forced place as a change could keep this loop running
        // for ever.
        changed = trail_.size() != before;
        for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
            // `covered` dates from before the forced ships were placed, but the cells it leaves
            // out stay out of reach, since further decisions only take places away.
            if (cells_[static_cast<size_t>(cell)] != kSolverUnknown || covered[static_cast<size_t>(cell)]) continue;
            if (!assign(cell, kSolverWater)) return;
            changed = true;
        }
        if (!changed) break;
        if (!settle()) return;
    }
    if (isComplete()) {
        if (found_++ == 0) first_ = cells_;
        return;
    }
    // Branch where a ship can still grow (an open cell at the end of a run of ship parts),
    // so ships close early and the fleet prunes early; else on the first open cell of the
    // line with the fewest open cells.
    const int cols = puzzle_.cols;
    int cell = -1;
    for (int at = 0; at < puzzle_.cellCount() && cell < 0; ++at) {
        if (cells_[static_cast<size_t>(at)] != kSolverUnknown) continue;
        const int r = at / cols, c = at % cols;
        if (this->at(r - 1, c) == kSolverShip || this->at(r + 1, c) == kSolverShip ||
            this->at(r, c - 1) == kSolverShip || this->at(r, c + 1) == kSolverShip) {
            cell = at;
        }
    }
    if (cell < 0) {
        int bestLine = -1;
        bool bestIsColumn = false;
        // Rows come before columns and only a smaller count replaces the best, so a tie stays with
        // the earlier line. The grid is not complete here, so some row has an open cell and a line
        // is found.
        int bestOpen = 1 << 30;
        for (int r = 0; r < puzzle_.rows; ++r) {
            const int open = rowUnknown_[static_cast<size_t>(r)];
            if (open > 0 && open < bestOpen) {
                bestOpen = open;
                bestLine = r;
                bestIsColumn = false;
            }
        }
        for (int c = 0; c < puzzle_.cols; ++c) {
            const int open = colUnknown_[static_cast<size_t>(c)];
            if (open > 0 && open < bestOpen) {
                bestOpen = open;
                bestLine = c;
                bestIsColumn = true;
            }
        }
        const int length = bestIsColumn ? puzzle_.rows : puzzle_.cols;
        for (int i = 0; i < length && cell < 0; ++i) {
            const int candidate = bestIsColumn ? i * cols + bestLine : bestLine * cols + i;
            if (cells_[static_cast<size_t>(candidate)] == kSolverUnknown) cell = candidate;
        }
    }
    // The two values exclude each other, so no solution is counted twice, and together they miss
    // none.
    for (int8_t value : {kSolverShip, kSolverWater}) {
        const size_t mark = trail_.size();
        if (assign(cell, value) && settle()) search();
        // Needed after a failed assign() or settle() as well, so that the next value, or the
        // caller, gets the grid as it was at the mark.
        undoTo(mark);
        if (found_ >= 2 || gaveUp_) return;
    }
}

int QVNavSolutionCounter::count(long nodeBudget) {
    found_ = 0;
    nodes_ = 0;
    gaveUp_ = false;
    budget_ = nodeBudget;
    first_.clear();
    // The hints are indexed by line from here on, so their sizes are checked first. A malformed
    // puzzle answers 0, just like one without a solution.
    if (broken_ || !puzzle_.isWellFormed()) return 0;
    const size_t mark = trail_.size();
    // The lines and middle parts of the starting grid.
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) pending_.push_back(cell);
    if (settle()) search();
    undoTo(mark);
    // One solution found before the budget ran out may not be the only one, so that case is -1
    // too.
    if (gaveUp_ && found_ < 2) return -1;
    return found_;
}
