#pragma once
// What the solver's source files share: the names of cells
// and lines in the solver's words, and the small steps of every technique (inline, so that
// the techniques in their own files call them as cheaply as in one).
#include <cstdio>
#include <string>

#include "navora/solver/QVNavSolver.h"

namespace qvnav_solver {

inline std::string cellName(int cell, int cols) {
    char text[48];
    std::snprintf(text, sizeof text, "row %d, column %d", cell / cols + 1, cell % cols + 1);
    return text;
}

inline std::string lineName(const QVNavSolverLine& line) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %d", line.isColumn ? "column" : "row", line.index + 1);
    return text;
}

}  // namespace qvnav_solver

// A cell's new state, logged (set), and its lines' counts (write; a restart of a trial copy
// writes without logging).
inline void QVNavSolver::set(int cell, QVNavCellValue value) {
    if (cells_[qvnav::idx(cell)] == value) return;
    write(cell, value);
    ++changeCounter_;
    changeLog_.push_back(cell);
}

inline void QVNavSolver::write(int cell, QVNavCellValue value) {
    QVNavCellValue& slot = cells_[qvnav::idx(cell)];
    if (slot == value) return;
    const size_t r = qvnav::idx(cell / puzzle_.cols), c = qvnav::idx(cell % puzzle_.cols);
    rowRunsStale_[r] = colRunsStale_[c] = 1;
    if (slot == QVNavCellValue::Empty) {
        --rowUnknown_[r];
        --colUnknown_[c];
        --unknownTotal_;
    } else if (slot == QVNavCellValue::Ship) {
        --rowShips_[r];
        --colShips_[c];
    }
    if (value == QVNavCellValue::Empty) {
        ++rowUnknown_[r];
        ++colUnknown_[c];
        ++unknownTotal_;
    } else if (value == QVNavCellValue::Ship) {
        ++rowShips_[r];
        ++colShips_[c];
    }
    slot = value;
}

// The cells a tier-1 technique has to look at: all of them the first time (and whenever the
// caller wants a full search), else only those changed since it last looked. The range is
// read by index (cellToLookAt): the steps applied while it is walked add to the log.
inline QVNavSolver::LookRange QVNavSolver::cellsToLookAt(int slot) {
    const size_t from = cursor_[slot];
    cursor_[slot] = changeLog_.size();
    if (!incremental_ || !scanned_[slot]) {
        if (incremental_) scanned_[slot] = true;
        return {true, 0, qvnav::idx(puzzle_.cellCount())};
    }
    return {false, from, changeLog_.size()};
}

// The step a technique fills in: emptied, with the room of the steps before (a step that is
// kept is moved away by whoever keeps it).
inline QVNavSolverStep& QVNavSolver::freshStep() {
    QVNavSolverStep& step = stepSpace_;
    step.technique = QVNavTechnique::GivenPartShape;
    step.changes.clear();
    step.reasonCells.clear();
    step.reasonLines.clear();
    step.shipLength = step.count = 0;
    step.trialValue = QVNavCellValue::Empty;
    step.refutedBy = QVNavTechnique::GivenPartShape;
    step.contradiction.clear();
    return step;
}

// Only cells still open take a change; a decided cell with the other value means the states
// contradict each other.
inline bool QVNavSolver::isOpenFor(int row, int col, QVNavCellValue value, int* cell) {
    if (!onBoard(row, col)) {
        if (value == QVNavCellValue::Ship) conflict_ = true;
        return false;
    }
    *cell = row * puzzle_.cols + col;
    const QVNavCellValue current = cells_[qvnav::idx(*cell)];
    if (current == value) return false;
    if (current != QVNavCellValue::Empty) {
        conflict_ = true;
        return false;
    }
    return true;
}

// A change for a step, once per cell.
inline bool QVNavSolver::addChange(QVNavSolverStep& step, int row, int col, QVNavCellValue value) {
    int cell = 0;
    if (!isOpenFor(row, col, value, &cell)) return false;
    for (const QVNavSolverChange& change : step.changes) {
        if (change.cell == cell) {
            if (change.value != value) conflict_ = true;
            return false;
        }
    }
    step.changes.push_back({cell, value});
    return true;
}

// The same for a cell written at once (directWrites_): the techniques that use it never add
// one cell twice to a step.
inline bool QVNavSolver::writeChange(int row, int col, QVNavCellValue value) {
    int cell = 0;
    if (!isOpenFor(row, col, value, &cell)) return false;
    set(cell, value);
    return true;
}
