/*
 * Renders an open puzzle and its board as one string, either a JSON object or a text grid with
 * status lines, and leaves the writing to the caller. Both forms pass through the same helpers,
 * which copy the board's hints, cell sets and completed ships into plain integer lists; those
 * lists are then joined with commas for JSON or with blanks for text. The text form also runs the
 * solver on the given cells to state a grade. Puzzle and board are used without a null test, so
 * the caller must have opened both.
 */
#include "CliPrinter.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/base/Array.h"
#include "engine/platform/TextCodec.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/format/QVGenFormatHeader.h"
#include "generic/model/QVGenModelIntSet.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/solver/QVNavHint.h"
#include "navora/solver/QVNavSolver.h"

namespace {

// Copies the values in the set's own iteration order and does no sorting itself, so ascending
// output depends on the set iterating that way. A null set gives an empty list, which prints as []
// or none.
std::vector<int> sorted(const QVGenModelIntSet* set) {
    std::vector<int> values;
    if (set) values.assign(set->begin(), set->end());
    return values;
}

std::string jsonInts(const std::vector<int>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(values[i]);
    }
    return out + "]";
}

std::string words(const std::vector<int>& values) {
    // An empty list is spelled out, so that a line such as "conflicts:" does not end in nothing.
    if (values.empty()) return "none";
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += " ";
        out += std::to_string(values[i]);
    }
    return out;
}

const char* yesNo(bool value) { return value ? "yes" : "no"; }

// The ships the player has completed, each as its cells, in the model's order.
std::vector<std::vector<int>> shipsCurrent(QVNavModelBoard* board) {
    std::vector<std::vector<int>> ships;
    if (!board->getShipsCurrent()) return ships;
    for (const auto& element : *board->getShipsCurrent()) {
        // An element that is not an integer set casts to null and becomes an empty ship, so the
        // count of completed ships still matches the model's list.
        auto* ship = dynamic_cast<QVGenModelIntSet*>(element.get());
        ships.push_back(sorted(ship));
    }
    return ships;
}

std::vector<int> rowHints(QVNavModelBoard* board) {
    std::vector<int> hints;
    for (int r = 0; r < board->getRowsCount(); ++r) hints.push_back(board->getHintValueForRow(r));
    return hints;
}

std::vector<int> colHints(QVNavModelBoard* board) {
    std::vector<int> hints;
    for (int c = 0; c < board->getColsCount(); ++c) hints.push_back(board->getHintValueForCol(c));
    return hints;
}

// One character per cell: what is placed, or the pencil mark of an empty cell.
char cellSymbol(QVNavModelBoard* board, int index) {
    // The null index is tested first, so the switch asks the board about a real cell. A position
    // without a cell prints as a blank and keeps its column.
    if (index == board->nullIndex()) return ' ';
    switch (board->getCellCurrent(index)) {
        case 1: return '~';
        case 2: return '#';
        case -1: return '=';
        case -2: return '@';
        // A pencil mark shows up only while nothing is placed: a cell holding 2 prints # whatever
        // its mark is.
        case 0:
            switch (board->getCellPencilmark(index)) {
                case 0: return '.';
                case 1: return '-';
                case 2: return '+';
                default: return '?';
            }
        default: return '?';
    }
}

}  // namespace

std::string CliPrinter::json(QVGenPuzzle* puzzle, QVNavModelBoard* board) {
    std::vector<int> current;
    std::vector<int> marks;
    for (int i = 0; i < board->getCellsCount(); ++i) {
        current.push_back(board->getCellCurrent(i));
        marks.push_back(board->getCellPencilmark(i));
    }
    std::string ships = "[";
    const auto completed = shipsCurrent(board);
    for (size_t i = 0; i < completed.size(); ++i) {
        if (i) ships += ",";
        ships += jsonInts(completed[i]);
    }
    ships += "]";

    std::ostringstream out;
    // The id is the one text value here and goes through the quoting helper; the other values are
    // numbers, booleans or lists of integers, which need no escaping.
    out << "{\"id\":" << eng::jsonQuoted(puzzle->getPuzzleId()->getString())
        << ",\"rows\":" << board->getRowsCount() << ",\"cols\":" << board->getColsCount()
        << ",\"rowHints\":" << jsonInts(rowHints(board))
        << ",\"colHints\":" << jsonInts(colHints(board)) << ",\"current\":" << jsonInts(current)
        << ",\"marks\":" << jsonInts(marks)
        << ",\"conflicts\":" << jsonInts(sorted(board->getConflicts()))
        << ",\"shipsCurrent\":" << ships
        << ",\"completedShipCells\":" << jsonInts(sorted(board->getCompletedShipsCellsIndexes()))
        << ",\"invalidShipCells\":"
        << jsonInts(sorted(board->getCompletedInvalidShipsCellsIndexes()))
        << ",\"maxShip\":" << board->getMaxShip()
        << ",\"solved\":" << (board->getIsSolved() ? "true" : "false")
        << ",\"cleared\":" << (board->getIsCleared() ? "true" : "false")
        << ",\"empty\":" << (board->getIsEmpty() ? "true" : "false")
        << ",\"errors\":" << board->getErrorsInPuzzle()
        << ",\"hasUndo\":" << (board->hasUndo() ? "true" : "false")
        << ",\"hasRedo\":" << (board->hasRedo() ? "true" : "false")
        << ",\"playTime\":" << puzzle->getPlayTime() << "}\n";
    return out.str();
}

namespace {

// "level 3, score 46 (tiers needed 6, 2, 2, 0 times)": what the solver needs from the given
// cells, as navora-gen --check says it.
std::string difficulty(QVNavModelBoard* board) {
    const QVNavBoardArrays arrays = QVNavBoardArrays::fromBoard(board);
    // Tested before the solver is built: a malformed puzzle or an empty fleet leaves nothing to
    // grade.
    if (!arrays.puzzle.isWellFormed() || arrays.puzzle.fleet.empty()) return "no grade";
    std::vector<int> start(arrays.solution.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) {
        // The grade belongs to the puzzle and not to the player's progress, so cells start empty
        // unless the solution marks them as given; moves already made have no effect.
        start[i] = qvnav::isGiven(arrays.solution[i]) ? arrays.solution[i] : qvnav::toInt(QVNavCellValue::Empty);
    }
    QVNavSolver solver(arrays.puzzle, start);
    const QVNavSolveResult result = solver.solve(4);
    if (!result.solved) return "beyond the solver's techniques";
    return "level " + std::to_string(result.grade) + ", " + QVNavDifficultyText(result.rounds);
}

}  // namespace

std::string CliPrinter::text(QVGenPuzzle* puzzle, QVNavModelBoard* board) {
    const int rows = board->getRowsCount();
    const int cols = board->getColsCount();
    const auto rowNumbers = rowHints(board);
    const auto colNumbers = colHints(board);
    // Grid columns are as wide as the longest number plus one blank. On a 12x12 board with hints
    // up to 7 the widest number is 11, so the width is 3; on a 10x10 board it is 9 and the width
    // is 2.
    int widest = std::max(rows, cols) - 1;
    for (int hint : rowNumbers) widest = std::max(widest, hint);
    for (int hint : colNumbers) widest = std::max(widest, hint);
    const int width = static_cast<int>(std::to_string(std::max(widest, 0)).size()) + 1;
    auto pad = [width](const std::string& s) {
        // The difference is clamped at zero because a negative one would turn into a huge size_t;
        // text longer than the width is left as it is.
        return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(s.size()))),
                           ' ') + s;
    };

    std::ostringstream out;
    std::string name;
    // Header and name may each be missing; the name then stays empty and is left out of the title
    // line.
    if (QVGenFormatHeader* header = puzzle->getHeader()) {
        if (header->getName()) name = header->getName()->getString();
    }
    out << puzzle->getPuzzleId()->getString() << "  " << rows << "x" << cols;
    if (!name.empty()) out << "  \"" << name << "\"";
    out << "  " << difficulty(board) << "\n\n";

    // Column numbers above, row numbers on the right.
    out << pad("") << " ";
    for (int c = 0; c < cols; ++c) out << pad(std::to_string(c));
    out << "\n";
    for (int r = 0; r < rows; ++r) {
        out << pad(std::to_string(r)) << " ";
        for (int c = 0; c < cols; ++c) {
            out << pad(std::string(1, cellSymbol(board, board->getCellIndex(r, c))));
        }
        out << "  " << rowNumbers[static_cast<size_t>(r)] << "\n";
    }
    out << "\n" << pad("") << " ";
    for (int c = 0; c < cols; ++c) out << pad(std::to_string(colNumbers[static_cast<size_t>(c)]));
    out << "\n\n";
    out << ". empty  ~ water  # ship  = given water  @ given ship  - + pencil mark water, ship\n";

    const auto completed = shipsCurrent(board);
    out << "solved: " << yesNo(board->getIsSolved()) << "  cleared: " << yesNo(board->getIsCleared())
        << "  empty: " << yesNo(board->getIsEmpty()) << "  errors: " << board->getErrorsInPuzzle()
        << "\n";
    out << "undo: " << yesNo(board->hasUndo()) << "  redo: " << yesNo(board->hasRedo())
        << "  play time: " << puzzle->getPlayTime() << " s\n";
    out << "longest ship: " << board->getMaxShip() << "  ships completed: " << completed.size();
    if (board->getShipsSolution()) out << " of " << board->getShipsSolution()->count();
    out << "\n";
    for (const auto& ship : completed) out << "  ship: " << words(ship) << "\n";
    out << "conflicts: " << words(sorted(board->getConflicts())) << "\n";
    out << "invalid ship cells: " << words(sorted(board->getCompletedInvalidShipsCellsIndexes()))
        << "\n";
    return out.str();
}
