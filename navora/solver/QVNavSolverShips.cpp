// The techniques of partial ships and the fleet (tier 2): growing a ship part into what
// every place covering it shares, the cells no place reaches, and the lengths that have as
// many places left as ships. All three read the places of computePlaces.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "navora/solver/QVNavSolver.h"
#include "navora/solver/QVNavSolverShapes.h"

using qvnav::idx;

// Places covering each cell, as lists into places_ in their order: those of `cell` are the
// places_[scratchCovering_[k]] for k from scratchHead_[cell] along scratchNext_ (to -1),
// scratchCount_[cell] of them. (Linked from the last place to the first, so that building
// them costs the place's cells and two cleared rows of the board, no running count.)
void QVNavSolver::indexPlacesByCell() {
    if (indexGeneration_ == placesGeneration_) return;  // the same places as last time
    indexGeneration_ = placesGeneration_;
    const size_t count = idx(puzzle_.cellCount());
    scratchHead_.assign(count, -1);
    scratchCount_.assign(count, 0);
    size_t entries = 0;
    for (const Place& place : places_) entries += idx(place.length);
    scratchNext_.resize(entries);
    scratchCovering_.resize(entries);
    int* head = scratchHead_.data();
    int* covers = scratchCount_.data();
    int* next = scratchNext_.data();
    int* placeOf = scratchCovering_.data();
    int entry = 0;
    for (int p = static_cast<int>(places_.size()) - 1; p >= 0; --p) {
        const QVNavGridLine line = cellsOf(places_[idx(p)]);
        for (int i = 0; i < line.length; ++i, ++entry) {
            const int cell = line.cell(i);
            placeOf[entry] = p;
            next[entry] = head[cell];
            head[cell] = entry;
            ++covers[cell];
        }
    }
}

// Counts a place's cells (scratchInShip_) and the cells of its ring (scratchInRing_), and
// notes each cell counted for the first time in scratchTouched_.
inline void QVNavSolver::tallyPlace(const Place& place) {
    const int cols = puzzle_.cols;
    std::vector<int>& inShip = scratchInShip_;
    std::vector<int>& inRing = scratchInRing_;
    std::vector<int>& touched = scratchTouched_;
    for (int i = 0; i < place.length; ++i) {
        const int c = placeCell(place, i);
        if (inShip[idx(c)]++ == 0 && inRing[idx(c)] == 0) touched.push_back(c);
    }
    const auto [r0, c0, r1, c1] = boxOf(place);
    for (int r = std::max(0, r0 - 1); r <= std::min(puzzle_.rows - 1, r1 + 1); ++r) {
        for (int c = std::max(0, c0 - 1); c <= std::min(cols - 1, c1 + 1); ++c) {
            if (r >= r0 && r <= r1 && c >= c0 && c <= c1) continue;
            const int ring = r * cols + c;
            if (inRing[idx(ring)]++ == 0 && inShip[idx(ring)] == 0) touched.push_back(ring);
        }
    }
}

inline QVNavSolverStep& QVNavSolver::growthAt(int cell) {
    const int cols = puzzle_.cols;
    const int total = scratchCount_[idx(cell)];
    std::vector<int>& inShip = scratchInShip_;
    std::vector<int>& inRing = scratchInRing_;
    scratchTouched_.clear();
    int length = places_[idx(scratchCovering_[idx(scratchHead_[idx(cell)])])].length;
    for (int k = scratchHead_[idx(cell)]; k >= 0; k = scratchNext_[idx(k)]) {
        const Place& place = places_[idx(scratchCovering_[idx(k)])];
        if (place.length != length) length = 0;
        tallyPlace(place);
    }
    QVNavSolverStep& step = freshStep();
    step.technique = QVNavTechnique::ShipGrowth;
    step.shipLength = length;
    for (int c : scratchTouched_) {
        // Only open cells change (addChange passes over a cell that has the value).
        const QVNavCellValue now = cells_[idx(c)];
        if (inShip[idx(c)] == total) {
            if (now != QVNavCellValue::Ship) addChange(step, c / cols, c % cols, QVNavCellValue::Ship);
        } else if (inRing[idx(c)] == total) {
            if (now != QVNavCellValue::Water) addChange(step, c / cols, c % cols, QVNavCellValue::Water);
        }
        inShip[idx(c)] = inRing[idx(c)] = 0;
    }
    return step;
}

// A ship part belongs to one of the places that cover it: the cells all of them share are
// ship, the cells every one of them leaves in its ring are water.
bool QVNavSolver::shipGrowth(const Emit& emit) {
    growthQuiet_ = false;
    computePlaces();
    const int count = puzzle_.cellCount();
    indexPlacesByCell();
    // Counters per cell, back to zero after each ship part (so zero from one call to the next).
    if (scratchInShip_.size() != idx(count)) scratchInShip_.assign(idx(count), 0);
    if (scratchInRing_.size() != idx(count)) scratchInRing_.assign(idx(count), 0);
    bool any = false;
    for (int cell = 0; cell < count; ++cell) {
        if (cells_[idx(cell)] != QVNavCellValue::Ship) continue;
        const int total = scratchCount_[idx(cell)];
        if (total == 0) {
            conflict_ = true;  // a ship part no ship can hold
            return any;
        }
        if (grewNothingInOriginal(cell) || grownAlready(cell)) continue;
        QVNavSolverStep& step = growthAt(cell);
        if (step.changes.empty()) {
            if (!conflict_) rememberGrown(cell);
            continue;
        }
        step.reasonCells.push_back(cell);
        step.count = total;
        any = true;
        if (!emit(std::move(step))) return true;
        if (incremental_) rememberGrown(cell);  // a propagation applied the step
    }
    // Nothing to grow: the lists above stay for the trial copies (grewNothingInOriginal).
    growthQuiet_ = !any && !conflict_;
    growthQuietStamp_ = changeCounter_;
    return any;
}

// A trial copy's ship part that was one in the original, where growing ships found nothing,
// with the same places covering it: its ring and shared cells are decided as they were, so
// it grows nothing here either.
bool QVNavSolver::grewNothingInOriginal(int cell) const {
    const QVNavSolver* original = quietOriginal_;
    if (!original || original->cells_[idx(cell)] != QVNavCellValue::Ship) return false;
    const size_t c = idx(cell);
    if (scratchCount_[c] != original->scratchCount_[c]) return false;
    for (int k = scratchHead_[c], o = original->scratchHead_[c]; k >= 0;
         k = scratchNext_[idx(k)], o = original->scratchNext_[idx(o)]) {
        const Place& mine = places_[idx(scratchCovering_[idx(k)])];
        const Place& theirs = original->places_[idx(original->scratchCovering_[idx(o)])];
        if (mine.start != theirs.start || mine.length != theirs.length || mine.vertical != theirs.vertical) return false;
    }
    return true;
}

// A ship part whose growth was found empty or applied here, with the same places covering
// it: the cells all of them share were ship and their common ring water then, cells once
// decided keep their values, so it grows nothing now.
bool QVNavSolver::grownAlready(int cell) const {
    const size_t c = idx(cell);
    if (c >= grownEpoch_.size() || grownEpoch_[c] != growthEpoch_) return false;
    if (scratchCount_[c] != grownCount_[c]) return false;
    const Place* known = grownPlaces_.data() + grownFrom_[c];
    for (int k = scratchHead_[c]; k >= 0; k = scratchNext_[idx(k)], ++known) {
        const Place& place = places_[idx(scratchCovering_[idx(k)])];
        if (place.start != known->start || place.length != known->length || place.vertical != known->vertical) {
            return false;
        }
    }
    return true;
}

void QVNavSolver::rememberGrown(int cell) {
    const size_t count = idx(puzzle_.cellCount()), c = idx(cell);
    if (grownEpoch_.size() != count) {
        grownEpoch_.assign(count, 0);
        grownFrom_.assign(count, 0);
        grownCount_.assign(count, 0);
        grownPlaces_.reserve(2 * count);  // room for the first few growths at once
    }
    if (grownPlaces_.size() > 16 * count) {  // forget all rather than grow without end
        ++growthEpoch_;
        grownPlaces_.clear();
    }
    grownEpoch_[c] = growthEpoch_;
    grownFrom_[c] = static_cast<int>(grownPlaces_.size());
    grownCount_[c] = scratchCount_[c];
    for (int k = scratchHead_[c]; k >= 0; k = scratchNext_[idx(k)]) grownPlaces_.push_back(places_[idx(scratchCovering_[idx(k)])]);
}

// An open cell that no place of any ship of the fleet covers is water.
bool QVNavSolver::unreachable(const Emit& emit) {
    computePlaces();
    const std::vector<char>& covered = markCoveredCells();
    bool any = false;
    const int count = puzzle_.cellCount();
    for (int cell = 0; cell < count; ++cell) {
        // Eight cells at a time while each is covered or decided: a byte of either is nonzero
        // (a step below decides only its own cell, so the cells ahead read as they are).
        if ((cell & 7) == 0 && cell + 8 <= count) {
            uint64_t coveredBytes = 0, stateBytes = 0;
            std::memcpy(&coveredBytes, covered.data() + cell, 8);
            std::memcpy(&stateBytes, cells_.data() + cell, 8);
            const uint64_t either = coveredBytes | stateBytes;
            if (((either - 0x0101010101010101ull) & ~either & 0x8080808080808080ull) == 0) {
                cell += 7;
                continue;
            }
        }
        if (covered[idx(cell)] || cells_[idx(cell)] != QVNavCellValue::Empty) continue;
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::Unreachable;
        addChange(step, cell / puzzle_.cols, cell % puzzle_.cols, QVNavCellValue::Water);
        if (step.changes.empty()) continue;
        step.reasonLines.push_back({false, cell / puzzle_.cols});
        step.reasonLines.push_back({true, cell % puzzle_.cols});
        any = true;
        if (!emit(std::move(step))) return true;
    }
    return any;
}

// When a length has exactly as many places left as the fleet has ships of it, every one of
// those places holds one.
bool QVNavSolver::fleetFit(const Emit& emit) {
    computePlaces();
    bool any = false;
    // The places as they are now: the steps below change the states (copied when needed).
    const std::vector<Place>& places = fleetFitPlaces_;
    bool copied = false;
    for (int length : lengths_) {
        const int need = lengthCount_[idx(length)];
        if (placesPerLength_[idx(length)] != need) continue;
        if (!copied) fleetFitPlaces_.assign(places_.begin(), places_.end());
        copied = true;
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::FleetFit;
        step.shipLength = length;
        step.count = need;
        const int cols = puzzle_.cols;
        for (const Place& place : places) {
            if (place.length != length) continue;
            const auto [r0, c0, r1, c1] = boxOf(place);
            for (int r = r0 - 1; r <= r1 + 1; ++r) {
                for (int c = c0 - 1; c <= c1 + 1; ++c) {
                    const bool inside = r >= r0 && r <= r1 && c >= c0 && c <= c1;
                    if (inside) step.reasonCells.push_back(r * cols + c);
                    addChange(step, r, c, inside ? QVNavCellValue::Ship : QVNavCellValue::Water);
                }
            }
        }
        if (step.changes.empty()) continue;
        any = true;
        if (!emit(std::move(step))) return true;
    }
    return any;
}
