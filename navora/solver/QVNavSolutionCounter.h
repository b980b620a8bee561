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
    // No length has too many closed ships or too few places; fills `covered_` with the cells
    // some place covers (left empty on a full grid) and `forced_` with the places that must
    // hold a ship (a length with as many places as ships, a ship part with one place through
    // it: first the lengths, longest first, each across then along in reading order of their
    // first cells; then the ship parts in reading order).
    bool fleetStillFits();
    // fleetStillFits in steps, over working tables kept from look to look.
    bool countClosedShips();
    bool closedShipsAreTheFleet() const;
    void findPlacesAcross();
    void findPlacesAlong();
    void addPlace(int start, int length, bool vertical, size_t diff, size_t step);
    void sumCoverOfPlaces();
    void forcePlacesOfLength(int length);
    bool everyShipPartHasAPlace();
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

    // The working tables of fleetStillFits, sized once.
    std::vector<int> closed_;       // closed ships per length
    std::vector<Place> places_;     // every place found, in the order found
    std::vector<int> placesOf_;     // places per length
    // Per line, with one entry past its end: +1 where a place starts, -1 past where it ends
    // (and the same with the places' numbers in places_), across in rows and along in
    // columns; summed up they give how many places cover a cell and, where one does, which.
    std::vector<int> acrossDiff_, alongDiff_;
    std::vector<uint32_t> acrossIds_, alongIds_;
    std::vector<int> coverCount_;
    std::vector<uint32_t> coverIds_;
    std::vector<char> covered_;
    std::vector<Place> forced_;
    // Per cell of one line: a ship of the line's direction may cover it (not water, no ship
    // part beside it across the line, not an open cell of a crossing line already full); per
    // cell with one entry on each side: a ship part there or beside it across the line, so a
    // ship may not end next to it.
    std::vector<char> usable_, endBlocked_;
};
