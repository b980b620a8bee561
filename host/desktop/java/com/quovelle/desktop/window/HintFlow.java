package com.quovelle.desktop.window;

import com.quovelle.desktop.hint.Hint;
import com.quovelle.desktop.hint.HintView;
import com.quovelle.desktop.session.CoreSession;
import java.awt.event.ActionEvent;
import java.awt.event.KeyEvent;
import javax.swing.AbstractAction;
import javax.swing.Action;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;

/**
 * The window's Hint: asks the core, marks the cells over the board's frame and says the hint
 * in the status line, until the board is played on. A followed assumption (a trial, or a wrong
 * cell's placed value followed to a broken rule) is shown a page at a time: the assumption,
 * each step with its own cells and lines marked, the broken rule, the conclusion; Next and
 * Back (the buttons beside the words, Page Down and Page Up) turn the pages. The hint's fields
 * belong to the engine thread; the status line, the buttons and the panel are changed on the
 * Swing thread.
 */
final class HintFlow {
    private final FramePanel panel;
    private final EngineLoop loop;
    private final StatusLine status;
    final Action next;
    final Action back;
    final HintSteps steps;
    /** The hint showing, its page and the cells it was asked for (engine thread only). */
    private Hint shownHint;
    private int page;
    private Object cellsWhenHinted;
    private int hintRows;
    private int hintCols;

    HintFlow(FramePanel panel, EngineLoop loop, StatusLine status) {
        this.panel = panel;
        this.loop = loop;
        this.status = status;
        next = turning("Next", "The hint's next step", KeyEvent.VK_PAGE_DOWN, 1);
        back = turning("Back", "The hint's step before", KeyEvent.VK_PAGE_UP, -1);
        steps = new HintSteps(back, next);
    }

    private Action turning(String name, String description, int key, int by) {
        Action action = new AbstractAction(name) {
            private static final long serialVersionUID = 1L;

            @Override
            public void actionPerformed(ActionEvent e) {
                loop.post(s -> turn(by));
            }
        };
        action.putValue(Action.ACCELERATOR_KEY, KeyStroke.getKeyStroke(key, 0));
        action.putValue(Action.SHORT_DESCRIPTION, description);
        action.setEnabled(false);
        return action;
    }

    /**
     * The hint's marks follow the board each frame (a pan or a zoom moves the cells), and go
     * once the player changes the board.
     */
    void followBoard() {
        loop.setAfterFrame(s -> panel.setHintMarks(shownHint == null ? null
                : HintView.marks(s, shownHint.pages().get(page), hintRows, hintCols)));
        panel.setAfterGesture(() -> loop.post(s -> {
            if (shownHint != null && !s.state().get("cells").equals(cellsWhenHinted)) clear();
        }));
    }

    /** Asks the core for the hint of the board as it is, marks it and says it (engine thread). */
    void show(CoreSession s) {
        Hint hint = Hint.ask(s);
        java.util.Map<String, Object> state = s.state();
        shownHint = hint.isSolved() ? null : hint;
        page = 0;
        cellsWhenHinted = state.get("cells");
        hintRows = state.get("rows") instanceof Double ? ((Double) state.get("rows")).intValue() : 0;
        hintCols = state.get("cols") instanceof Double ? ((Double) state.get("cols")).intValue() : 0;
        say(hint, 0);
    }

    /** Turns the hint's pages by `by` (engine thread); nothing past the first or the last. */
    void turn(int by) {
        if (shownHint == null || !shownHint.isStepped()) return;
        int to = Math.max(0, Math.min(shownHint.pages().size() - 1, page + by));
        if (to == page) return;
        page = to;
        say(shownHint, page);
    }

    /** The page showing (engine thread): 0 for the first, or for no hint. */
    int page() {
        return page;
    }

    /** The hint showing, or null (engine thread). */
    Hint shown() {
        return shownHint;
    }

    private void say(Hint hint, int at) {
        String words = hint.statusText(at);
        boolean stepped = hint.isStepped();
        boolean first = at == 0, last = at == hint.pages().size() - 1;
        String whole = hint.text();
        SwingUtilities.invokeLater(() -> {
            status.setHintWords(words, whole);
            status.show();
            steps.show(stepped);
            back.setEnabled(stepped && !first);
            next.setEnabled(stepped && !last);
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
        page = 0;
        cellsWhenHinted = null;
        SwingUtilities.invokeLater(() -> {
            status.setHintWords(null, null);
            panel.clearHintMarks();
            steps.show(false);
            back.setEnabled(false);
            next.setEnabled(false);
            status.show();
            status.refresh();
        });
    }
}
