package com.quovelle.desktop.session;

/**
 * The change codes the core reports to the host (GenPuzzleActivity.onNativePuzzleChanged), one
 * integer per report. Scripts name them by these numbers (`expect codes 0 5`).
 */
public final class ChangeCode {
    /** A (re)initialised renderer or another puzzle: every question is asked again. */
    public static final int REFRESH = 0;
    /** Undo or redo availability changed. */
    public static final int UNDO_REDO = 1;
    /** The puzzle is solved (its solution shown, or the player completed it). */
    public static final int SOLVED = 2;
    /** The board was cleared (restart). */
    public static final int CLEARED = 3;
    /** The assistant hint was shown or hidden, or the game reported a change of its own. */
    public static final int ASSISTANT_OR_USER = 4;
    /** The board view is ready (loaded or reloaded). */
    public static final int VIEW_READY = 5;

    private ChangeCode() {}

    /** The code's meaning in the host's log. */
    public static String describe(int code) {
        switch (code) {
            case REFRESH: return "puzzle opened or surface ready";
            case UNDO_REDO: return "undo or redo availability changed";
            case SOLVED: return "solved";
            case CLEARED: return "cleared";
            case ASSISTANT_OR_USER: return "assistant hint or extra change";
            case VIEW_READY: return "board view ready";
            default: return "unknown";
        }
    }
}
