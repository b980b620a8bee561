#include "navora/solver/QVNavHint.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/platform/TextCodec.h"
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

// The reasons of the steps whose words end with the cells they decide.
std::string givenPartReason(const QVNavSolverStep& step, const std::string& reasonCell, int cols) {
    static const char* const kShapes[] = {"a ship part", "a one-cell ship", "the middle of a ship",
                                          "the upper end of a ship", "the lower end of a ship",
                                          "the left end of a ship", "the right end of a ship"};
    const char* shape = step.count >= 0 && step.count <= 6 ? kShapes[step.count] : kShapes[0];
    std::string text = "The given part at " + reasonCell + " is " + shape;
    if (step.count != ShipSegmentMiddle || step.reasonCells.empty()) return text;
    // Which way a middle part runs, and the cell beside it that shows it.
    const int part = step.reasonCells.front();
    bool across = false;
    for (const QVNavSolverChange& change : step.changes) {
        // Across a row: ship parts left and right of it, water above and below.
        const bool inRow = change.cell / cols == part / cols;
        if ((change.value == QVNavCellValue::Ship) == inRow) across = true;
    }
    const std::string line = across ? "row " + std::to_string(part / cols + 1) : "column " + std::to_string(part % cols + 1);
    if (step.reasonCells.size() < 2) return text + " at the edge of the board, so the ship lies along " + line;
    const int beside = step.reasonCells[1];
    const bool besideInLine = across ? beside / cols == part / cols : beside % cols == part % cols;
    return text + ", and " + cellName(beside, cols) + (besideInLine ? " is a ship part" : " is water") +
           ", so the ship lies along " + line;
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

// "row 2, columns 3 to 5", "column 4, rows 1 to 2", or one cell.
std::string placeName(const int* cells, int length, int cols) {
    if (length <= 1) return cellName(cells[0], cols);
    const int first = cells[0], last = cells[length - 1];
    char text[64];
    if (first / cols == last / cols) {
        std::snprintf(text, sizeof text, "row %d, columns %d to %d", first / cols + 1, first % cols + 1, last % cols + 1);
    } else {
        std::snprintf(text, sizeof text, "column %d, rows %d to %d", first % cols + 1, first / cols + 1, last / cols + 1);
    }
    return text;
}

// The places are the step's reason cells, one ship length after another.
std::string fleetFitReason(const QVNavSolverStep& step, int cols) {
    std::string places;
    const size_t length = static_cast<size_t>(std::max(1, step.shipLength));
    const size_t count = step.reasonCells.size() / length;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) places += i + 1 == count ? " and " : "; ";
        places += placeName(step.reasonCells.data() + i * length, static_cast<int>(length), cols);
    }
    char text[320];
    std::snprintf(text, sizeof text, "The fleet has %d %s of length %d and exactly as many places are left for %s: ",
                  step.count, step.count == 1 ? "ship" : "ships", step.shipLength, step.count == 1 ? "it" : "them");
    return text + places + (step.count == 1 ? ", so it is there" : ", so they are all there");
}

// The reason of a step that is followed by the cells it decides; empty for the others.
std::string reasonOf(const QVNavSolverStep& step, int cols) {
    const std::string reasonLine = step.reasonLines.empty() ? std::string() : lineName(step.reasonLines.front());
    const std::string reasonCell = step.reasonCells.empty() ? std::string() : cellName(step.reasonCells.front(), cols);
    char text[320];
    switch (step.technique) {
        case QVNavTechnique::GivenPartShape: return givenPartReason(step, reasonCell, cols);
        case QVNavTechnique::ShipCorners:
            return "Ships never touch, not even at a corner, so the corners of the ship part at " + reasonCell +
                   " are water";
        case QVNavTechnique::LineFull: return lineFullReason(step, reasonLine);
        case QVNavTechnique::LineNeedsAll:
            std::snprintf(text, sizeof text, "The number of %s is %d, and it has just enough open cells left to reach it",
                          reasonLine.c_str(), step.count);
            return text;
        case QVNavTechnique::ShipGrowth: return shipGrowthReason(step, reasonCell);
        case QVNavTechnique::FleetFit: return fleetFitReason(step, cols);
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

// The steps of a chain one by one: " Step 1: … Step 2: …" (empty for none).
std::string chainSteps(const std::vector<QVNavSolverStep>& chain, int cols) {
    std::string text;
    for (size_t i = 0; i < chain.size(); ++i) {
        text += " Step " + std::to_string(i + 1) + ": " + QVNavHint::describe(chain[i], cols);
    }
    return text;
}

std::string valueName(QVNavCellValue value) { return value == QVNavCellValue::Ship ? "a ship part" : "water"; }

QVNavCellValue otherValue(QVNavCellValue value) {
    return value == QVNavCellValue::Ship ? QVNavCellValue::Water : QVNavCellValue::Ship;
}

// A followed assumption's words in the parts a player follows one by one, and the whole
// text they make: the assumption, "Step 1: …" for each step of the chain, the broken rule
// ("Then …."), the conclusion ("So … is …").
void sayFollowed(QVNavHint& hint, const std::string& assumption, int cell, QVNavCellValue assumed, int cols) {
    hint.assumedCell = cell;
    hint.assumedValue = assumed;
    hint.assumption = assumption;
    hint.brokenRule = "Then " + hint.step.contradiction + ".";
    hint.conclusion = "So " + cellName(cell, cols) + " is " + valueName(otherValue(assumed)) + ".";
    hint.text = assumption + chainSteps(hint.chain, cols) + " " + hint.brokenRule + " " + hint.conclusion;
}

bool restsOnWholeBoard(QVNavTechnique technique) {
    return technique == QVNavTechnique::ShipGrowth || technique == QVNavTechnique::Unreachable ||
           technique == QVNavTechnique::FleetFit;
}

// What an assumption leads to: the steps of tiers 1..maxTier that follow from `states` with
// `assumed` at `cell`, kept only where the broken rule rests on them.
struct TrialChain {
    bool broken = false;
    std::vector<QVNavSolverStep> steps;
    std::string contradiction;
    QVNavTechnique brokenBy = QVNavTechnique::Trial;
    std::vector<int> cells;
    std::vector<QVNavSolverLine> lines;
    std::vector<int> restsOn;  // more cells the broken rule stands on (beside a bent ship or a given part)
};

TrialChain followAssumption(const QVNavSolverPuzzle& puzzle, std::vector<int> states, int cell, QVNavCellValue assumed,
                            int maxTier) {
    TrialChain chain;
    states[idx(cell)] = qvnav::toInt(assumed);
    QVNavSolver start(puzzle, states);
    std::vector<QVNavCellValue> board = start.cells();
    QVNavSolver solver(puzzle, states);
    QVNavSolveResult result = solver.solve(maxTier, true);
    if (!result.contradiction) return chain;
    chain.broken = true;
    // A step that met a decided cell with the other value ends the chain; else a broken rule.
    size_t used = result.steps.size();
    int clash = -1;
    for (size_t i = 0; i < result.steps.size() && clash < 0; ++i) {
        for (const QVNavSolverChange& change : result.steps[i].changes) {
            QVNavCellValue& now = board[idx(change.cell)];
            if (now == QVNavCellValue::Empty) now = change.value;
            else if (now != change.value && clash < 0) clash = change.cell;
        }
        if (clash >= 0) used = i + 1;
    }
    const int cols = puzzle.cols;
    const QVNavGridSize grid = puzzle.grid();
    // What the kept steps and the broken rule stand on, per cell: its ship part, its water, or
    // either. A full line stands on its ship parts (its open cells are water whatever decided
    // them), a line that needs every open cell on its water (its open cells are ship parts
    // whatever decided them); everything else on the cells and every cell of the lines it names.
    // A step is kept when a kept step after it, or the broken rule, stands on what it decides.
    constexpr unsigned char kShipNeeded = 1, kWaterNeeded = 2, kEitherNeeded = 3;
    bool wholeBoard = false;
    std::vector<unsigned char> needed(idx(puzzle.cellCount()), 0);
    auto needCell = [&](int c) { needed[idx(c)] = kEitherNeeded; };
    // The cells beside a ship part that break its rule on the board the steps leave: for a
    // ship that bends, a ship part across and one along; for a given part, one neighbour with
    // the value its shape forbids there (for a middle part, water across and water along).
    auto besideThatBreaks = [&](int c) {
        const int r = c / cols, k = c % cols;
        auto at = [&](int dr, int dk) {
            const int rr = r + dr, kk = k + dk;
            if (rr < 0 || kk < 0 || rr >= puzzle.rows || kk >= cols) return std::make_pair(-1, QVNavCellValue::Water);
            return std::make_pair(rr * cols + kk, board[idx(rr * cols + kk)]);
        };
        const std::pair<int, QVNavCellValue> up = at(-1, 0), down = at(1, 0), left = at(0, -1), right = at(0, 1);
        std::vector<int> cells;
        // The first neighbour of `sides` that holds `value` (the edge holds water); false for none.
        auto first = [&](std::initializer_list<std::pair<int, QVNavCellValue>> sides, QVNavCellValue value) {
            for (const auto& side : sides) {
                if (side.second != value) continue;
                if (side.first >= 0) cells.push_back(side.first);
                return true;
            }
            return false;
        };
        const int shape = puzzle.givenShapes[idx(c)];
        if (shape == ShipSegmentNone || chain.brokenBy == QVNavTechnique::ShipCorners) {  // a bend
            first({left, right}, QVNavCellValue::Ship);
            first({up, down}, QVNavCellValue::Ship);
        } else if (shape == ShipSegmentMiddle) {
            first({left, right}, QVNavCellValue::Water);
            first({up, down}, QVNavCellValue::Water);
        } else {
            // Each shape: the sides that must be water, and the side that must be a ship part.
            const bool single = shape == ShipSegmentSingle;
            const std::pair<int, QVNavCellValue> toShip = shape == ShipSegmentUp     ? down
                                                          : shape == ShipSegmentDown ? up
                                                          : shape == ShipSegmentLeft ? right
                                                                                     : left;
            std::vector<std::pair<int, QVNavCellValue>> waterSides;
            for (const auto& side : {up, down, left, right}) {
                if (single || side.first != toShip.first) waterSides.push_back(side);
            }
            bool found = false;
            for (const auto& side : waterSides) {
                if (!found && side.second == QVNavCellValue::Ship) {
                    cells.push_back(side.first);
                    found = true;
                }
            }
            if (!found && !single && toShip.second == QVNavCellValue::Water && toShip.first >= 0) cells.push_back(toShip.first);
        }
        return cells;
    };
    auto need = [&](const QVNavSolverStep& step) {
        // (A line that needs every open cell names its ship parts, which it does not need.)
        if (step.technique != QVNavTechnique::LineNeedsAll) {
            for (int c : step.reasonCells) needCell(c);
        }
        // (A line short of open cells for a ship part's corners counts its water the same way.)
        const unsigned char lineNeeds = step.technique == QVNavTechnique::LineFull ? kShipNeeded
                                        : step.technique == QVNavTechnique::LineNeedsAll ||
                                                  step.technique == QVNavTechnique::NeighbourLineShort
                                            ? kWaterNeeded
                                            : kEitherNeeded;
        // The corners a ship part would take from a line count as lost, open or water alike.
        auto corner = [&](int c) {
            if (step.technique != QVNavTechnique::NeighbourLineShort || step.changes.empty()) return false;
            const int x = step.changes.front().cell;
            return std::abs(c / cols - x / cols) == 1 && std::abs(c % cols - x % cols) == 1;
        };
        for (const QVNavSolverLine& line : step.reasonLines) {
            for (int c : grid.line(line.isColumn, line.index)) {
                if (!corner(c)) needed[idx(c)] |= lineNeeds;
            }
        }
        if (restsOnWholeBoard(step.technique)) wholeBoard = true;
    };
    auto uses = [&](const QVNavSolverStep& step) {
        if (wholeBoard) return true;
        for (const QVNavSolverChange& change : step.changes) {
            if (needed[idx(change.cell)] & (change.value == QVNavCellValue::Ship ? kShipNeeded : kWaterNeeded)) return true;
        }
        return false;
    };
    std::vector<char> keep(used, 0);
    const bool clashes = clash >= 0;
    if (clashes) {
        const QVNavSolverStep& last = result.steps[used - 1];
        const bool ship = board[idx(clash)] == QVNavCellValue::Ship;
        chain.contradiction = cellName(clash, cols) + " would be " + (ship ? "water" : "a ship part") +
                              " and already is " + (ship ? "a ship part" : "water");
        chain.cells = {clash};
        keep[used - 1] = 1;
        need(last);
        needCell(clash);
        --used;
    } else {
        chain.contradiction = solver.findContradiction(&chain.brokenBy, &chain.cells, &chain.lines);
        if (chain.contradiction.empty()) chain.contradiction = "the deductions that follow would contradict each other";
        QVNavSolverStep rule;
        rule.technique = chain.brokenBy;
        rule.reasonCells = chain.cells;
        rule.reasonLines = chain.lines;
        need(rule);
        // A ship that bends, a given part that loses its shape: the cells beside it break it too.
        const bool bends = chain.brokenBy == QVNavTechnique::ShipCorners && chain.cells.size() == 1;
        if (bends || chain.brokenBy == QVNavTechnique::GivenPartShape) {
            for (int part : chain.cells) {
                for (int c : besideThatBreaks(part)) {
                    needCell(c);
                    chain.restsOn.push_back(c);
                }
            }
        }
        // A broken count of the fleet, or a ship part no place holds, rests on the whole board.
        if (chain.brokenBy == QVNavTechnique::FleetFit || (chain.cells.empty() && chain.lines.empty())) wholeBoard = true;
    }
    for (size_t i = used; i-- > 0;) {
        if (!uses(result.steps[i])) continue;
        keep[i] = 1;
        need(result.steps[i]);
    }
    // The kept steps replayed on the board without the others: a full line, a line that needs
    // every open cell and a ship part's corners decide every open cell of theirs (the ones a
    // left-out step decided before them too), and a line names the ship parts it shows now.
    // With `check`, every step must still hold on the board the steps before it leave, and the
    // rule must still break as its words say; false when one does not.
    const size_t last = keep.size();
    auto clue = [&](const QVNavSolverLine& line) {
        return line.isColumn ? puzzle.colHints[idx(line.index)] : puzzle.rowHints[idx(line.index)];
    };
    auto count = [&](const std::vector<QVNavCellValue>& cells, const QVNavSolverLine& line, QVNavCellValue value) {
        int n = 0;
        for (int c : grid.line(line.isColumn, line.index)) n += cells[idx(c)] == value;
        return n;
    };
    auto scopeOf = [&](const QVNavSolverStep& step, QVNavCellValue* rule) {
        std::vector<int> scope;
        *rule = QVNavCellValue::Water;
        if ((step.technique == QVNavTechnique::LineFull || step.technique == QVNavTechnique::LineNeedsAll) &&
            !step.reasonLines.empty()) {
            const QVNavSolverLine& line = step.reasonLines.front();
            for (int c : grid.line(line.isColumn, line.index)) scope.push_back(c);
            if (step.technique == QVNavTechnique::LineNeedsAll) *rule = QVNavCellValue::Ship;
        } else if (step.technique == QVNavTechnique::ShipCorners && !step.reasonCells.empty()) {
            const int part = step.reasonCells.front(), r = part / cols, k = part % cols;
            for (int dr : {-1, 1}) {
                for (int dc : {-1, 1}) {
                    if (r + dr >= 0 && r + dr < puzzle.rows && k + dc >= 0 && k + dc < cols) scope.push_back(part + dr * cols + dc);
                }
            }
        }
        return scope;
    };
    // Whether a step of the first tier, or a line short of a ship part's corners, still holds.
    auto holds = [&](const QVNavSolverStep& step, const std::vector<QVNavCellValue>& shown) {
        const QVNavSolverLine* line = step.reasonLines.empty() ? nullptr : &step.reasonLines.front();
        switch (step.technique) {
            case QVNavTechnique::LineFull: return line && count(shown, *line, QVNavCellValue::Ship) == clue(*line);
            case QVNavTechnique::LineNeedsAll:
                return line && count(shown, *line, QVNavCellValue::Ship) + count(shown, *line, QVNavCellValue::Empty) == clue(*line);
            case QVNavTechnique::ShipCorners:
                return !step.reasonCells.empty() && shown[idx(step.reasonCells.front())] == QVNavCellValue::Ship;
            case QVNavTechnique::GivenPartShape:
                // A middle part's direction rests on the cell beside it.
                return step.reasonCells.size() < 2 || shown[idx(step.reasonCells[1])] == board[idx(step.reasonCells[1])];
            case QVNavTechnique::NeighbourLineShort: {
                if (!line || step.changes.empty()) return false;
                const int x = step.changes.front().cell;
                int lost = 0;
                for (int c : grid.line(line->isColumn, line->index)) {
                    const bool corner = std::abs(c / cols - x / cols) == 1 && std::abs(c % cols - x % cols) == 1;
                    lost += corner && shown[idx(c)] == QVNavCellValue::Empty;
                }
                const int room = count(shown, *line, QVNavCellValue::Ship) + count(shown, *line, QVNavCellValue::Empty);
                return lost > 0 && room - lost < clue(*line);
            }
            default: return false;
        }
    };
    // Whether the rule still breaks, with the numbers its words give.
    auto ruleBreaks = [&](const std::vector<QVNavCellValue>& shown) {
        if (clashes) return shown[idx(clash)] == board[idx(clash)];
        switch (chain.brokenBy) {
            case QVNavTechnique::LineFull:
                return !chain.lines.empty() &&
                       count(shown, chain.lines.front(), QVNavCellValue::Ship) == count(board, chain.lines.front(), QVNavCellValue::Ship);
            case QVNavTechnique::LineNeedsAll: {
                if (chain.lines.empty()) return false;
                auto room = [&](const std::vector<QVNavCellValue>& cells) {
                    return count(cells, chain.lines.front(), QVNavCellValue::Ship) + count(cells, chain.lines.front(), QVNavCellValue::Empty);
                };
                return room(shown) == room(board);
            }
            case QVNavTechnique::ShipCorners:
            case QVNavTechnique::GivenPartShape:
                // The cells the rule names, and those beside that break it, as they were.
                for (int c : chain.cells) {
                    if (shown[idx(c)] != board[idx(c)]) return false;
                }
                for (int c : chain.restsOn) {
                    if (shown[idx(c)] != board[idx(c)]) return false;
                }
                return true;
            default: return false;
        }
    };
    auto replay = [&](const std::vector<char>& with, bool check, std::vector<QVNavSolverStep>* out) {
        std::vector<QVNavCellValue> shown = start.cells();
        for (size_t i = 0; i < last; ++i) {
            if (!with[i]) continue;
            QVNavSolverStep step = result.steps[i];
            const bool lastClash = clashes && i + 1 == last;
            if (check && !holds(step, shown)) return false;
            QVNavCellValue rule = QVNavCellValue::Water;
            const std::vector<int> scope = lastClash ? std::vector<int>() : scopeOf(step, &rule);
            if (!scope.empty()) {
                if (step.technique != QVNavTechnique::ShipCorners) {
                    step.reasonCells.clear();
                    for (int c : scope) {
                        if (shown[idx(c)] == QVNavCellValue::Ship) step.reasonCells.push_back(c);
                    }
                }
                step.changes.clear();
                for (int c : scope) {
                    if (shown[idx(c)] != QVNavCellValue::Empty) continue;
                    if (board[idx(c)] != rule) {
                        if (check) return false;
                        continue;
                    }
                    step.changes.push_back({c, rule});
                }
                if (step.changes.empty()) {
                    if (check) return false;
                    step.changes = result.steps[i].changes;
                }
            } else if (check && !lastClash) {
                for (const QVNavSolverChange& change : step.changes) {
                    if (shown[idx(change.cell)] != QVNavCellValue::Empty) return false;
                }
            }
            for (const QVNavSolverChange& change : step.changes) {
                if (shown[idx(change.cell)] == QVNavCellValue::Empty) shown[idx(change.cell)] = change.value;
            }
            if (out) out->push_back(std::move(step));
        }
        return !check || ruleBreaks(shown);
    };
    // A chain of steps that rest on their own cells and lines only, up to such a rule, loses
    // every step it can do without, one at a time, as long as one goes.
    bool local = !wholeBoard && (clashes || chain.brokenBy == QVNavTechnique::LineFull ||
                                 chain.brokenBy == QVNavTechnique::LineNeedsAll || chain.brokenBy == QVNavTechnique::ShipCorners ||
                                 chain.brokenBy == QVNavTechnique::GivenPartShape);
    for (size_t i = 0; i < last && local; ++i) {
        const QVNavTechnique t = result.steps[i].technique;
        if (keep[i] && t != QVNavTechnique::LineFull && t != QVNavTechnique::LineNeedsAll && t != QVNavTechnique::ShipCorners &&
            t != QVNavTechnique::GivenPartShape && t != QVNavTechnique::NeighbourLineShort) {
            local = false;
        }
    }
    if (local && replay(keep, true, nullptr)) {
        for (bool dropped = true; dropped;) {
            dropped = false;
            for (size_t i = last; i-- > 0;) {
                if (!keep[i] || (clashes && i + 1 == last)) continue;
                keep[i] = 0;
                if (replay(keep, true, nullptr)) {
                    dropped = true;
                } else {
                    keep[i] = 1;
                }
            }
        }
    }
    replay(keep, false, &chain.steps);
    return chain;
}

// The cells and lines a trial names: those of its steps and of the broken rule, each once.
void citeChain(QVNavSolverStep& step, const TrialChain& chain) {
    std::vector<int> cells = chain.cells;
    cells.insert(cells.end(), chain.restsOn.begin(), chain.restsOn.end());
    std::vector<QVNavSolverLine> lines = chain.lines;
    for (const QVNavSolverStep& link : chain.steps) {
        cells.insert(cells.end(), link.reasonCells.begin(), link.reasonCells.end());
        lines.insert(lines.end(), link.reasonLines.begin(), link.reasonLines.end());
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    step.reasonCells = cells;
    step.reasonLines.clear();
    for (const QVNavSolverLine& line : lines) {
        if (std::find(step.reasonLines.begin(), step.reasonLines.end(), line) == step.reasonLines.end()) {
            step.reasonLines.push_back(line);
        }
    }
}

// A broken chain into the hint: its steps, the broken rule and what the trial cites.
void takeChain(QVNavHint& hint, TrialChain& chain) {
    hint.step.contradiction = chain.contradiction;
    hint.step.refutedBy = chain.brokenBy;
    citeChain(hint.step, chain);
    hint.brokenCells = chain.cells;
    hint.brokenLines = chain.lines;
    // A step that meets a decided cell breaks no rule of its own: its tier is the step's.
    hint.brokenTier = chain.brokenBy == QVNavTechnique::Trial ? 0 : QVNavTechniqueTier(chain.brokenBy);
    hint.chain = std::move(chain.steps);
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

// The cells the earlier deductions decided that the reason of `step` stands on, and the
// player has not placed: its cells, and every cell of the lines it names (a line's open
// cells and ship parts are what its words count), with the values they decided ("row 1,
// column 3 a ship part and row 2, column 4; row 2, column 5 water"), every one named.
// Empty when every such cell is on the board.
std::string reasonsDecidedFirst(const QVNavSolverStep& step, const PlayerView& view,
                                const std::vector<QVNavCellValue>& decided, int rows, int cols,
                                std::vector<QVNavSolverChange>* named) {
    std::vector<char> stands(decided.size(), 0);
    for (int cell : step.reasonCells) {
        if (cell >= 0 && idx(cell) < stands.size()) stands[idx(cell)] = 1;
    }
    for (const QVNavSolverLine& line : step.reasonLines) {
        for (int cell : QVNavGridSize{rows, cols}.line(line.isColumn, line.index)) stands[idx(cell)] = 1;
    }
    for (const QVNavSolverChange& change : step.changes) stands[idx(change.cell)] = 0;
    std::vector<int> ships, water;
    for (size_t at = 0; at < stands.size(); ++at) {
        if (!stands[at] || view.known[at] != 0) continue;
        if (decided[at] == QVNavCellValue::Ship) ships.push_back(static_cast<int>(at));
        if (decided[at] == QVNavCellValue::Water) water.push_back(static_cast<int>(at));
    }
    auto all = [&](const std::vector<int>& cells) {
        std::string text;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text += i + 1 == cells.size() ? " and " : "; ";
            text += cellName(cells[i], cols);
        }
        return text;
    };
    std::string text;
    if (!ships.empty()) text += all(ships) + (ships.size() == 1 ? " a ship part" : " ship parts");
    if (!water.empty()) text += (text.empty() ? "" : " and ") + all(water) + " water";
    named->clear();
    for (int c : ships) named->push_back({c, QVNavCellValue::Ship});
    for (int c : water) named->push_back({c, QVNavCellValue::Water});
    return text;
}

std::string lowerFirst(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Why a placed cell is wrong, in the first way of these that holds: a deduction of tiers 1 to
// 3 that decides it on the board as the player sees it; what the placed value leads to, step
// by step, up to a broken rule; the deductions from the cells that are right until the cell is
// decided, naming every cell decided first that the reason stands on (the player does not
// see them on the board); else the solution itself.
QVNavHint wrongCellHint(const QVNavSolverPuzzle& puzzle, const PlayerView& view, int placed) {
    QVNavHint hint;
    hint.kind = QVNavHint::Kind::WrongCell;
    hint.wrongCell = view.wrong;
    hint.wrongValue = placed;
    const int cols = puzzle.cols;
    const std::string opening = std::string("This ") + (placed == 2 ? "ship part" : "water") + " at " +
                                cellName(view.wrong, cols) + " cannot be right because ";
    {
        QVNavSolver solver(puzzle, view.known);
        if (solver.stepDeciding(view.wrong, 3, &hint.step)) {
            hint.text = opening + lowerFirst(QVNavHint::describe(hint.step, cols, false));
            return hint;
        }
    }
    const QVNavCellValue assumed = placed == QVNavCellValue::Ship ? QVNavCellValue::Ship : QVNavCellValue::Water;
    TrialChain chain = followAssumption(puzzle, view.known, view.wrong, assumed, 3);
    if (chain.broken) {
        hint.step.technique = QVNavTechnique::Trial;
        hint.step.changes.push_back({view.wrong, otherValue(assumed)});
        hint.step.trialValue = assumed;
        takeChain(hint, chain);
        sayFollowed(hint, opening + (hint.chain.empty() ? "of what follows from it." : "of what follows from it, step by step:"),
                    view.wrong, assumed, cols);
        return hint;
    }
    bool explained = false;
    std::string decidedFirst, reason;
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
        if (explained && hint.step.technique == QVNavTechnique::Trial) {
            // A trial on the cells decided so far: the placed value followed step by step on
            // them (the solve stopped at this step, so they are its final states but the cell).
            std::vector<int> before;
            for (QVNavCellValue value : result.cells) before.push_back(qvnav::toInt(value));
            before[idx(view.wrong)] = qvnav::toInt(QVNavCellValue::Empty);
            TrialChain trial = followAssumption(puzzle, before, view.wrong, assumed, 3);
            if (trial.broken) {
                hint.step.trialValue = assumed;
                takeChain(hint, trial);
                const std::string decided =
                    reasonsDecidedFirst(hint.step, view, result.cells, puzzle.rows, cols, &hint.decidedFirst);
                std::string assumption = opening;
                if (!decided.empty()) assumption += "the cells that are right make " + decided + ", and then ";
                assumption += hint.chain.empty() ? "from it:" : "from it, step by step:";
                sayFollowed(hint, assumption, view.wrong, assumed, cols);
                return hint;
            }
            reason = "then " + hint.step.contradiction + ".";
        } else if (explained) {
            reason = lowerFirst(QVNavHint::describe(hint.step, cols, false));
        }
        if (explained) {
            decidedFirst = reasonsDecidedFirst(hint.step, view, result.cells, puzzle.rows, cols, &hint.decidedFirst);
        }
    }
    hint.text = opening;
    if (explained) {
        if (!decidedFirst.empty()) reason = "the cells that are right make " + decidedFirst + ", and then " + reason;
        hint.text += reason;
    } else {
        hint.text += std::string("the puzzle's only solution has ") + (placed == 2 ? "water" : "a ship part") + " there.";
    }
    return hint;
}

// No technique applies: one open cell of the solution, a ship part when one is left.
QVNavHint revealHint(const QVNavSolverPuzzle& puzzle, const std::vector<int>& solution, const PlayerView& view) {
    const int count = puzzle.cellCount();
    int reveal = -1;
    for (int cell = 0; cell < count && reveal < 0; ++cell) {
        if (view.known[idx(cell)] == QVNavCellValue::Empty && qvnav::isShip(solution[idx(cell)])) reveal = cell;
    }
    for (int cell = 0; cell < count && reveal < 0; ++cell) {
        if (view.known[idx(cell)] == QVNavCellValue::Empty) reveal = cell;
    }
    QVNavHint hint;
    hint.kind = QVNavHint::Kind::Reveal;
    hint.wrongCell = reveal;
    hint.wrongValue = qvnav::toInt(qvnav::decided(solution[idx(reveal)]));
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
    arrays.solution.assign(idx(count), qvnav::toInt(QVNavCellValue::GivenWater));
    arrays.current.assign(idx(count), qvnav::toInt(QVNavCellValue::GivenWater));
    arrays.boardIndex.assign(idx(count), -1);
    puzzle.givenShapes.assign(idx(count), ShipSegmentNone);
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

const char* QVNavHint::techniqueLabel() const {
    if (kind == Kind::WrongCell && isFollowed()) return "chain";
    return QVNavTechniqueName(step.technique);
}

int QVNavHint::tierLabel() const {
    if (kind != Kind::WrongCell || !isFollowed()) return QVNavTechniqueTier(step.technique);
    int tier = brokenTier;
    for (const QVNavSolverStep& link : chain) tier = std::max(tier, QVNavTechniqueTier(link.technique));
    return std::max(tier, 1);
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
    bool found = solver.nextStep(&hint.step, 4);
    const bool deeper = !found && solver.deeperTrial(&hint.step);
    if (found || deeper) {
        hint.kind = Kind::Deduction;
        if (hint.step.technique == QVNavTechnique::Trial && !hint.step.changes.empty()) {
            // The chain the trial followed, one step after another, from tiers 1 and 2 (and 3
            // for the deeper trial).
            const int cell = hint.step.changes.front().cell;
            TrialChain chain = followAssumption(puzzle, view.known, cell, hint.step.trialValue, deeper ? 3 : 2);
            if (!chain.broken && !deeper) chain = followAssumption(puzzle, view.known, cell, hint.step.trialValue, 3);
            if (!chain.broken) {
                hint.text = trialText(hint.step, puzzle.cols);
                return hint;
            }
            takeChain(hint, chain);
            const std::string suppose = "Suppose " + cellName(cell, puzzle.cols) + " were " + valueName(hint.step.trialValue) + ".";
            sayFollowed(hint, hint.chain.empty() ? suppose : suppose + " From there, step by step:", cell,
                        hint.step.trialValue, puzzle.cols);
            return hint;
        }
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
    auto changesJson = [&](const std::vector<QVNavSolverChange>& changes) {
        std::string out = "[";
        for (size_t i = 0; i < changes.size(); ++i) {
            out += (i ? ", " : "") + cellJson(changes[i].cell) + ", \"value\": " +
                   std::to_string(qvnav::toInt(changes[i].value)) + "}";
        }
        return out + "]";
    };
    auto cellsJson = [&](const std::vector<int>& cells) {
        std::string out = "[";
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? ", " : "") + cellJson(cells[i]) + "}";
        return out + "]";
    };
    auto linesJson = [&](const std::vector<QVNavSolverLine>& lines) {
        std::string out = "[";
        for (size_t i = 0; i < lines.size(); ++i) {
            out += std::string(i ? ", " : "") + "{\"kind\": \"" + (lines[i].isColumn ? "column" : "row") +
                   "\", \"index\": " + std::to_string(lines[i].index) + "}";
        }
        return out + "]";
    };
    std::string out = "{\"kind\": " + eng::jsonQuoted(kindName(kind));
    const bool hasStep = kind == Kind::Deduction || (kind == Kind::WrongCell && !step.changes.empty());
    if (hasStep) {
        out += ", \"technique\": " + eng::jsonQuoted(techniqueLabel());
        out += ", \"tier\": " + std::to_string(tierLabel());
    }
    if (kind == Kind::WrongCell || kind == Kind::Reveal) {
        out += ", \"cell\": " + cellJson(wrongCell) + "}, \"value\": " + std::to_string(wrongValue);
    }
    out += ", \"text\": " + eng::jsonQuoted(text);
    out += ", \"changes\": " + changesJson(kind == Kind::Deduction || kind == Kind::Reveal ? step.changes
                                                                                          : std::vector<QVNavSolverChange>{});
    out += ", \"reasonCells\": " + cellsJson(hasStep ? step.reasonCells : std::vector<int>{});
    out += ", \"reasonLines\": " + linesJson(hasStep ? step.reasonLines : std::vector<QVNavSolverLine>{});
    if (!decidedFirst.empty()) out += ", \"decidedFirst\": " + changesJson(decidedFirst);
    if (isFollowed()) {
        // The parts a player follows one by one: the assumption, the chain, the broken rule, the
        // conclusion; their texts joined (the steps numbered) are the hint's text.
        out += ", \"assumption\": {\"text\": " + eng::jsonQuoted(assumption) + ", \"cell\": " + cellJson(assumedCell) +
               "}, \"value\": " + std::to_string(qvnav::toInt(assumedValue)) + "}";
    }
    if (!chain.empty()) {
        out += ", \"chain\": [";
        for (size_t k = 0; k < chain.size(); ++k) {
            const QVNavSolverStep& link = chain[k];
            out += std::string(k ? ", " : "") + "{\"technique\": " + eng::jsonQuoted(QVNavTechniqueName(link.technique)) +
                   ", \"tier\": " + std::to_string(QVNavTechniqueTier(link.technique)) +
                   ", \"text\": " + eng::jsonQuoted(describe(link, cols)) + ", \"changes\": " + changesJson(link.changes) +
                   ", \"reasonCells\": " + cellsJson(link.reasonCells) + ", \"reasonLines\": " + linesJson(link.reasonLines) +
                   "}";
        }
        out += "]";
    }
    if (isFollowed()) {
        out += ", \"brokenRule\": {\"tier\": " + std::to_string(brokenTier) + ", \"text\": " + eng::jsonQuoted(brokenRule) +
               ", \"reasonCells\": " + cellsJson(brokenCells) + ", \"reasonLines\": " + linesJson(brokenLines) + "}";
        out += ", \"conclusion\": {\"text\": " + eng::jsonQuoted(conclusion) + ", \"cell\": " + cellJson(assumedCell) +
               "}, \"value\": " + std::to_string(qvnav::toInt(otherValue(assumedValue))) + "}";
    }
    return out + "}\n";
}
