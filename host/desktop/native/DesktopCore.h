#pragma once
// What only a desktop host or a tool asks of the core, beside the phone's contract: importing
// a puzzle document into the data directory under its identity, where a cell of the board
// lies in the window (so scripts can touch cells without knowing the layout), the state of
// the open puzzle as JSON, and the draw calls of the last frame.
//
// Depends on: the engine (director, files), generic/app (the open puzzle, the directories),
// the ship game's board model, hint and generator.
//
// Threads: every member runs on the engine's thread, like every entry point, except the two
// marked "any thread" (defaultFleet and makePuzzle). Those are a deliberate departure for the
// desktop window only: making a large puzzle takes up to a second, and on the engine's thread
// the window would draw no frame meanwhile. They run the pure generator and nothing else: no
// director, scene, open puzzle, file, user default, log or host call, and no state kept
// between calls, so a worker thread may call them while the engine's thread draws. What they
// make goes back to the engine's thread (keepMadePuzzle), which writes and opens it.
#include <string>
#include <vector>

// A puzzle the generator made (or why it made none), carried from the thread that made it to
// the engine's thread that keeps it.
struct DesktopMadePuzzle {
    std::string error;        // the generator's own words when it made no puzzle
    int rows = 0;
    int cols = 0;
    int grade = 0;            // the level it has (the one asked for)
    int given = 0;            // given cells
    int attempts = 0;         // hidden fleets the generator tried
    unsigned long long seed = 0;
    std::vector<int> fleet;   // the ship lengths hidden (the default fleet of the size when none was asked)
    std::vector<int> source;  // the document's cells in grid order: 1 water, 2 ship, -1 and -2 given
};

class DesktopCore {
public:
    DesktopCore() = delete;

    // Copies the document at `path` byte for byte to "caf.xml" in the directory of its
    // identity (the identity the core gives it when it opens it). JSON: {"id", "name",
    // "directory"} on success, {"error"} otherwise. The open puzzle is left as it is.
    static std::string importPuzzle(const std::string& path);

    // The centre of the cell (row, col) of the board view in the host's view pixels, y down.
    // Row = the row count (or col = the column count) names the number beside the grid of that
    // column (row). False when no board view is showing or there is no such cell.
    static bool cellViewPoint(int row, int col, float* x, float* y);
    // The middle of the first ship of `length` in the ships panel, in view pixels, y down.
    static bool panelShipViewPoint(int length, float* x, float* y);

    // The open puzzle as JSON: identity, name, size, cells, pencil marks, undo and redo,
    // solved and cleared, errors, play time, and the board view's zoom and offset.
    static std::string stateJson();

    static unsigned drawCallsLastFrame();

    // One line of a puzzle list: QVNavPuzzleSummary::json of the document at `puzzlePath` and
    // the save at `savePath` (empty: none), in plain ASCII. Reads files only; opens nothing.
    static std::string puzzleSummaryJson(const std::string& puzzlePath, const std::string& savePath);

    // The explained hint for the open puzzle's board as it is now: a wrong cell first, else
    // the next deduction (JSON of QVNavHint, cells with row, col and the board's index), or
    // {"error"} when no board is open. Reads the board, changes nothing.
    static std::string hintJson();

    // The ship lengths the generator hides on a board of rows x cols when none are asked for;
    // none for a size outside the generator's (QVNavGenerator::kMinSide..kMaxSide). Any thread.
    static std::vector<int> defaultFleet(int rows, int cols);

    // Runs the generator for a puzzle of rows x cols at `level` (1..4) from `seed`, with the
    // ship lengths of `fleet` (empty: the default fleet of the size). Writes nothing, opens
    // nothing. Any thread.
    static DesktopMadePuzzle makePuzzle(int rows, int cols, const std::vector<int>& fleet, int level,
                                        unsigned long long seed);
    // The same as JSON: {"rows", "cols", "grade", "seed", "given", "attempts", "fleet",
    // "source"}, or {"error"}. Any thread.
    static std::string madePuzzleJson(const DesktopMadePuzzle& made);

    // Writes the made puzzle's document into the data directory under its identity (variant
    // from the size, a serial from the seed and the level) as importPuzzle does; a serial that
    // holds another puzzle is never written over, the next free one of the level is taken.
    // The open puzzle is left as it is. JSON: {"id", "name", "directory", "grade", "seed",
    // "given"}, or {"error"} (the generator's words when it made none).
    static std::string keepMadePuzzle(const DesktopMadePuzzle& made);

    // makePuzzle, then keepMadePuzzle, on the engine's thread: what a script does, in order.
    static std::string generatePuzzle(int rows, int cols, const std::vector<int>& fleet, int level,
                                      unsigned long long seed);
};
