// The trial (tier 4): assume a value for an open cell in a copy of the states, follow the
// deductions of tiers 1 and 2 there, and when that breaks a rule the cell has the other
// value. The copy is made once per search and restarted for every assumption.
#include <algorithm>
#include <string>

#include "navora/solver/QVNavSolver.h"
#include "navora/solver/QVNavSolverShapes.h"

using qvnav::idx;

// Beside a ship part first, from where the last trial succeeded on: the cells before it have
// just failed.
size_t QVNavSolver::trialOrder(std::vector<int>& order) {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    std::vector<int>& later = trialLater_;
    order.clear();
    later.clear();
    const QVNavCellValue* cells = cells_.data();
    auto isShipAt = [&](int cell) { return cells[cell] == QVNavCellValue::Ship; };
    // From trialFrom_ to the end, then from the start to trialFrom_, row and column kept along.
    const int count = puzzle_.cellCount();
    const int from = trialFrom_ >= 0 && trialFrom_ < count ? trialFrom_ : 0;
    for (int part = 0; part < 2; ++part) {
        const int first = part == 0 ? from : 0, end = part == 0 ? count : from;
        int r = first / cols, c = first % cols;
        for (int cell = first; cell < end; ++cell) {
            if (cells[cell] == QVNavCellValue::Empty) {
                const bool besideShip = (r > 0 && isShipAt(cell - cols)) || (r + 1 < rows && isShipAt(cell + cols)) ||
                                        (c > 0 && isShipAt(cell - 1)) || (c + 1 < cols && isShipAt(cell + 1));
                (besideShip ? order : later).push_back(cell);
            }
            if (++c == cols) {
                c = 0;
                ++r;
            }
        }
    }
    const size_t besideShips = order.size();
    order.insert(order.end(), later.begin(), later.end());
    return besideShips;
}

bool QVNavSolver::refutes(QVNavSolver& attempt, int cell, QVNavCellValue assumed, int innerTier, bool startIsSound,
                          QVNavSolverStep& step) {
    const bool withFleet = innerTier >= 2;
    attempt.restartTrialFrom(*this, startIsSound);
    attempt.set(cell, assumed);
    int grade = 0;
    QVNavTechnique brokenBy = QVNavTechnique::Trial;
    std::vector<int> brokenCells;
    std::vector<QVNavSolverLine> brokenLines;
    const bool consistent = attempt.propagate(innerTier, &grade, nullptr);
    std::string why = attempt.contradictionIn(withFleet, &brokenBy, &brokenCells, &brokenLines);
    if (why.empty()) {
        if (consistent) {
            if (!withFleet && startIsSound && trialsAfterLowerTiers_) rememberQuietTrial(cell, assumed, attempt.changeLog_.data(), attempt.changeLog_.size());
            return false;
        }
        why = "the deductions that follow would contradict each other";
    }
    QVNavSolverStep refuting;
    refuting.technique = QVNavTechnique::Trial;
    const int cols = puzzle_.cols;
    addChange(refuting, cell / cols, cell % cols, assumed == QVNavCellValue::Ship ? QVNavCellValue::Water : QVNavCellValue::Ship);
    if (refuting.changes.empty()) return false;
    refuting.trialValue = assumed;
    refuting.refutedBy = brokenBy;
    refuting.contradiction = std::move(why);
    refuting.reasonCells = std::move(brokenCells);
    refuting.reasonLines = std::move(brokenLines);
    step = std::move(refuting);
    return true;
}

// First the quick look at every open cell (tier 1 and the plain rules), then the fleet as well
// (tiers 1 and 2 and the fleet's counts) for the cells beside ship parts, where a ship would
// grow: most assumptions break at once or not at all, and the fleet's places are costly to
// follow. The assumptions known to break nothing are passed over, which changes no trial
// found: those remembered quiet from the search before, water that starts nothing, quick ones
// whose walk ends quiet, and those a quiet one of this search implies.
bool QVNavSolver::trial(const Emit& emit) {
    if (depth_ > 0) return false;
    std::vector<int>& order = trialOrder_;
    const size_t besideShips = trialOrder(order);
    // (every assumption restarts the copy from these states)
    if (!trialCopy_) trialCopy_.reset(new QVNavSolver(*this, TrialCopy{}));
    QVNavSolver& attempt = *trialCopy_;
    const bool startIsSound = localRulesHold();
    const bool reuseQuiet = startIsSound && trialsAfterLowerTiers_ && !conflict_;
    forgetDisturbedQuietTrials(reuseQuiet);
    const bool passOverIdleWater = startIsSound && !conflict_ && tierOneCaughtUp();
    // The quick trials that a quiet one implies in these states (see impliedQuiet_).
    const size_t entries = idx(puzzle_.cellCount()) * 2;
    if (impliedQuiet_.size() != entries || ++impliedSearch_ == 0) {
        impliedQuiet_.assign(entries, 0);
        impliedFleetQuiet_.assign(entries, 0);
        impliedSearch_ = 1;
    }
    QVNavSolverStep step;
    for (int innerTier = 1; innerTier <= 2; ++innerTier) {
        if (innerTier == 2) order.resize(besideShips);
        for (int cell : order) {
            for (QVNavCellValue assumed : {QVNavCellValue::Ship, QVNavCellValue::Water}) {
                const size_t entry = idx(cell * 2 + (assumed == QVNavCellValue::Ship ? 1 : 0));
                if (innerTier == 1 && passOverIdleWater && impliedQuiet_[entry] == impliedSearch_) continue;
                if (innerTier == 2 && passOverIdleWater && impliedFleetQuiet_[entry] == impliedSearch_) continue;
                if (innerTier == 1 && reuseQuiet && isQuietTrial(cell, assumed)) continue;
                if (innerTier == 1 && assumed == QVNavCellValue::Water && passOverIdleWater && waterStartsNothing(cell)) {
                    continue;
                }
                if (innerTier == 1 && passOverIdleWater && quickTrialBreaksNothing(cell, assumed)) {
                    if (trialsAfterLowerTiers_) rememberQuietTrial(cell, assumed, quickDecided_.data(), quickDecidedCount_);
                    // Each cell it decided, with the value it took, is an assumption inside its
                    // end: the walk from it stays inside that end (every rule it applies holds
                    // there), away from given parts, so it breaks nothing either.
                    for (size_t i = 0; i < quickDecidedCount_; ++i) {
                        const bool ship = quickDecidedValue_[i] == QVNavCellValue::Ship;
                        impliedQuiet_[idx(quickDecided_[i] * 2 + (ship ? 1 : 0))] = impliedSearch_;
                    }
                    continue;
                }
                if (!refutes(attempt, cell, assumed, innerTier, startIsSound, step)) {
                    // The same for the fleet: the rules of tiers 1 and 2 decide only what
                    // fewer places force, so from a cell the copy decided, with its value
                    // there, they stay inside its end, which broke nothing. (Not beside a given
                    // middle part: which way it runs is read from what is known when it is
                    // looked at, which another order may see differently.)
                    if (innerTier == 2 && passOverIdleWater && !besideGivenMiddle(attempt.changeLog_)) {
                        for (int decided : attempt.changeLog_) {
                            const bool ship = attempt.cells_[idx(decided)] == QVNavCellValue::Ship;
                            impliedFleetQuiet_[idx(decided * 2 + (ship ? 1 : 0))] = impliedSearch_;
                        }
                    }
                    continue;
                }
                trialFrom_ = cell;
                emit(std::move(step));
                return true;
            }
        }
    }
    return false;
}

bool QVNavSolver::besideGivenMiddle(const std::vector<int>& cells) const {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    for (int cell : cells) {
        if (!(*givenPartNear_)[idx(cell)]) continue;
        const int r = cell / cols, c = cell % cols;
        const int around[5][2] = {{r, c}, {r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& rc : around) {
            if (rc[0] < 0 || rc[1] < 0 || rc[0] >= rows || rc[1] >= cols) continue;
            if (puzzle_.givenShapes[idx(rc[0] * cols + rc[1])] == ShipSegmentMiddle) return true;
        }
    }
    return false;
}

bool QVNavSolver::deeperTrial(QVNavSolverStep* out) {
    if (conflict_ || unknownTotal_ == 0 || depth_ > 0) return false;
    if (!findContradiction().empty()) return false;
    incremental_ = false;
    directWrites_ = false;
    trialsAfterLowerTiers_ = false;
    std::vector<int>& order = trialOrder_;
    trialOrder(order);
    if (!trialCopy_) trialCopy_.reset(new QVNavSolver(*this, TrialCopy{}));
    QVNavSolver& attempt = *trialCopy_;
    const bool startIsSound = localRulesHold();
    QVNavSolverStep step;
    // A hint must come within a frame: on a large board that nothing decides (several
    // solutions, or far beyond the tiers) every assumption would be followed to its end, a
    // quarter of a second on a 30 x 30. The search gives up after a bounded number of them
    // (about 11 ms there); the cells beside ship parts come first, where refutations are.
    int assumptionsLeft = kDeeperTrialAssumptions;
    for (int cell : order) {
        for (QVNavCellValue assumed : {QVNavCellValue::Ship, QVNavCellValue::Water}) {
            if (assumptionsLeft-- == 0) return false;
            if (!refutes(attempt, cell, assumed, 3, startIsSound, step)) continue;
            *out = std::move(step);
            return true;
        }
    }
    return false;
}

// The trial copy starts with the tier-1 techniques looking only at what it changes: each of
// them has seen every change of these states.
bool QVNavSolver::tierOneCaughtUp() const {
    for (int slot = 0; slot < 4; ++slot) {
        if (!scanned_[slot] || cursor_[slot] != changeLog_.size()) return false;
    }
    return true;
}

// Water assumed at a cell with no given part there or beside, in a row and a column that
// have fewer ship parts than their numbers and more open cells besides it than they still
// need, can be passed over: it is a trial that breaks nothing, so which trial is refuted does
// not change. In the copy the tier-1 techniques look only at that cell and its lines: no
// given part sees it, it is no ship part with corners, neither line is full nor needs every
// open cell left, so nothing follows; the checks (of a sound start) look at those two lines,
// which keep room for their numbers and are not over them, and at no ship part.
bool QVNavSolver::waterStartsNothing(int cell) const {
    if ((*givenPartNear_)[idx(cell)]) return false;
    const size_t r = idx(cell / puzzle_.cols), c = idx(cell % puzzle_.cols);
    const int rowHint = puzzle_.rowHints[r], colHint = puzzle_.colHints[c];
    return rowShips_[r] < rowHint && rowShips_[r] + rowUnknown_[r] - 1 > rowHint && colShips_[c] < colHint &&
           colShips_[c] + colUnknown_[c] - 1 > colHint;
}

void QVNavSolver::rememberQuietTrial(int cell, QVNavCellValue assumed, const int* decided, size_t count) {
    const size_t entry = idx(cell * 2 + (assumed == QVNavCellValue::Ship ? 1 : 0));
    if (quietTrial_[entry]) quietCellsLive_ -= idx(quietCount_[entry]);
    quietTrial_[entry] = 1;
    // The assumed cell and what followed.
    quietFrom_[entry] = static_cast<int>(quietCells_.size());
    quietCount_[entry] = static_cast<int>(count);
    quietCells_.insert(quietCells_.end(), decided, decided + count);
    quietCellsLive_ += count;
}

// The quick trial without its copy, for the assumptions that break nothing, which are most of
// them: in these states (sound, every change seen by the tier-1 techniques) the copy's
// techniques and checks look only at what the assumption starts, and away from given parts
// that is the ship corners, the full lines and the lines that need every open cell. Their
// cells are written here, in the solver's own states, and taken back at the end.
//
// Where the copy's propagation breaks nothing, it ends in the one set of cells these rules
// reach from the assumption, whatever the order: each rule it applies holds in that end too
// (a ship part's corners are water there, a line at its number has no other ship part, one
// that needs all its open cells has them as ship parts), so nothing it writes differs, and a
// state inside a sound end is sound itself. So when this walk reaches its end with no conflict
// and no broken rule (no line over its number or short of room, no ship that bends; corners
// that touch are a conflict of the ship corners), the copy would find nothing either. A walk
// that meets a given part's cell or its side, a conflict or a broken rule answers false, and
// the trial is followed in the copy, which finds the contradiction as it always did.
// The cells decided are left in quickDecided_ (quickDecidedCount_ of them, the assumed cell
// first), the values they took in quickDecidedValue_.
bool QVNavSolver::quickTrialBreaksNothing(int cell, QVNavCellValue assumed) {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    const char* nearGiven = givenPartNear_->data();
    QVNavCellValue* cells = cells_.data();
    int* rowShips = rowShips_.data();
    int* colShips = colShips_.data();
    int* rowUnknown = rowUnknown_.data();
    int* colUnknown = colUnknown_.data();
    const int* rowHints = puzzle_.rowHints.data();
    const int* colHints = puzzle_.colHints.data();
    // Each cell is decided once and each line is queued once at a time: room for all.
    const size_t count = idx(puzzle_.cellCount());
    if (quickDecided_.size() != count) {
        quickDecided_.assign(count, 0);
        quickDecidedValue_.assign(count, QVNavCellValue::Empty);
        quickDecidedAt_.assign(count, 0);
        quickShips_.assign(2 * count, 0);
        quickLines_.assign(idx(rows + cols), 0);
        quickLineQueued_.assign(idx(rows + cols), 0);
    }
    int* decided = quickDecided_.data();
    int* decidedAt = quickDecidedAt_.data();  // their rows and columns, row + (column << 16)
    int* newShips = quickShips_.data();  // ship parts whose corners are still to be written: row, column
    int* lines = quickLines_.data();     // rows, then rows + columns, still to be looked at
    char* isQueued = quickLineQueued_.data();
    int decidedCount = 0, newShipCount = 0, lineCount = 0;
    // Decides the open cell (r, c); false where a given part would see it.
    auto decide = [&](int r, int c, QVNavCellValue value) __attribute__((always_inline)) {
        const int at = r * cols + c;
        if (nearGiven[at]) return false;
        cells[at] = value;
        --rowUnknown[r];
        --colUnknown[c];
        if (value == QVNavCellValue::Ship) {
            ++rowShips[r];
            ++colShips[c];
            newShips[newShipCount++] = r;
            newShips[newShipCount++] = c;
        }
        decidedAt[decidedCount] = r + (c << 16);
        decided[decidedCount++] = at;
        if (!isQueued[r]) {
            isQueued[r] = 1;
            lines[lineCount++] = r;
        }
        if (!isQueued[rows + c]) {
            isQueued[rows + c] = 1;
            lines[lineCount++] = rows + c;
        }
        return true;
    };
    bool quiet = decide(cell / cols, cell % cols, assumed);
    while (quiet && (newShipCount > 0 || lineCount > 0)) {
        if (newShipCount > 0) {
            const int c = newShips[--newShipCount];
            const int r = newShips[--newShipCount];
            for (int nr = r - 1; nr <= r + 1 && quiet; nr += 2) {
                if (nr < 0 || nr >= rows) continue;
                for (int nc = c - 1; nc <= c + 1 && quiet; nc += 2) {
                    if (nc < 0 || nc >= cols) continue;
                    const QVNavCellValue value = cells[nr * cols + nc];
                    if (value == QVNavCellValue::Ship) quiet = false;  // corners that touch
                    else if (value == QVNavCellValue::Empty) quiet = decide(nr, nc, QVNavCellValue::Water);
                }
            }
            continue;
        }
        const int line = lines[--lineCount];
        isQueued[line] = 0;
        const bool isColumn = line >= rows;
        const int index = isColumn ? line - rows : line;
        const int ships = isColumn ? colShips[index] : rowShips[index];
        const int unknown = isColumn ? colUnknown[index] : rowUnknown[index];
        const int hint = isColumn ? colHints[index] : rowHints[index];
        if (ships > hint || ships + unknown < hint) {
            quiet = false;
        } else if (unknown > 0 && (ships == hint || ships + unknown == hint)) {
            const QVNavCellValue value = ships == hint ? QVNavCellValue::Water : QVNavCellValue::Ship;
            if (isColumn) {
                for (int r = 0; r < rows && quiet; ++r) {
                    if (cells[r * cols + index] == QVNavCellValue::Empty) quiet = decide(r, index, value);
                }
            } else {
                for (int c = 0; c < cols && quiet; ++c) {
                    if (cells[index * cols + c] == QVNavCellValue::Empty) quiet = decide(index, c, value);
                }
            }
        }
    }
    // No ship bends: a bend is a ship part with ship parts beside it across and along, two
    // ship parts diagonal to each other. The start has none (it is sound), and a walk that
    // ends quiet has looked at the corners of every new ship part and found no ship part
    // there, so there is no bend to look for.
    // The states as they were (the values taken kept in quickDecidedValue_).
    for (int i = 0; i < decidedCount; ++i) {
        const int at = decided[i];
        quickDecidedValue_[idx(i)] = cells[at];
        const int r = decidedAt[i] & 0xffff, c = decidedAt[i] >> 16;
        if (cells[at] == QVNavCellValue::Ship) {
            --rowShips[r];
            --colShips[c];
        }
        ++rowUnknown[r];
        ++colUnknown[c];
        cells[at] = QVNavCellValue::Empty;
    }
    for (int i = 0; i < lineCount; ++i) isQueued[lines[i]] = 0;
    quickDecidedCount_ = idx(decidedCount);
    return quiet;
}

void QVNavSolver::compactQuietCells() {
    std::vector<int>& kept = quietCellsSpare_;
    kept.clear();
    for (size_t entry = 0; entry < quietTrial_.size(); ++entry) {
        if (!quietTrial_[entry]) continue;
        const size_t from = idx(quietFrom_[entry]);
        quietFrom_[entry] = static_cast<int>(kept.size());
        kept.insert(kept.end(), quietCells_.begin() + static_cast<std::ptrdiff_t>(from),
                    quietCells_.begin() + static_cast<std::ptrdiff_t>(from + idx(quietCount_[entry])));
    }
    quietCells_.swap(kept);
    quietCellsLive_ = quietCells_.size();
}

// The cells decided since the last look mark their rows, their columns and the cells within
// two of them; a quiet trial that decided a marked cell or one in a marked line is forgotten.
void QVNavSolver::forgetDisturbedQuietTrials(bool keepUndisturbed) {
    const int rows = puzzle_.rows, cols = puzzle_.cols, count = puzzle_.cellCount();
    const size_t entries = idx(count) * 2;
    const bool sameMode = quietTrialsIncremental_ == incremental_;
    quietTrialsIncremental_ = incremental_;
    const size_t from = quietTrialsSeenAt_;
    quietTrialsSeenAt_ = changeLog_.size();
    if (quietTrial_.size() != entries || !keepUndisturbed || !sameMode) {
        quietTrial_.assign(entries, 0);
        quietFrom_.resize(entries);
        quietCount_.resize(entries);
        quietCells_.clear();
        quietCells_.reserve(4 * idx(count));  // room for the first few at once
        quietCellsLive_ = 0;
        return;
    }
    if (from == changeLog_.size()) return;
    std::vector<char>& near = decidedNear_;  // rows, then columns, then cells
    near.assign(idx(rows + cols + count), 0);
    for (size_t i = from; i < changeLog_.size(); ++i) {
        const int r = changeLog_[i] / cols, c = changeLog_[i] % cols;
        near[idx(r)] = near[idx(rows + c)] = 1;
        for (int nr = std::max(0, r - 2); nr <= std::min(rows - 1, r + 2); ++nr) {
            for (int nc = std::max(0, c - 2); nc <= std::min(cols - 1, c + 2); ++nc) {
                near[idx(rows + cols + nr * cols + nc)] = 1;
            }
        }
    }
    for (size_t entry = 0; entry < entries; ++entry) {
        if (!quietTrial_[entry]) continue;
        const int* cells = quietCells_.data() + quietFrom_[entry];
        for (int k = 0; k < quietCount_[entry]; ++k) {
            const int r = cells[k] / cols, c = cells[k] % cols;
            if (near[idx(r)] || near[idx(rows + c)] ||
                near[idx(rows + cols + cells[k])]) {
                quietTrial_[entry] = 0;
                quietCellsLive_ -= idx(quietCount_[entry]);
                break;
            }
        }
    }
    if (quietCells_.size() > 2 * quietCellsLive_ + 1024) compactQuietCells();
}
