package com.quovelle.desktop;

/**
 * The core's entries only a desktop host or a tool needs; the phone's contract has none of them.
 * Every one belongs on the engine thread, except the two marked "any thread": they run the
 * core's pure generator and nothing else, so the window makes a large puzzle on a thread of its
 * own while the engine thread goes on drawing (a departure from the one-thread rule that only
 * this host takes; see DesktopCore.h).
 */
public final class DesktopCore {
    private DesktopCore() {}

    /**
     * Copies the puzzle document at `path` into the data directory under the identity the core
     * gives it. JSON: {"id", "name", "directory"}, or {"error"}.
     */
    public static native String nativeImportPuzzle(String path);

    /**
     * The centre of a cell of the showing board in view pixels (y down), or null. Row = rows
     * (or column = columns) names the column's (row's) number beside the grid.
     */
    public static native float[] nativeCellViewPoint(int row, int col);

    /** The middle of the first ship of `length` in the ships panel, in view pixels (y down), or null. */
    public static native float[] nativePanelShipViewPoint(int length);

    /** The open puzzle's state as JSON (what `print state` shows: see host/desktop/README.md). */
    public static native String nativeStateJson();

    public static native int nativeDrawCallsLastFrame();

    /**
     * One line of a puzzle list, read by the core from the puzzle document and its save (null:
     * none): {"id", "title", "rows", "cols", "level", "score" (null: "no grade"), "rounds",
     * "grade", "solved", "started", "openCells", "playSeconds", "lastPlayed"}, or {"path", "error"}.
     * Reads files only.
     */
    public static native String nativePuzzleSummaryJson(String puzzlePath, String savePath);

    /**
     * The explained hint for the open board as JSON: kind ("wrong-cell", "deduction", ...),
     * technique, text, changes, reasonCells and reasonLines (cells with row and col); or {"error"}.
     */
    public static native String nativeHintJson();

    /**
     * Generates a puzzle of rows x cols with the ship lengths of `fleet` (null or empty: the
     * size's default) at level 1 to 4 from `seed` and imports it into the data directory.
     * JSON: {"id", "name", "directory", "grade", "seed", "given"}, or {"error"}.
     */
    public static native String nativeGeneratePuzzle(int rows, int cols, int[] fleet, int level, long seed);

    /** The ship lengths the generator hides on a board of rows x cols when none are asked for. Any thread. */
    public static native int[] nativeDefaultFleet(int rows, int cols);

    /**
     * Runs the generator only: nothing is written or opened. JSON: {"rows", "cols", "grade",
     * "seed", "given", "attempts", "fleet", "source"}, or {"error"} with the generator's words.
     * Any thread.
     */
    public static native String nativeMakePuzzle(int rows, int cols, int[] fleet, int level, long seed);

    /**
     * Writes what {@link #nativeMakePuzzle} made into the data directory under its identity (a
     * serial held by another puzzle is never written over). The open puzzle stays. JSON as
     * {@link #nativeGeneratePuzzle}.
     */
    public static native String nativeKeepMadePuzzle(int rows, int cols, int grade, long seed, int[] fleet, int[] source);
}
