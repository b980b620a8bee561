package com.quovelle.desktop;

/** The core's entries only a desktop host or a tool needs; the phone's contract has none of them. */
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

    /** The open puzzle's state as JSON (see the README's scripting section). */
    public static native String nativeStateJson();

    public static native int nativeDrawCallsLastFrame();

    /**
     * The explained hint for the open board as JSON: kind ("wrong-cell", "deduction", ...),
     * technique, text, changes, reasonCells and reasonLines (cells with row and col); or {"error"}.
     */
    public static native String nativeHintJson();

    /**
     * Generates a puzzle of rows x cols at level 1 to 4 from `seed` and imports it into the
     * data directory. JSON: {"id", "name", "directory", "grade", "seed", "given"}, or {"error"}.
     */
    public static native String nativeGeneratePuzzle(int rows, int cols, int level, long seed);
}
