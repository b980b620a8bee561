#pragma once
// A logical solver for the ship puzzle, the way a player reasons: named deductions in four
// tiers, each reported as one step with the cells it decides and the cells and lines that
// justify it. The hardest tier a puzzle needs is its grade.
//
//   tier 1  line counts and single cells: given part shapes, the corners of ship parts,
//           full lines, lines that need every open cell
//   tier 2  partial ships and the fleet: growing a ship into every place it can have,
//           cells no ship can reach, as many places of a length as ships of it
//   tier 3  missing counts and shared diagonals: a cell whose corners, as a ship part,
//           would take open cells a neighbouring line needs (a cell diagonal to every open
//           cell a line still needs is one of them)
//   tier 4  trial: assume a value for a cell, follow tiers 1 and 2, and refute it by a
//           broken rule
//
// Depends on nothing but the standard library and the ship grid's vocabulary: plain arrays of
// cell values, row and column numbers, the fleet and the shapes of given ship parts go in, so
// the generator, the hint and the benchmarks call it without a board, a scene or a
// notification.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "navora/records/QVNavShipGrid.h"

// The puzzle as the player sees it. Cells run row by row: (r, c) is r * cols + c.
struct QVNavSolverPuzzle {
    int rows = 0;
    int cols = 0;
    std::vector<int> rowHints;
    std::vector<int> colHints;
    std::vector<int> fleet;        // ship lengths (any order)
    std::vector<int> givenShapes;  // per cell: the ShipSegments shape of a given ship part, else ShipSegmentNone

    int cellCount() const { return rows * cols; }
    QVNavGridSize grid() const { return {rows, cols}; }
    // True when the sizes agree and every number is in range.
    bool isWellFormed() const;
};

enum class QVNavTechnique : int {
    GivenPartShape,     // tier 1
    ShipCorners,        // tier 1
    LineFull,           // tier 1
    LineNeedsAll,       // tier 1
    ShipGrowth,         // tier 2
    Unreachable,        // tier 2
    FleetFit,           // tier 2
    NeighbourLineShort, // tier 3
    Trial,              // tier 4
};

struct QVNavSolverLine {
    bool isColumn = false;
    int index = 0;
    bool operator==(const QVNavSolverLine& o) const { return isColumn == o.isColumn && index == o.index; }
};

struct QVNavSolverChange {
    int cell = 0;
    QVNavCellValue value = QVNavCellValue::Empty;  // Water or Ship
};

// One deduction. For a trial the assumption is `changes` with the other value: `trialValue`
// is what was assumed, and the justification is where the assumption broke.
struct QVNavSolverStep {
    QVNavTechnique technique = QVNavTechnique::GivenPartShape;
    std::vector<QVNavSolverChange> changes;
    std::vector<int> reasonCells;
    std::vector<QVNavSolverLine> reasonLines;
    int shipLength = 0;   // the ship length the step is about (growth, reach, fleet fit)
    int count = 0;        // a line's number, the ships of shipLength in the fleet, or the
                          // shape of a given part
    QVNavCellValue trialValue = QVNavCellValue::Empty;  // for a trial: the value assumed and refuted
    QVNavTechnique refutedBy = QVNavTechnique::GivenPartShape;  // for a trial: what broke
    std::string contradiction;  // for a trial: the contradiction in words
};

int QVNavTechniqueTier(QVNavTechnique technique);
// A short name: "given part", "ship corners", …
const char* QVNavTechniqueName(QVNavTechnique technique);

struct QVNavSolveResult;
// A puzzle's difficulty from a solve from its given cells: the rounds each tier was needed,
// each tier weighing four times the one below (1, 4, 16, 64), so that a puzzle that needs a
// harder tier more often scores more.
int QVNavDifficultyScore(const QVNavSolveResult& result);
// The score with the rounds it counts, as the tools show it: "score 46 (tiers needed 6, 2, 2,
// 0 times)", from the rounds of tiers 1 to 4 (rounds[1] … rounds[4]).
std::string QVNavDifficultyText(const int (&rounds)[5]);

struct QVNavSolveResult {
    bool solved = false;       // every cell decided, consistent with the puzzle
    bool contradiction = false;
    int grade = 0;             // the highest tier used (0 when nothing was needed)
    // Per tier (1..4): how many times the tiers below it were stuck and it went on, that is
    // how often the puzzle needs that tier. A level-L puzzle needs tier L at least once.
    int rounds[5] = {0, 0, 0, 0, 0};
    std::vector<QVNavSolverStep> steps;  // kept only when asked for
    std::vector<QVNavCellValue> cells;           // the final states
};

class QVNavSolver {
public:
    // `cells`: the known states, one per cell (Empty, Water or Ship); the
    // ship board's values are taken too (-1 and -2 read as water and ship).
    QVNavSolver(const QVNavSolverPuzzle& puzzle, const std::vector<int>& cells);
    QVNavSolver(const QVNavSolverPuzzle& puzzle, const std::vector<QVNavCellValue>& cells);

    // Deduce to the end with tiers up to `maxTier`; keeps the steps when `keepSteps`.
    QVNavSolveResult solve(int maxTier = 4, bool keepSteps = false);
    // Deduce, keeping the steps, until `cell` is decided (or nothing more follows).
    QVNavSolveResult solveUntilDecided(int cell, int maxTier = 4);
    // Deduce without keeping steps until `cell` is decided; true when it is, with no
    // contradiction on the way (its value is then cells()[cell]). The deductions only ever
    // add to one another, so a cell the others decide adds nothing to what they solve.
    bool decides(int cell, int maxTier = 4);
    // The next deduction from the current states, not applied: the lowest tier that has one.
    // False when nothing can be deduced (solved, stuck or contradictory).
    bool nextStep(QVNavSolverStep* step, int maxTier = 4);
    // The first step of one technique from the current states, not applied.
    bool stepOf(QVNavTechnique technique, QVNavSolverStep* step);
    // A step of tiers 1..maxTier (at most 3) that decides `cell` from the current states as
    // they are, not applied: the lowest tier and the first technique that has one.
    bool stepDeciding(int cell, int maxTier, QVNavSolverStep* step);
    // Beyond the tiers, for a hint where no technique applies: a trial on any open cell that
    // follows tiers 1 to 3 from the assumption (the tier-4 trial follows 1 and 2, and the
    // fleet only beside ship parts). Reported as a trial; not applied, and never part of a
    // solve or a grade. It gives up after kDeeperTrialAssumptions assumptions.
    bool deeperTrial(QVNavSolverStep* step);
    static constexpr int kDeeperTrialAssumptions = 64;
    // Applies a step's changes.
    void apply(const QVNavSolverStep& step);
    // Deduces with tiers up to `maxTier`, keeping no steps, without looking for a broken rule
    // at the end: false on a contradiction met on the way. cells() and isComplete() tell the
    // rest (a complete grid may still break a rule: findContradiction).
    bool deduce(int maxTier = 4);
    // Takes the places that `wider` allows (a solver of the same puzzle whose known cells and
    // given parts this one's all include, such as the bare numbers) as the candidates of this
    // one's first search of places, instead of every start. `wider` must outlive it.
    void startPlacesFrom(QVNavSolver& wider);
    // Makes an open cell a given cell of the puzzle: water, or a ship part of the ShipSegments
    // `shape` (the solver's own copy of the puzzle learns it), as if the solver had been made
    // with it; what it deduced so far stays, since given cells only add to it.
    void give(int cell, QVNavCellValue value, int shape);

    const std::vector<QVNavCellValue>& cells() const { return cells_; }
    bool isComplete() const { return unknownTotal_ == 0; }
    // A broken rule in the current states, in words (empty when none was found).
    std::string findContradiction(QVNavTechnique* brokenBy = nullptr,
                                  std::vector<int>* cells = nullptr,
                                  std::vector<QVNavSolverLine>* lines = nullptr) const;

private:
    struct TrialCopy {};
    // A copy of the states for a trial: the puzzle shared, no cached places, and the tier-1
    // techniques looking only at what the trial changes.
    QVNavSolver(const QVNavSolver& other, TrialCopy);
    // The same for a copy made before (of the same puzzle), keeping its working space.
    // `startIsSound`: the states broke none of the local rules, so that the checks of the
    // copy need look only at what it changes.
    void restartTrialFrom(const QVNavSolver& other, bool startIsSound);
    void reserveWorkingSpace();
    // The trial copy, made at the first trial and restarted for every assumption after, so
    // that its working space is kept from one search to the next.
    std::unique_ptr<QVNavSolver> trialCopy_;

    // A place of a ship: its first cell (and that cell's row and column, so that the places
    // are looked at without dividing), its length and its direction.
    struct Place {
        int start;
        int16_t row, col;
        int16_t length;
        bool vertical;
    };
    // Takes each deduction a technique finds and answers whether to go on: a reference to the
    // caller's function object (its address and a call through it, no allocation), so that
    // the techniques live in source files of their own.
    class Emit {
    public:
        template <class F>
        explicit Emit(F& function)
            : object_(&function), call_([](void* object, QVNavSolverStep&& step) {
                  return (*static_cast<F*>(object))(std::move(step));
              }) {}
        bool operator()(QVNavSolverStep&& step) const { return call_(object_, std::move(step)); }

    private:
        void* object_;
        bool (*call_)(void*, QVNavSolverStep&&);
    };
    // Calls `emit` with each deduction found; `emit` returns false to stop the search.
    // Returns true when any step was emitted.
    bool runTechnique(QVNavTechnique technique, const Emit& emit);
    // Line counts and single cells, and missing counts (QVNavSolverLines.cpp).
    bool givenPartShape(const Emit& emit);
    void collectGivenPartsToLook();
    void givenPartSides(int cell, int shape, QVNavCellValue side[4]) const;
    bool shipCorners(const Emit& emit);
    bool lineFull(const Emit& emit);
    bool lineNeedsAll(const Emit& emit);
    // The lines to look at in `slot` whose open cells all take `value`: the water of a full
    // line, or the ship parts of a line that needs every open cell (made in
    // QVNavSolverLines.cpp for the two values).
    template <QVNavCellValue value> bool fillLines(int slot, const Emit& emit);
    void fillLineDirectly(bool isColumn, int line, QVNavCellValue value);
    bool neighbourLineShort(const Emit& emit);
    // Where changeLog_ stood when the last look of neighbourLineShort that went to its end
    // began (kWholeBoard: none), and the rows then columns with new water since (its working
    // space).
    size_t shortSeenAt_ = ~size_t{0};
    std::vector<char> newWaterLines_;
    // Partial ships and the fleet (QVNavSolverShips.cpp).
    bool shipGrowth(const Emit& emit);
    void indexPlacesByCell();
    void tallyPlace(const Place& place);
    // The step growing the ship part at `cell` (in freshStep), given the places covering it.
    QVNavSolverStep& growthAt(int cell);
    bool unreachable(const Emit& emit);
    bool fleetFit(const Emit& emit);
    // Trial (QVNavSolverTrial.cpp).
    bool trial(const Emit& emit);
    // The open cells in the order the trials look at them; returns how many come first for
    // lying beside a ship part.
    size_t trialOrder(std::vector<int>& order);
    std::vector<int> trialOrder_, trialLater_;  // working space of trial and trialOrder
    // Assumes `assumed` at `cell` in `attempt`; true, with the step refuting it in `step`,
    // when that breaks a rule.
    bool refutes(QVNavSolver& attempt, int cell, QVNavCellValue assumed, int innerTier, bool startIsSound,
                 QVNavSolverStep& step);
    // Quick trials (tier 1 and the plain rules) that broke nothing, per cell and value, with
    // the cells each decided. Such a trial reads only the lines of those cells and the cells
    // within two of one; while the tiers below have finished (solve, nextStep: not stepOf) and
    // no cell decided since lies there, it would break nothing again and is not repeated.
    bool trialsAfterLowerTiers_ = false;
    std::vector<char> quietTrial_;  // per cell * 2 + (assumed a ship part ? 1 : 0)
    // The cells each decided: quietCells_[quietFrom_[entry] .. + quietCount_[entry]), the
    // cells of trials forgotten or found again staying until there are more of them than of
    // the others.
    std::vector<int> quietCells_, quietFrom_, quietCount_, quietCellsSpare_;
    size_t quietCellsLive_ = 0;
    void compactQuietCells();
    size_t quietTrialsSeenAt_ = 0;         // changeLog_ when they were last checked
    bool quietTrialsIncremental_ = false;  // the mode of the techniques they were found in
    std::vector<char> decidedNear_;        // working space: per row, column and cell
    // Forgets the quiet trials that the cells decided since could change (all of them unless
    // `keepUndisturbed`).
    void forgetDisturbedQuietTrials(bool keepUndisturbed);
    bool isQuietTrial(int cell, QVNavCellValue assumed) const {
        return quietTrial_[qvnav::idx(cell * 2 + (assumed == QVNavCellValue::Ship ? 1 : 0))] != 0;
    }
    // `decided`: the `count` cells the trial decided, the assumed one first.
    void rememberQuietTrial(int cell, QVNavCellValue assumed, const int* decided, size_t count);
    // A quick trial that breaks nothing, found without the copy (see QVNavSolverTrial.cpp),
    // in the states of waterStartsNothing: the quickDecidedCount_ cells it decides are left in
    // quickDecided_, the values they take in quickDecidedValue_.
    bool quickTrialBreaksNothing(int cell, QVNavCellValue assumed);
    std::vector<int> quickDecided_;
    std::vector<QVNavCellValue> quickDecidedValue_;
    size_t quickDecidedCount_ = 0;
    std::vector<int> quickDecidedAt_, quickShips_, quickLines_;  // its working space
    std::vector<char> quickLineQueued_;
    // Per cell * 2 + (a ship part ? 1 : 0): a trial implied quiet in the current search of
    // trials, quick or with the fleet, when it holds impliedSearch_ (one number per search, so
    // nothing is cleared).
    std::vector<uint32_t> impliedQuiet_, impliedFleetQuiet_;
    uint32_t impliedSearch_ = 0;
    // Whether one of `cells` is a given middle part or beside one.
    bool besideGivenMiddle(const std::vector<int>& cells) const;
    // A quick trial of water at `cell` that can start nothing (see QVNavSolverTrial.cpp), in
    // states that broke no local rule and whose tier-1 techniques have seen every change.
    bool tierOneCaughtUp() const;
    bool waterStartsNothing(int cell) const;

    // A broken rule; the fleet's counts and places only when `withFleet`.
    std::string contradictionIn(bool withFleet, QVNavTechnique* brokenBy, std::vector<int>* cells,
                                std::vector<QVNavSolverLine>* lines) const;
    // The rules one by one (QVNavSolverRules.cpp), within the lines and cells of a scope.
    struct Broken;
    // The lines and the cells (in cell order) that the checks look at.
    struct CheckScope {
        std::vector<int> rows, cols;  // each in order
        std::vector<int> cells;
        bool inCellOrder = true;   // else the checks keep the broken cell that comes first
        std::vector<char> marked;      // per cell, while the cells are collected
        std::vector<char> lineMarked;  // per row, then per column, while the lines are
    };
    // The whole board, or the lines and ship parts that the changes from changeLog_[from] on
    // reach (kWholeBoard: every line and cell).
    static constexpr size_t kWholeBoard = ~size_t{0};
    void fillScope(CheckScope& scope, size_t from) const;
    static void markScopeLine(CheckScope& scope, std::vector<int>& lines, int mark);
    // No line number exceeded or out of reach, no touching or bent ship, no given part out of
    // shape, no ship longer than the longest of the fleet.
    // The states at changeLog_[rulesHeldAt_] broke none of them (kWholeBoard: not known), so
    // that the next check looks only at what changed since: cells are only ever decided.
    bool localRulesHold();
    size_t rulesHeldAt_ = kWholeBoard;
    bool lineCountBroken(const CheckScope& scope, Broken& broken) const;
    bool givenShapeBroken(int cell) const;
    bool cellRuleBroken(const CheckScope& scope, Broken& broken) const;
    bool cellRuleBrokenAt(int cell, Broken& broken) const;
    bool fleetBroken(const CheckScope& scope, Broken& broken) const;
    bool shipTooLong(const CheckScope& scope, Broken& broken) const;
    bool fleetCountBroken(Broken& broken) const;
    bool shipPartUncovered(Broken& broken) const;
    bool completeShipsBroken(Broken& broken) const;
    // Applies the tiers 1..maxTier to their end; false on a contradiction.
    bool propagate(int maxTier, int* grade, std::vector<QVNavSolverStep>* steps, int* rounds = nullptr);

    void set(int cell, QVNavCellValue value);
    void write(int cell, QVNavCellValue value);
    // The solver a trial copy was last restarted from, at which of its changes: restarting
    // from the same states takes back the copy's own changes instead of copying.
    const QVNavSolver* restartedFrom_ = nullptr;
    uint64_t restartedAt_ = 0;
    QVNavSolverStep& freshStep();
    QVNavSolverStep stepSpace_;  // freshStep
    // Adds a change to an open cell; a decided cell with the other value marks a conflict.
    bool addChange(QVNavSolverStep& step, int row, int col, QVNavCellValue value);
    // Whether (row, col) is an open cell, then put in `cell`; a cell off the board given a
    // ship part, or a decided cell with the other value, marks a conflict.
    bool isOpenFor(int row, int col, QVNavCellValue value, int* cell);
    // In a propagation that keeps no steps (a quick trial, a solve without steps) the tier-1
    // techniques write their cells at once: the cells, their order and the conflicts of the
    // steps they would build and apply (writeChange is addChange and apply in one).
    bool directWrites_ = false;
    bool writeChange(int row, int col, QVNavCellValue value);
    bool onBoard(int row, int col) const {  // one unsigned comparison per side
        return static_cast<unsigned>(row) < static_cast<unsigned>(puzzle_.rows) &&
               static_cast<unsigned>(col) < static_cast<unsigned>(puzzle_.cols);
    }
    QVNavCellValue at(int row, int col) const {  // outside the board: water
        if (!onBoard(row, col)) return QVNavCellValue::Water;
        return cells_[qvnav::idx(row * puzzle_.cols + col)];
    }
    bool isShip(int row, int col) const { return at(row, col) == QVNavCellValue::Ship; }
    // A row's (or, when `isColumn`, a column's) ship parts, open cells and number.
    int lineShips(bool isColumn, int line) const { return (isColumn ? colShips_ : rowShips_)[qvnav::idx(line)]; }
    int lineUnknown(bool isColumn, int line) const { return (isColumn ? colUnknown_ : rowUnknown_)[qvnav::idx(line)]; }
    int lineHint(bool isColumn, int line) const {
        return (isColumn ? puzzle_.colHints : puzzle_.rowHints)[qvnav::idx(line)];
    }
    bool isUnknown(int row, int col) const { return at(row, col) == QVNavCellValue::Empty; }
    // Every place of every fleet length that the current states still allow
    // (QVNavSolverPlaces.cpp), in steps.
    void computePlaces();
    void measureOpenRuns();
    void findFittingPlaces();
    void keepFittingPlaces(const std::vector<Place>& candidates);
    bool anyLineOverItsNumber() const;
    void groupPlacesByLength();
    bool placeFits(const Place& place) const;
    // placeFits past its first look (enough open cells along the line from its start).
    bool placeFitsAlongOpenCells(const Place& place) const;
    bool placeIsComplete(const Place& place) const;
    // The cells of a place: `length` cells from its start, down a column or along a row.
    QVNavGridLine cellsOf(const Place& place) const {
        return {place.start, place.vertical ? puzzle_.cols : 1, place.length};
    }
    int placeCell(const Place& place, int i) const { return cellsOf(place).cell(i); }
    // The rows and columns a place covers, first to last.
    struct PlaceBox {
        int r0, c0, r1, c1;
    };
    static PlaceBox boxOf(const Place& place) {
        const int r0 = place.row, c0 = place.col;
        return place.vertical ? PlaceBox{r0, c0, r0 + place.length - 1, c0} : PlaceBox{r0, c0, r0, c0 + place.length - 1};
    }

    std::shared_ptr<const QVNavSolverPuzzle> puzzleHolder_;
    const QVNavSolverPuzzle& puzzle_;  // *puzzleHolder_
    std::shared_ptr<const std::vector<char>> givenPartNear_;  // per cell: a given part there or beside
    std::vector<QVNavCellValue> cells_;
    std::vector<int> rowShips_, rowUnknown_, colShips_, colUnknown_;
    int unknownTotal_ = 0;
    std::vector<int> lengths_;        // distinct fleet lengths, longest first
    std::vector<int> lengthCount_;    // ships of each length, indexed by length
    int maxLength_ = 0;
    std::vector<Place> places_;       // computePlaces
    std::vector<Place> fitting_;      // every place that fits, complete or not, in search order
    bool fittingValid_ = false;       // fitting_ holds every place that fits (and maybe more)
    const std::vector<Place>* fittingSource_ = nullptr;  // a trial copy's: the original's fitting_
    std::vector<Place> openPlaces_;   // working space of groupPlacesByLength
    std::vector<int> placesPerLength_;    // places left per length (complete ones included)
    std::vector<int> completePerLength_;  // complete ships per length
    std::vector<int> openRight_, openDown_;  // open cells from a cell on (computePlaces)
    // The lines whose open runs and ship neighbours changed since measureOpenRuns (a row's
    // cells hold openRight_ and shipBesideAcross_, a column's openDown_ and shipBesideAlong_).
    std::vector<char> rowRunsStale_, colRunsStale_;
    bool runsAllStale_ = true;
    void measureRowRuns(int row);
    // Where changeLog_ stood when fitting_ was found; the solver whose fitting_ is
    // fittingSource_. A place with no changed cell in it or its ring, and no new ship part in
    // its lines, fits as it did (keepFittingPlaces).
    size_t fittingLogAt_ = 0;
    const QVNavSolver* fittingOwner_ = nullptr;
    // Per line, changed since the candidates were found, and with a new ship part then; running
    // counts of both.
    std::vector<char> staleLines_, shipLines_;
    std::vector<int> staleRowsBefore_, staleColsBefore_, shipRowsBefore_, shipColsBefore_;
    // Marks the lines of log[from..] (and those of its ship parts); returns how many were new.
    int markStaleLines(const std::vector<int>& log, size_t from);
    bool placeMayHaveChanged(const Place& place) const;
    void measureColumnRuns(int col);
    std::vector<char> shipBesideAlong_;      // a ship part above or below the cell
    std::vector<char> shipBesideAcross_;     // a ship part left or right of the cell
    uint64_t changeCounter_ = 0;          // cell changes so far, so the places are reused
    uint64_t placesStamp_ = 0;
    bool placesValid_ = false;
    bool conflict_ = false;               // a step met a decided cell with the other value
    int depth_ = 0;                   // trial nesting
    int trialFrom_ = 0;               // where the trials start looking
    int stopAtCell_ = -1;             // solveUntilDecided
    bool grewNothingInOriginal(int cell) const;
    // The places covering each ship part whose growth this solver found empty or applied:
    // those of `cell` are grownPlaces_[grownFrom_[cell] .. + grownCount_[cell]) while
    // grownEpoch_[cell] is growthEpoch_ (a restart of a trial copy starts a new epoch).
    bool grownAlready(int cell) const;
    void rememberGrown(int cell);
    std::vector<Place> grownPlaces_;
    std::vector<int> grownFrom_, grownCount_;
    std::vector<uint32_t> grownEpoch_;
    uint32_t growthEpoch_ = 1;
    // computePlaces' searches so far, and the one the cell index of shipGrowth was built for.
    uint64_t placesGeneration_ = 0;
    uint64_t indexGeneration_ = ~uint64_t{0};
    bool growthQuiet_ = false;            // shipGrowth's last call found nothing, at
    uint64_t growthQuietStamp_ = 0;       // this changeCounter_
    const QVNavSolver* quietOriginal_ = nullptr;  // a trial copy's original, when that holds
    // Working space of shipGrowth, kept between calls.
    std::vector<int> scratchHead_, scratchCount_, scratchNext_, scratchCovering_;  // indexPlacesByCell
    std::vector<int> scratchInShip_, scratchInRing_, scratchTouched_;
    // Cells in the order they were decided, and how far each tier-1 technique has looked.
    std::vector<int> changeLog_;
    size_t cursor_[4] = {0, 0, 0, 0};
    bool scanned_[4] = {false, false, false, false};
    bool incremental_ = false;
    bool checkChangedOnly_ = false;   // a trial copy from sound states: see restartTrialFrom
    struct LookRange {
        bool all;  // every cell: from and to are cells, else positions in changeLog_
        size_t from, to;
    };
    LookRange cellsToLookAt(int slot);
    int cellToLookAt(const LookRange& range, size_t i) const {
        return range.all ? static_cast<int>(i) : changeLog_[i];
    }
    // Working space of the tier-1 techniques and the rule checks, kept between calls.
    std::vector<int> partsToLook_;
    void linesToLookAt(int slot);       // fills rowsToLook_ and colsToLook_
    static void sortFewLines(std::vector<int>& lines);
    std::vector<int> rowsToLook_, colsToLook_;
    std::vector<char> lineMarks_;
    mutable CheckScope scope_;  // the rule checks' working space (no state of the puzzle)
    mutable std::vector<char> coveredSpace_;  // per cell, covered by a place (working space)
    mutable uint64_t coveredGeneration_ = ~uint64_t{0};  // the places it was marked for
    std::vector<Place> fleetFitPlaces_;       // working space of fleetFit
    // The cells covered by a place, in coveredSpace_.
    const std::vector<char>& markCoveredCells() const;
};
