#pragma once
// What the solver's source files share: the shapes of given ship parts and the names of
// cells and lines in the solver's words.
#include <cstdio>
#include <string>

#include "navora/QVNavSolver.h"

namespace qvnav_solver {

// The shapes of given ship parts, with the values of the board's ShipSegments (the hint,
// which sees both, checks that they agree).
enum GivenShape : int {
    kShapeNone = 0,
    kShapeSingle = 1,
    kShapeMiddle = 2,
    kShapeUp = 3,
    kShapeDown = 4,
    kShapeLeft = 5,
    kShapeRight = 6,
};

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
