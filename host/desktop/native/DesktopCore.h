#pragma once
// What only a desktop host or a tool asks of the core, beside the phone's contract: importing
// a puzzle document into the data directory under its identity, where a cell of the board
// lies in the window (so scripts can touch cells without knowing the layout), the state of
// the open puzzle as JSON, and the draw calls of the last frame.
//
// Depends on: the engine (director, files), generic/app (the open puzzle, the directories),
// the ship game's board model, hint and generator. Runs on the engine's thread, like every entry point.
#include <string>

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

    // The explained hint for the open puzzle's board as it is now: a wrong cell first, else
    // the next deduction (JSON of QVNavHint, cells with row, col and the board's index), or
    // {"error"} when no board is open. Reads the board, changes nothing.
    static std::string hintJson();

    // Makes a puzzle of rows x cols at `level` (1..4) from `seed` with the core's generator and
    // imports it as importPuzzle does (the document is written under its identity). JSON:
    // {"id", "name", "directory", "grade", "seed", "given"}, or {"error"} with the generator's
    // own message when it refuses the options or cannot reach the level.
    static std::string generatePuzzle(int rows, int cols, int level, unsigned long long seed);
};
