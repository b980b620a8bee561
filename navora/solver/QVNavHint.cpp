#include "navora/solver/QVNavHint.h"

#include <cctype>
#include <cstdio>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "navora/model/QVNavModelBoard.h"

using qvnav::idx;

namespace {

std::string cellName(int cell, int cols) {
    char text[48];
    std::snprintf(text, sizeof text, "row %d, column %d", cell / cols + 1, cell % cols + 1);
    return text;
}

std::string lineName(const QVNavSolverLine& line) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %d", line.isColumn ? "column" : "row", line.index + 1);
    return text;
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// "row 1, column 2; row 3, column 4 and row 5, column 6": every cell, so a player can find each.
std::string cellList(const std::vector<int>& cells, int cols) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += i + 1 == cells.size() ? " and " : "; ";
        text += cellName(cells[i], cols);
    }
    return text;
}

std::vector<int> changedCells(const QVNavSolverStep& step, QVNavCellValue value) {
    std::vector<int> cells;
    for (const QVNavSolverChange& change : step.changes) {
        if (change.value == value) cells.push_back(change.cell);
    }
    return cells;
}

// "A is a ship part; B and C are water."
std::string outcome(const QVNavSolverStep& step, int cols) {
    const std::vector<int> ships = changedCells(step, QVNavCellValue::Ship), water = changedCells(step, QVNavCellValue::Water);
    std::string text;
    if (!ships.empty()) text += cellList(ships, cols) + (ships.size() == 1 ? " is a ship part" : " are ship parts");
    if (!water.empty()) {
        if (!text.empty()) text += "; ";
        text += cellList(water, cols) + (water.size() == 1 ? " is water" : " are water");
    }
    return text + ".";
}

const char* partsWord(int count) { return count == 1 ? "ship part" : "ship parts"; }

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
            out += escaped;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

// The reasons of the steps whose words end with the cells they decide.
std::string givenPartReason(const QVNavSolverStep& step, const std::string& reasonCell) {
    // By ShipSegments value.
    static const char* const kShapes[] = {"a ship part", "a one-cell ship", "the middle of a ship",
                                          "the upper end of a ship", "the lower end of a ship",
                                          "the left end of a ship", "the right end of a ship"};
    const char* shape = kShapes[qvnav::shipSegmentOf(step.count)];
    return "The given part at " + reasonCell + " is " + shape;
}

std::string lineFullReason(const QVNavSolverStep& step, const std::string& reasonLine) {
    char text[320];
    if (step.count == 0) {
        std::snprintf(text, sizeof text, "The number of %s is 0, so it is all water", reasonLine.c_str());
    } else {
        std::snprintf(text, sizeof text, "%s already has its %d %s, so the rest of it is water",
                      capitalised(reasonLine).c_str(), step.count, partsWord(step.count));
    }
    return text;
}

std::string shipGrowthReason(const QVNavSolverStep& step, const std::string& reasonCell) {
    const std::string ship = step.shipLength > 0 ? "a ship of length " + std::to_string(step.shipLength) : "a ship";
    char text[320];
    if (step.count == 1) {
        std::snprintf(text, sizeof text, "The ship part at %s belongs to %s that fits in one place only",
                      reasonCell.c_str(), ship.c_str());
    } else {
        std::snprintf(text, sizeof text,
                      "The ship part at %s belongs to %s that fits in %d places, and all of them agree here",
                      reasonCell.c_str(), ship.c_str(), step.count);
    }
    return text;
}

std::string fleetFitReason(const QVNavSolverStep& step) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "The fleet has %d %s of length %d and exactly as many places are left for %s, so %s", step.count,
                  step.count == 1 ? "ship" : "ships", step.shipLength, step.count == 1 ? "it" : "them",
                  step.count == 1 ? "it is there" : "they are all there");
    return text;
}

// The reason of a step that is followed by the cells it decides; empty for the others.
std::string reasonOf(const QVNavSolverStep& step, int cols) {
    const std::string reasonLine = step.reasonLines.empty() ? std::string() : lineName(step.reasonLines.front());
    const std::string reasonCell = step.reasonCells.empty() ? std::string() : cellName(step.reasonCells.front(), cols);
    char text[320];
    switch (step.technique) {
        case QVNavTechnique::GivenPartShape: return givenPartReason(step, reasonCell);
        case QVNavTechnique::ShipCorners:
            return "Ships never touch, not even at a corner, so the corners of the ship part at " + reasonCell +
                   " are water";
        case QVNavTechnique::LineFull: return lineFullReason(step, reasonLine);
        case QVNavTechnique::LineNeedsAll:
            std::snprintf(text, sizeof text, "The number of %s is %d, and it has just enough open cells left to reach it",
                          reasonLine.c_str(), step.count);
            return text;
        case QVNavTechnique::ShipGrowth: return shipGrowthReason(step, reasonCell);
        case QVNavTechnique::FleetFit: return fleetFitReason(step);
        default: return {};
    }
}

// The steps whose words name their cells themselves.
std::string unreachableText(const QVNavSolverStep& step, int cols) {
    return "No ship of the fleet can lie across " + cellList(changedCells(step, QVNavCellValue::Water), cols) +
           " without breaking a rule or a number, so it is water.";
}

std::string neighbourLineShortText(const QVNavSolverStep& step, int cols) {
    const std::string reasonLine = step.reasonLines.empty() ? std::string() : lineName(step.reasonLines.front());
    const std::vector<int> water = changedCells(step, QVNavCellValue::Water);
    const std::string cell = !water.empty() ? cellName(water.front(), cols)
                             : step.reasonCells.empty() ? std::string()
                                                        : cellName(step.reasonCells.front(), cols);
    char text[320];
    std::snprintf(text, sizeof text,
                  "A ship part at %s would make its corners water; %s would then have too few open cells "
                  "for its number %d. So %s is water.",
                  cell.c_str(), reasonLine.c_str(), step.count, cell.c_str());
    return text;
}

std::string trialText(const QVNavSolverStep& step, int cols) {
    const std::string cell = step.changes.empty() ? std::string() : cellName(step.changes.front().cell, cols);
    return "Suppose " + cell + " were " + (step.trialValue == QVNavCellValue::Ship ? "a ship part" : "water") +
           ": following the rules from there, " + step.contradiction + ". So " + cell + " is " +
           (step.trialValue == QVNavCellValue::Ship ? "water." : "a ship part.");
}

// What the player knows for sure: the given cells and the placed cells that are right; the
// first placed cell that is wrong; whether every cell is placed.
struct PlayerView {
    std::vector<int> known;
    int wrong = -1;
    bool complete = true;
};

PlayerView whatThePlayerKnows(const std::vector<int>& solution, const std::vector<int>& current) {
    PlayerView view;
    view.known.assign(solution.size(), 0);
    for (size_t cell = 0; cell < solution.size(); ++cell) {
        const int placed = current[cell], truth = solution[cell];
        if (qvnav::isGiven(placed)) {
            view.known[cell] = placed;
        } else if (placed == QVNavCellValue::Water || placed == QVNavCellValue::Ship) {
            if (qvnav::isShip(placed) == qvnav::isShip(truth)) view.known[cell] = placed;
            else if (view.wrong < 0) view.wrong = static_cast<int>(cell);
        } else {
            view.complete = false;
        }
    }
    return view;
}

// The reasons of `step` that the player has not placed: the deductions before it decided
// them from the cells that are right, with the values they decided ("row 1, column 3 a ship
// part and row 2, column 4 water"). Empty when every reason is on the board.
std::string reasonsDecidedFirst(const QVNavSolverStep& step, const PlayerView& view,
                                const std::vector<QVNavCellValue>& decided, int cols) {
    std::vector<int> ships, water;
    for (int cell : step.reasonCells) {
        const size_t at = idx(cell);
        if (at >= decided.size() || view.known[at] != QVNavCellValue::Empty) continue;
        if (decided[at] == QVNavCellValue::Ship) ships.push_back(cell);
        if (decided[at] == QVNavCellValue::Water) water.push_back(cell);
    }
    std::string text;
    if (!ships.empty()) text += cellList(ships, cols) + (ships.size() == 1 ? " a ship part" : " ship parts");
    if (!water.empty()) text += (text.empty() ? "" : " and ") + cellList(water, cols) + " water";
    return text;
}

// Why a placed cell is wrong: the step that decides it from the cells that are right (deduced
// until the cell is decided), else the solution itself. When that step stands on cells the
// earlier deductions decided, the words say so: the player does not see them on the board.
QVNavHint wrongCellHint(const QVNavSolverPuzzle& puzzle, const PlayerView& view, int placed) {
    QVNavHint hint;
    hint.kind = QVNavHint::Kind::WrongCell;
    hint.wrongCell = view.wrong;
    hint.wrongValue = placed;
    bool explained = false;
    std::string decidedFirst;
    {
        QVNavSolver solver(puzzle, view.known);
        const QVNavSolveResult result = solver.solveUntilDecided(view.wrong, 4);
        for (const QVNavSolverStep& step : result.steps) {
            for (const QVNavSolverChange& change : step.changes) {
                if (change.cell != view.wrong) continue;
                hint.step = step;
                explained = true;
            }
            if (explained) break;
        }
        if (explained) decidedFirst = reasonsDecidedFirst(hint.step, view, result.cells, puzzle.cols);
    }
    hint.text = std::string("This ") + (hint.wrongValue == QVNavCellValue::Ship ? "ship part" : "water") + " at " +
                cellName(view.wrong, puzzle.cols) + " cannot be right because ";
    if (explained) {
        std::string reason = QVNavHint::describe(hint.step, puzzle.cols, false);
        if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
        if (!decidedFirst.empty())
            reason = "the cells that are right make " + decidedFirst + ", and then " + reason;
        hint.text += reason;
    } else {
        hint.text += std::string("the puzzle's only solution has ") + (hint.wrongValue == QVNavCellValue::Ship ? "water" : "a ship part") +
                     " there.";
    }
    return hint;
}

// No technique applies: one open cell of the solution, a ship part when one is left.
QVNavHint revealHint(const QVNavSolverPuzzle& puzzle, const std::vector<int>& solution, const PlayerView& view) {
    const int count = puzzle.cellCount();
    int reveal = -1;
    for (int cell = 0; cell < count && reveal < 0; ++cell) {
        if (view.known[qvnav::idx(cell)] == QVNavCellValue::Empty && qvnav::isShip(solution[qvnav::idx(cell)])) reveal = cell;
    }
    for (int cell = 0; cell < count && reveal < 0; ++cell) {
        if (view.known[qvnav::idx(cell)] == QVNavCellValue::Empty) reveal = cell;
    }
    QVNavHint hint;
    hint.kind = QVNavHint::Kind::Reveal;
    hint.wrongCell = reveal;
    hint.wrongValue = qvnav::toInt(qvnav::decided(solution[qvnav::idx(reveal)]));
    hint.step.changes.push_back({reveal, qvnav::decided(hint.wrongValue)});
    hint.text = "None of the techniques decides another cell here; the solution has " +
                std::string(hint.wrongValue == QVNavCellValue::Ship ? "a ship part" : "water") + " at " + cellName(reveal, puzzle.cols) +
                ".";
    return hint;
}

}  // namespace

QVNavBoardArrays QVNavBoardArrays::fromBoard(const QVNavModelBoard* board) {
    QVNavBoardArrays arrays;
    QVNavSolverPuzzle& puzzle = arrays.puzzle;
    puzzle.rows = board->getRowsCount();
    puzzle.cols = board->getColsCount();
    if (puzzle.rows <= 0 || puzzle.cols <= 0) {
        puzzle.rows = puzzle.cols = 0;
        return arrays;
    }
    const int count = puzzle.rows * puzzle.cols;
    arrays.solution.assign(qvnav::idx(count), qvnav::toInt(QVNavCellValue::GivenWater));
    arrays.current.assign(qvnav::idx(count), qvnav::toInt(QVNavCellValue::GivenWater));
    arrays.boardIndex.assign(qvnav::idx(count), -1);
    puzzle.givenShapes.assign(qvnav::idx(count), ShipSegmentNone);
    for (int r = 0; r < puzzle.rows; ++r) {
        puzzle.rowHints.push_back(board->getHintValueForRow(r));
        for (int c = 0; c < puzzle.cols; ++c) {
            const int index = board->getCellIndex(r, c);
            if (index < 0 || index >= board->getCellsCount()) continue;  // no cell: water
            const size_t at = idx(r * puzzle.cols + c);
            arrays.boardIndex[at] = index;
            arrays.solution[at] = board->getCellSolution(index);
            arrays.current[at] = board->getCellCurrent(index);
            if (arrays.solution[at] == QVNavCellValue::GivenShip) {
                auto* shape = dynamic_cast<eng::Integer*>(board->getGivenShipsParts()->objectForKey(index));
                puzzle.givenShapes[at] = shape ? shape->getValue() : ShipSegmentMiddle;
            }
        }
    }
    for (int c = 0; c < puzzle.cols; ++c) puzzle.colHints.push_back(board->getHintValueForCol(c));
    for (const auto& ship : *board->getShipsSolution()) {
        if (auto* cells = dynamic_cast<QVGenModelIntSet*>(ship.get())) puzzle.fleet.push_back(cells->count());
    }
    return arrays;
}

const char* QVNavHint::kindName(Kind kind) {
    switch (kind) {
        case Kind::Solved: return "solved";
        case Kind::WrongCell: return "wrong-cell";
        case Kind::Deduction: return "deduction";
        case Kind::Reveal: return "reveal";
    }
    return "";
}

std::string QVNavHint::describe(const QVNavSolverStep& step, int cols, bool listCells) {
    switch (step.technique) {
        case QVNavTechnique::Unreachable: return unreachableText(step, cols);
        case QVNavTechnique::NeighbourLineShort: return neighbourLineShortText(step, cols);
        case QVNavTechnique::Trial: return trialText(step, cols);
        default: break;
    }
    const std::string reason = reasonOf(step, cols);
    if (reason.empty()) return {};
    // "reason: the cells it decides", or the reason alone.
    return listCells ? reason + ": " + outcome(step, cols) : reason + ".";
}

QVNavHint QVNavHint::find(const QVNavSolverPuzzle& puzzle, const std::vector<int>& solution,
                          const std::vector<int>& current) {
    // The solver trusts the sizes and numbers it is given: an ill-formed puzzle never reaches it.
    const int count = puzzle.cellCount();
    if (!puzzle.isWellFormed() || solution.size() != idx(count) ||
        current.size() != idx(count)) {
        QVNavHint none;
        none.text = "There is no board to give a hint for.";
        return none;
    }
    const PlayerView view = whatThePlayerKnows(solution, current);
    if (view.wrong >= 0) return wrongCellHint(puzzle, view, current[idx(view.wrong)]);
    QVNavHint hint;
    if (view.complete) {
        hint.kind = Kind::Solved;
        hint.text = "The puzzle is solved.";
        return hint;
    }
    QVNavSolver solver(puzzle, view.known);
    // The next deduction; where no technique applies, a deeper trial before a reveal.
    if (solver.nextStep(&hint.step, 4) || solver.deeperTrial(&hint.step)) {
        hint.kind = Kind::Deduction;
        hint.text = describe(hint.step, puzzle.cols);
        return hint;
    }
    return revealHint(puzzle, solution, view);
}

QVNavHint QVNavHint::forBoard(const QVNavModelBoard* board) {
    const QVNavBoardArrays arrays = QVNavBoardArrays::fromBoard(board);
    return find(arrays.puzzle, arrays.solution, arrays.current);
}

std::string QVNavHint::jsonForBoard(const QVNavModelBoard* board) {
    const QVNavBoardArrays arrays = QVNavBoardArrays::fromBoard(board);
    return find(arrays.puzzle, arrays.solution, arrays.current).toJson(arrays.puzzle.rows, arrays.puzzle.cols,
                                                                       arrays.boardIndex);
}

std::string QVNavHint::toJson(int rows, int cols, const std::vector<int>& boardIndex) const {
    (void)rows;
    auto indexOf = [&](int cell) {
        return cell >= 0 && idx(cell) < boardIndex.size() ? boardIndex[idx(cell)] : cell;
    };
    auto cellJson = [&](int cell) {
        char text[96];
        std::snprintf(text, sizeof text, "{\"row\": %d, \"col\": %d, \"index\": %d", cell / cols, cell % cols,
                      indexOf(cell));
        return std::string(text);
    };
    std::string out = "{\"kind\": " + jsonString(kindName(kind));
    const bool hasStep = kind == Kind::Deduction || (kind == Kind::WrongCell && !step.changes.empty());
    if (hasStep) {
        out += ", \"technique\": " + jsonString(QVNavTechniqueName(step.technique));
        out += ", \"tier\": " + std::to_string(QVNavTechniqueTier(step.technique));
    }
    if (kind == Kind::WrongCell || kind == Kind::Reveal) {
        out += ", \"cell\": " + cellJson(wrongCell) + "}, \"value\": " + std::to_string(wrongValue);
    }
    out += ", \"text\": " + jsonString(text);
    out += ", \"changes\": [";
    if (kind == Kind::Deduction || kind == Kind::Reveal) {
        for (size_t i = 0; i < step.changes.size(); ++i) {
            out += (i ? ", " : "") + cellJson(step.changes[i].cell) + ", \"value\": " +
                   std::to_string(qvnav::toInt(step.changes[i].value)) + "}";
        }
    }
    out += "], \"reasonCells\": [";
    if (hasStep) {
        for (size_t i = 0; i < step.reasonCells.size(); ++i) out += (i ? ", " : "") + cellJson(step.reasonCells[i]) + "}";
    }
    out += "], \"reasonLines\": [";
    if (hasStep) {
        for (size_t i = 0; i < step.reasonLines.size(); ++i) {
            out += std::string(i ? ", " : "") + "{\"kind\": \"" + (step.reasonLines[i].isColumn ? "column" : "row") +
                   "\", \"index\": " + std::to_string(step.reasonLines[i].index) + "}";
        }
    }
    return out + "]}\n";
}
