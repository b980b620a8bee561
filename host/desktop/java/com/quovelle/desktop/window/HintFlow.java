package com.quovelle.desktop.window;

import com.quovelle.desktop.hint.Hint;
import com.quovelle.desktop.hint.HintView;
import com.quovelle.desktop.session.CoreSession;
import javax.swing.SwingUtilities;

/**
 * The window's Hint: asks the core, marks the cells over the board's frame and says the hint
 * in the status line, until the board is played on. The hint's fields belong to the engine
 * thread; the status line and the panel are changed on the Swing thread.
 */
final class HintFlow {
    private final FramePanel panel;
    private final EngineLoop loop;
    private final StatusLine status;
    /** The hint showing and the cells it was asked for (engine thread only). */
    private Hint shownHint;
    private Object cellsWhenHinted;
    private int hintRows;
    private int hintCols;

    HintFlow(FramePanel panel, EngineLoop loop, StatusLine status) {
        this.panel = panel;
        this.loop = loop;
        this.status = status;
    }

    /**
     * The hint's marks follow the board each frame (a pan or a zoom moves the cells), and go
     * once the player changes the board.
     */
    void followBoard() {
        loop.setAfterFrame(s -> panel.setHintMarks(shownHint == null ? null : HintView.marks(s, shownHint, hintRows, hintCols)));
        panel.setAfterGesture(() -> loop.post(s -> {
            if (shownHint != null && !s.state().get("cells").equals(cellsWhenHinted)) clear();
        }));
    }

    /** Asks the core for the hint of the board as it is, marks it and says it (engine thread). */
    void show(CoreSession s) {
        Hint hint = Hint.ask(s);
        java.util.Map<String, Object> state = s.state();
        shownHint = hint.isSolved() ? null : hint;
        cellsWhenHinted = state.get("cells");
        hintRows = state.get("rows") instanceof Double ? ((Double) state.get("rows")).intValue() : 0;
        hintCols = state.get("cols") instanceof Double ? ((Double) state.get("cols")).intValue() : 0;
        String words = hint.statusText();
        SwingUtilities.invokeLater(() -> {
            status.setHintWords(words);
            status.show();
        });
    }

    /** Runs an action that changes the board: the hint showing no longer fits it (engine thread). */
    void played(Runnable action) {
        action.run();
        clear();
    }

    /** Takes the hint's marks and words away (engine thread). */
    void clear() {
        if (shownHint == null && cellsWhenHinted == null) return;
        shownHint = null;
        cellsWhenHinted = null;
        SwingUtilities.invokeLater(() -> {
            status.setHintWords(null);
            panel.clearHintMarks();
            status.show();
            status.refresh();
        });
    }
}
