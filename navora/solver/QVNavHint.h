#pragma once
// The explained hint: what the player can do next on the board as it is, and why. A wrong
// cell already on the board comes first ("this ship part cannot be right because …"); then
// the next deduction of QVNavSolver from the given cells and the player's correct cells,
// with the cells it decides and the cells and lines that justify it, in words and as JSON.
// Only when no technique applies is a cell of the solution revealed.
//
// A host reaches it through its own class (the desktop host's core class, the command-line
// tool): `QVNavHint::forBoard(board)` on the open puzzle's board, or `QVNavHint::find` on
// plain arrays. It reads the board and changes nothing.
#include <string>
#include <vector>

#include "navora/solver/QVNavSolver.h"

class QVNavModelBoard;

// The board as plain arrays in grid order ((r, c) at r * cols + c), with the board's own
// cell index of every position (-1 where the grid has no cell; such positions are water).
struct QVNavBoardArrays {
    QVNavSolverPuzzle puzzle;
    std::vector<int> solution;   // board values: 1, 2, -1, -2
    std::vector<int> current;    // board values: 0, 1, 2, -1, -2
    std::vector<int> boardIndex;

    static QVNavBoardArrays fromBoard(const QVNavModelBoard* board);
};

struct QVNavHint {
    enum class Kind {
        Solved,      // nothing left to do
        WrongCell,   // a cell on the board differs from the solution
        Deduction,   // the next step of the solver
        Reveal,      // no technique applies: one cell of the solution
    };
    Kind kind = Kind::Solved;
    QVNavSolverStep step;        // Deduction: the step; WrongCell: the step that decides the
                                 // cell from the correct cells, when there is one
    int wrongCell = -1;          // WrongCell and Reveal: the cell (grid order)
    int wrongValue = 0;          // WrongCell: what the player placed (1 water, 2 ship);
                                 // Reveal: the solution's value
    std::string text;            // the explanation in words
    // A trial (a deduction, or why a wrong cell cannot be right): the steps that follow from
    // the assumption, in order, each deduced on the board as the ones before it left it, up
    // to the broken rule (step.contradiction). Only the steps the contradiction rests on.
    std::vector<QVNavSolverStep> chain;
    // A wrong cell explained from the cells that are right: the cells its words name as
    // decided first ("the cells that are right make …"), which the board does not show.
    std::vector<QVNavSolverChange> decidedFirst;
    // A followed assumption (a trial, or a wrong cell's placed value followed to a broken
    // rule) in the parts a player follows one by one; `text` is them joined, with the
    // chain's steps numbered ("Step 1: …") between the assumption and the broken rule. All
    // empty for other hints.
    std::string assumption;      // "Suppose row 1, column 4 were water. From there, step by step:"
    std::string brokenRule;      // "Then column 1 would hold 3 ship parts but its number is 2."
    std::string conclusion;      // "So row 1, column 4 is a ship part."
    int assumedCell = -1;        // the cell assumed (grid order) and the value assumed there
    QVNavCellValue assumedValue = QVNavCellValue::Empty;
    std::vector<int> brokenCells;                // what the broken rule is about
    std::vector<QVNavSolverLine> brokenLines;
    int brokenTier = 0;          // the tier of the rule that breaks (0: a step met a decided cell)

    // Whether the hint is a followed assumption with its parts.
    bool isFollowed() const { return !assumption.empty(); }
    // What the hint's technique and tier say: a trial is "trial", tier 4 (assuming is the
    // tier's technique); a wrong cell followed to a broken rule is "chain" of the highest
    // tier among its steps and the rule it breaks; else the step's technique and tier.
    const char* techniqueLabel() const;
    int tierLabel() const;

    // The hint for plain arrays (grid order). `solution` must solve the puzzle. A puzzle that
    // is not well formed (QVNavSolverPuzzle::isWellFormed) or arrays of another size give a
    // Solved hint that says there is no board.
    static QVNavHint find(const QVNavSolverPuzzle& puzzle, const std::vector<int>& solution,
                          const std::vector<int>& current);
    // The hint for the board as it is now.
    static QVNavHint forBoard(const QVNavModelBoard* board);
    // The same as one JSON object (toJson) with the board's own cell indexes: what a host's
    // entry point hands over.
    static std::string jsonForBoard(const QVNavModelBoard* board);

    // The hint as one JSON object: kind, technique, tier, text, changes (row, col, index,
    // value), reason cells and lines, the cells decided first, and for a followed assumption
    // its assumption, chain (each step with technique, tier, text, changes, reason cells and
    // lines), broken rule and conclusion; `boardIndex` maps grid positions to the board's
    // indexes (identity when empty).
    std::string toJson(int rows, int cols, const std::vector<int>& boardIndex = {}) const;
    // The words of a solver step: the reason, then (with `listCells`) the cells it decides.
    static std::string describe(const QVNavSolverStep& step, int cols, bool listCells = true);
    static const char* kindName(Kind kind);
};
