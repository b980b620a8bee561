#pragma once
// Counts the solutions of a ship puzzle by exhaustive search, stopping at two: it certifies
// that a puzzle is unique without trusting the deductions of QVNavSolver. It knows only the
// rules (straight ships that never touch, the row and column numbers, the fleet, the given
// cells and the shapes of given parts) and branches on single cells.
//
// Depends on the standard library and the puzzle description of QVNavSolver.h.
#include <cstdint>
#include <vector>

#include "navora/solver/QVNavSolver.h"

class QVNavSolutionCounter {
public:
    // `cells`: the known cells in the ship board's values (0 open, 1 and -1 water, 2 and -2
    // ship). A description that is not well formed (QVNavSolverPuzzle::isWellFormed) has no
    // solution.
    QVNavSolutionCounter(const QVNavSolverPuzzle& puzzle, const std::vector<int>& cells);

    // 0, 1 or 2 (meaning two or more); -1 when the search gave up after `nodeBudget` branches.
    int count(long nodeBudget = 2000000);
    // The first solution found (valid after count() returned 1 or 2).
    const std::vector<QVNavCellValue>& firstSolution() const { return first_; }
    long nodes() const { return nodes_; }

private:
    // The starting grid, in steps.
    void sizeTheCounts();
    void assignStartingCells(const std::vector<int>& cells);
    void assignSidesOfGivenParts();

    bool assign(int cell, QVNavCellValue value);  // false on a broken rule
    bool settle();                        // follows the forced cells; false on a broken rule
    bool checkLine(bool isColumn, int line);
    bool checkMiddle(int cell);
    bool runTooLong(int cell) const;
    bool closeLongestRun(int cell);
    struct Place {
        int start;
        int length;
        bool vertical;
    };
    // No length has too many closed ships or too few places; `covered` receives the cells
    // some place covers (left empty on a full grid), `forced` the places that must hold a
    // ship (a length with as many places as ships, a ship part with one place through it).
    bool fleetStillFits(std::vector<char>* covered, std::vector<Place>* forced) const;
    // fleetStillFits in steps, over the working tables of one look.
    struct Room;
    bool countClosedShips(std::vector<int>& closed) const;
    bool closedShipsAreTheFleet(const std::vector<int>& closed) const;
    void measureOpenRuns(Room& room) const;
    void sumLineCells(Room& room) const;
    bool findPlacesOfLength(int length, Room& room) const;
    bool placeFits(int start, int length, bool vertical, const Room& room) const;
    void addPlace(const Place& place, Room& room) const;
    bool everyShipPartHasAPlace(Room& room) const;
    bool placeShip(const Place& place);
    bool isComplete() const;
    void undoTo(size_t mark);
    void search();
    // search in steps: what the fleet forces, then the cell to branch on.
    bool followTheFleet();
    int branchCell() const;
    int openCellThatWouldLeaveALineShort() const;
    int openCellBesideAShipPart() const;
    int firstOpenCellOfTheTightestLine() const;
    QVNavCellValue at(int row, int col) const {  // outside the board: water
        if (row < 0 || col < 0 || row >= puzzle_.rows || col >= puzzle_.cols) return QVNavCellValue::Water;
        return cells_[qvnav::idx(row * puzzle_.cols + col)];
    }

    QVNavSolverPuzzle puzzle_;
    std::vector<QVNavCellValue> cells_;
    std::vector<int> rowShips_, rowUnknown_, colShips_, colUnknown_;
    std::vector<int> lengthCount_;
    int maxLength_ = 0;
    std::vector<int> trail_;    // cells assigned, newest last
    std::vector<int> pending_;  // cells whose consequences are still to follow
    bool broken_ = false;
    int found_ = 0;
    long nodes_ = 0;
    long budget_ = 0;
    bool gaveUp_ = false;
    std::vector<QVNavCellValue> first_;
};
