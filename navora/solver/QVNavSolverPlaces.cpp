// The places of the fleet's ships that the states still allow. Deductions only ever decide
// open cells, and a decided cell never lets a place fit again, so the places found once are
// the candidates from then on: each update keeps those that still fit, in the order the
// first search of the board found them (longest ships first, across before along, in cell
// order), which is the order the techniques see them in. Only a line with more ship parts
// than its number breaks that (a place refused for the line may fit once its open cell is a
// ship part): such states are searched whole.
#include <algorithm>

#include "navora/solver/QVNavSolver.h"
#include "navora/solver/QVNavSolverShapes.h"

using qvnav::idx;

using namespace qvnav_solver;

namespace {

// Whether a given part of `shape` can be the cell `i` of a ship of `length`.
inline bool givenPartFits(int shape, int i, int length, bool vertical) {
    const bool first = i == 0, last = i == length - 1;
    switch (shape) {
        case ShipSegmentSingle: return length == 1;
        case ShipSegmentMiddle: return length >= 3 && !first && !last;
        case ShipSegmentUp: return length > 1 && vertical && first;
        case ShipSegmentDown: return length > 1 && vertical && last;
        case ShipSegmentLeft: return length > 1 && !vertical && first;
        case ShipSegmentRight: return length > 1 && !vertical && last;
        default: return false;
    }
}

}  // namespace

// Whether a ship can still lie at a place: its cells not water, nothing of another ship in
// the ring around it, its lines' numbers not exceeded, and every given part in it showing the
// shape it would have there.
// The first look, which most places that do not fit fail, is inline where the places are
// searched and kept; the rest is a call.
inline bool QVNavSolver::placeFits(const Place& place) const {
    // Open cells (not water) far enough along the line.
    if ((place.vertical ? openDown_ : openRight_)[idx(place.start)] < place.length) return false;
    return placeFitsAlongOpenCells(place);
}

bool QVNavSolver::placeFitsAlongOpenCells(const Place& place) const {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    const int length = place.length;
    const bool vertical = place.vertical;
    const int r0 = place.row, c0 = place.col;
    const int step = vertical ? cols : 1;
    const QVNavCellValue* cells = cells_.data();
    // Nothing of another ship beside it; a vertical ship adds one part to each row it crosses
    // (a horizontal one to each column) where its cell is open.
    const char* beside = (vertical ? shipBesideAcross_ : shipBesideAlong_).data();
    const int* crossShips = (vertical ? rowShips_ : colShips_).data();
    const int* crossHints = (vertical ? puzzle_.rowHints : puzzle_.colHints).data();
    const int* shapes = puzzle_.givenShapes.data();
    int unknown = 0;
    for (int i = 0, cell = place.start, cross = vertical ? r0 : c0; i < length; ++i, cell += step, ++cross) {
        if (beside[cell]) return false;
        if (cells[cell] == QVNavCellValue::Empty) {
            ++unknown;
            if (crossShips[cross] + 1 > crossHints[cross]) return false;
        }
        const int shape = shapes[cell];
        if (shape != ShipSegmentNone && !givenPartFits(shape, i, length, vertical)) return false;
    }
    if (unknown > 0) {
        if (vertical ? colShips_[idx(c0)] + unknown > puzzle_.colHints[idx(c0)]
                     : rowShips_[idx(r0)] + unknown > puzzle_.rowHints[idx(r0)]) {
            return false;
        }
    }
    // The two ends and their corners: no ship part there.
    auto ship = [&](int r, int c) { return cells[r * cols + c] == QVNavCellValue::Ship; };
    if (vertical) {
        const int r1 = r0 + length - 1;
        const int cFrom = std::max(0, c0 - 1), cTo = std::min(cols - 1, c0 + 1);
        for (int c = cFrom; c <= cTo; ++c) {
            if ((r0 > 0 && ship(r0 - 1, c)) || (r1 + 1 < rows && ship(r1 + 1, c))) return false;
        }
    } else {
        const int c1 = c0 + length - 1;
        const int rFrom = std::max(0, r0 - 1), rTo = std::min(rows - 1, r0 + 1);
        for (int r = rFrom; r <= rTo; ++r) {
            if ((c0 > 0 && ship(r, c0 - 1)) || (c1 + 1 < cols && ship(r, c1 + 1))) return false;
        }
    }
    return true;
}

bool QVNavSolver::placeIsComplete(const Place& place) const {
    const QVNavCellValue* cells = cells_.data();
    const int step = place.vertical ? puzzle_.cols : 1;
    for (int i = 0, cell = place.start; i < place.length; ++i, cell += step) {
        if (cells[cell] != QVNavCellValue::Ship) return false;
    }
    const int r0 = place.row, c0 = place.col;
    const bool endsAlong = at(r0 - 1, c0) == QVNavCellValue::Water && at(r0 + place.length, c0) == QVNavCellValue::Water;
    const bool endsAcross = at(r0, c0 - 1) == QVNavCellValue::Water && at(r0, c0 + place.length) == QVNavCellValue::Water;
    // A one-cell ship is closed on all four sides; a longer one at its two ends.
    if (place.length == 1) return endsAlong && endsAcross;
    return place.vertical ? endsAlong : endsAcross;
}

// Every place of every fleet length still open. A length whose ships are all complete
// elsewhere has no other place.
void QVNavSolver::computePlaces() {
    if (placesStamp_ == changeCounter_ && placesValid_) return;
    placesValid_ = true;
    placesStamp_ = changeCounter_;
    ++placesGeneration_;
    measureOpenRuns();
    const bool searchWhole = anyLineOverItsNumber();
    if (fittingValid_ && !searchWhole) {
        keepFittingPlaces(fitting_);
    } else if (fittingSource_ && !searchWhole) {
        keepFittingPlaces(*fittingSource_);
    } else {
        findFittingPlaces();
    }
    fittingValid_ = true;
    fittingLogAt_ = changeLog_.size();
    groupPlacesByLength();
}

bool QVNavSolver::anyLineOverItsNumber() const {
    for (size_t r = 0; r < rowShips_.size(); ++r) {
        if (rowShips_[r] > puzzle_.rowHints[r]) return true;
    }
    for (size_t c = 0; c < colShips_.size(); ++c) {
        if (colShips_[c] > puzzle_.colHints[c]) return true;
    }
    return false;
}

// Per cell: open cells from it to the right and downwards, and ship parts beside it, measured
// again in the lines where a cell changed since the last time.
void QVNavSolver::measureOpenRuns() {
    const size_t count = idx(puzzle_.cellCount());
    if (runsAllStale_ || openRight_.size() != count) {
        openRight_.assign(count, 0);
        openDown_.assign(count, 0);
        shipBesideAlong_.assign(count, 0);
        shipBesideAcross_.assign(count, 0);
        std::fill(rowRunsStale_.begin(), rowRunsStale_.end(), 1);
        std::fill(colRunsStale_.begin(), colRunsStale_.end(), 1);
        runsAllStale_ = false;
    }
    for (int r = 0; r < puzzle_.rows; ++r) {
        if (rowRunsStale_[idx(r)]) measureRowRuns(r);
        rowRunsStale_[idx(r)] = 0;
    }
    for (int c = 0; c < puzzle_.cols; ++c) {
        if (colRunsStale_[idx(c)]) measureColumnRuns(c);
        colRunsStale_[idx(c)] = 0;
    }
}

void QVNavSolver::measureRowRuns(int row) {
    const int cols = puzzle_.cols;
    const QVNavCellValue* cells = cells_.data() + row * cols;
    int* open = openRight_.data() + row * cols;
    char* beside = shipBesideAcross_.data() + row * cols;
    int run = 0;
    for (int c = cols - 1; c >= 0; --c) {
        if (cells[c] == QVNavCellValue::Water) {
            open[c] = run = 0;
            beside[c] = 0;
            continue;
        }
        open[c] = ++run;
        beside[c] = (c > 0 && cells[c - 1] == QVNavCellValue::Ship) || (c + 1 < cols && cells[c + 1] == QVNavCellValue::Ship);
    }
}

void QVNavSolver::measureColumnRuns(int col) {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    const QVNavCellValue* cells = cells_.data();
    int* open = openDown_.data();
    char* beside = shipBesideAlong_.data();
    int run = 0;
    for (int r = rows - 1, cell = (rows - 1) * cols + col; r >= 0; --r, cell -= cols) {
        if (cells[cell] == QVNavCellValue::Water) {
            open[cell] = run = 0;
            beside[cell] = 0;
            continue;
        }
        open[cell] = ++run;
        beside[cell] = (r > 0 && cells[cell - cols] == QVNavCellValue::Ship) ||
                       (r + 1 < rows && cells[cell + cols] == QVNavCellValue::Ship);
    }
}

// The first search: every start of every length in both directions (one for a one-cell ship).
void QVNavSolver::findFittingPlaces() {
    fitting_.clear();
    fitting_.reserve(idx(puzzle_.cellCount()) * 2 * lengths_.size());  // every start, length, way
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    for (int length : lengths_) {
        for (int vertical = 0; vertical < (length == 1 ? 1 : 2); ++vertical) {
            // (placeFits, its first look on the open run first)
            const int* openRun = (vertical ? openDown_ : openRight_).data();
            for (int r = 0, start = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c, ++start) {
                    if (openRun[start] < length) continue;
                    const Place place{start, static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<int16_t>(length),
                                      vertical != 0};
                    if (placeFitsAlongOpenCells(place)) fitting_.push_back(place);
                }
            }
        }
    }
}

// The candidates that still fit, in their order (`candidates` may be fitting_ itself). A place
// depends only on its cells and its ring (water in it, ship parts around it) and on the ship
// parts of the lines it lies in and crosses (their numbers): one with no changed cell in it or
// its ring, and no new ship part in those lines, fits as it did. A changed cell in the ring
// lies in a changed row and a changed column both through it, so a place that only one of
// them crosses (a cell turned water further along that line) fits as it did too.
void QVNavSolver::keepFittingPlaces(const std::vector<Place>& candidates) {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    staleLines_.assign(idx(rows + cols), 0);
    shipLines_.assign(idx(rows + cols), 0);
    int staleLines = 0;
    if (&candidates == &fitting_) {
        staleLines = markStaleLines(changeLog_, fittingLogAt_);
    } else {
        // The original's changes since it found them, then the copy's own.
        if (fittingOwner_) staleLines = markStaleLines(fittingOwner_->changeLog_, fittingOwner_->fittingLogAt_);
        staleLines += markStaleLines(changeLog_, 0);
    }
    // With most lines changed, looking for the places away from them costs more than it saves.
    const bool skipUnchanged = fittingOwner_ != nullptr || &candidates == &fitting_;
    const bool worthIt = skipUnchanged && 2 * staleLines < rows + cols;
    if (worthIt) {
        staleRowsBefore_.resize(idx(rows + 1));
        staleColsBefore_.resize(idx(cols + 1));
        shipRowsBefore_.resize(idx(rows + 1));
        shipColsBefore_.resize(idx(cols + 1));
        for (int r = 0; r < rows; ++r) {
            staleRowsBefore_[idx(r + 1)] = staleRowsBefore_[idx(r)] + staleLines_[idx(r)];
            shipRowsBefore_[idx(r + 1)] = shipRowsBefore_[idx(r)] + shipLines_[idx(r)];
        }
        for (int c = 0; c < cols; ++c) {
            staleColsBefore_[idx(c + 1)] = staleColsBefore_[idx(c)] + staleLines_[idx(rows + c)];
            shipColsBefore_[idx(c + 1)] = shipColsBefore_[idx(c)] + shipLines_[idx(rows + c)];
        }
    }
    size_t kept = 0;
    if (&candidates != &fitting_) fitting_.resize(candidates.size());
    for (const Place& place : candidates) {
        if ((worthIt && !placeMayHaveChanged(place)) || placeFits(place)) {
            fitting_[kept++] = place;
        }
    }
    fitting_.resize(kept);
}

int QVNavSolver::markStaleLines(const std::vector<int>& log, size_t from) {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    int marked = 0;
    for (size_t i = from; i < log.size(); ++i) {
        const int r = log[i] / cols, c = log[i] - r * cols;
        char& row = staleLines_[idx(r)];
        char& col = staleLines_[idx(rows + c)];
        marked += (row == 0) + (col == 0);
        row = col = 1;
        // (a cell of the log is a ship part now or water)
        if (cells_[idx(log[i])] == QVNavCellValue::Ship) shipLines_[idx(r)] = shipLines_[idx(rows + c)] = 1;
    }
    return marked;
}

bool QVNavSolver::placeMayHaveChanged(const Place& place) const {
    const int cols = puzzle_.cols;
    const auto [r0, c0, r1, c1] = boxOf(place);
    const size_t top = idx(std::max(0, r0 - 1)), bottom = idx(std::min(puzzle_.rows, r1 + 2));
    const size_t left = idx(std::max(0, c0 - 1)), right = idx(std::min(cols, c1 + 2));
    // A changed cell in the place or its ring: a changed row and a changed column through it.
    if (staleRowsBefore_[bottom] != staleRowsBefore_[top] && staleColsBefore_[right] != staleColsBefore_[left]) {
        return true;
    }
    // New ship parts in the rows and columns it lies in.
    return shipRowsBefore_[idx(r1 + 1)] != shipRowsBefore_[idx(r0)] || shipColsBefore_[idx(c1 + 1)] != shipColsBefore_[idx(c0)];
}

// Per length, the complete ships first, then (while the length still lacks ships) the open
// places.
void QVNavSolver::groupPlacesByLength() {
    places_.clear();
    places_.reserve(fitting_.size());  // (a part of them)
    openPlaces_.reserve(fitting_.size());
    placesPerLength_.assign(idx(maxLength_ + 1), 0);
    completePerLength_.assign(idx(maxLength_ + 1), 0);
    std::vector<Place>& open = openPlaces_;
    size_t next = 0;
    for (int length : lengths_) {
        open.clear();
        int complete = 0;
        for (; next < fitting_.size() && fitting_[next].length == length; ++next) {
            // (a place whose first cell is open is not complete, the quick look)
            if (cells_[idx(fitting_[next].start)] == QVNavCellValue::Ship && placeIsComplete(fitting_[next])) {
                places_.push_back(fitting_[next]);
                ++complete;
            } else {
                open.push_back(fitting_[next]);
            }
        }
        completePerLength_[idx(length)] = complete;
        if (complete < lengthCount_[idx(length)]) {
            places_.insert(places_.end(), open.begin(), open.end());
            placesPerLength_[idx(length)] = complete + static_cast<int>(open.size());
        } else {
            placesPerLength_[idx(length)] = complete;
        }
    }
}
