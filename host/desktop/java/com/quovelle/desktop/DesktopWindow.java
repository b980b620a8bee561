package com.quovelle.desktop;

import java.util.function.Consumer;
import javax.swing.Action;
import javax.swing.JFrame;
import javax.swing.JOptionPane;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * The desktop host's window: the board as the core draws it, a toolbar and menus with the
 * phone app's actions, a status line, short messages and the solved message. The Swing thread
 * makes no call that touches the engine: it posts to the engine thread and hears back through
 * invokeLater. Only the generator's pure entries (CoreSession.makePuzzle, defaultFleet) run
 * off the engine thread.
 */
final class DesktopWindow {
    private final JFrame frame = new JFrame("Navora");
    private final FramePanel panel;
    private final EngineLoop loop;
    private final StatusLine status;
    private final HintFlow hints;
    private final NewPuzzleFlow newPuzzles;
    private final PuzzleChooser chooser;
    private final WindowActions actions;
    private volatile boolean closing;
    private Runnable onClosed = () -> {};

    /**
     * `sessionMaker` and `starter` run on the engine thread when {@link #startEngine} is called;
     * with `measuring` the loop draws unpaced and paints every frame before the next.
     */
    DesktopWindow(HostSettings settings, PuzzleCatalog catalog, int width, int height,
                  java.util.concurrent.Callable<CoreSession> sessionMaker, Consumer<CoreSession> starter, boolean measuring) {
        panel = new FramePanel(width, height);
        panel.setPaintAtOnce(measuring);
        loop = new EngineLoop(sessionMaker, s -> {
            session = s;
            s.setObserver(observer());
            starter.accept(s);
        }, panel, measuring);
        panel.attach(loop);
        status = new StatusLine(loop, this::isClosing);
        hints = new HintFlow(panel, loop, status);
        newPuzzles = new NewPuzzleFlow(frame, panel, loop, status, hints, this::refreshStateOnEngine);
        chooser = new PuzzleChooser(frame, panel, loop, hints, settings, catalog, this::refreshStateOnEngine);
        actions = new WindowActions(frame, panel, loop, settings, hints, newPuzzles, chooser);
        frame.setJMenuBar(new WindowMenus(frame, actions, loop, settings).menuBar(chooser, this::close));
        WindowLayout.layOut(frame, actions, panel, status);
        WindowLayout.followLifecycle(frame, loop, this::close);
        frame.pack();
        frame.setLocationByPlatform(true);
        hints.followBoard();
    }

    JFrame frame() {
        return frame;
    }

    FramePanel panel() {
        return panel;
    }

    EngineLoop loop() {
        return loop;
    }

    /** The status line's words (Swing thread). */
    String statusText() {
        return status.text();
    }

    /** Starts the engine thread (the core's first init) and waits until it runs. */
    void startEngine() {
        loop.startThread();
    }

    void show() {
        frame.setVisible(true);
        panel.requestFocusInWindow();
        new Timer(500, e -> status.refresh()).start();
        refreshState();
    }

    // --- what the core reports (engine thread) ------------------------------------------

    CoreSession.Observer observer() {
        return new CoreSession.Observer() {
            @Override
            public void changeCode(int code) {
                // The availability is asked at once, on the engine thread, as the phone does.
                CoreSession s = loopSession();
                boolean canUndo = s.hasUndo();
                boolean canRedo = s.hasRedo();
                boolean pencilOn = s.isPencilMarks();
                long seconds = s.playTime();
                SwingUtilities.invokeLater(() -> {
                    actions.showAvailability(canUndo, canRedo, pencilOn);
                    if (code == 2) {
                        panel.showToast("Solved!");
                        JOptionPane.showMessageDialog(frame, "Solved in " + StatusLine.clock(seconds) + ". Well done!",
                                "Solved", JOptionPane.INFORMATION_MESSAGE);
                    }
                });
            }

            @Override
            public void toast(String text) {
                SwingUtilities.invokeLater(() -> panel.showToast(text));
            }

            @Override
            public void cursorTip() {
                SwingUtilities.invokeLater(() -> panel.showToast("Tip: hold a finger on a cell to paint a run of cells"));
            }
        };
    }

    /** Set on the engine thread when the loop starts; used there only. */
    private CoreSession session;

    private CoreSession loopSession() {
        return session;
    }

    // --- new puzzles -------------------------------------------------------------------

    /** The last "New puzzle…" once it is over (its puzzle opened or refused), else null. */
    NewPuzzleFlow.GenerationReport lastGeneration() {
        return newPuzzles.lastGeneration();
    }

    /** See {@link NewPuzzleFlow#holdMadePuzzles}. */
    void holdMadePuzzles(java.util.concurrent.CountDownLatch gate) {
        newPuzzles.holdMadePuzzles(gate);
    }

    Action newPuzzleAction() {
        return newPuzzles.action();
    }

    /** Makes a puzzle on the generator thread and opens it (Swing thread); see {@link NewPuzzleFlow#make}. */
    void newPuzzle(int rows, int cols, int[] fleet, int level, long seed) {
        newPuzzles.make(rows, cols, fleet, level, seed);
    }

    // --- closing -----------------------------------------------------------------------

    void close() {
        if (closing) return;
        closing = true;
        frame.setTitle("Navora — saving");
        // Documents are written on the engine thread before the window goes.
        new Thread(() -> {
            loop.stop();
            SwingUtilities.invokeLater(() -> {
                frame.dispose();
                onClosed.run();
            });
        }, "navora-close").start();
    }

    /** Runs on the Swing thread once the documents are written and the window is gone. */
    void setOnClosed(Runnable onClosed) {
        this.onClosed = onClosed;
    }

    boolean isClosing() {
        return closing;
    }

    // --- the puzzle's name, undo and pencil marks --------------------------------------

    private void refreshState() {
        loop.post(this::refreshStateOnEngine);
    }

    private void refreshStateOnEngine(CoreSession s) {
        java.util.Map<String, Object> state = s.state();
        String name = state.get("name") instanceof String ? (String) state.get("name") : "";
        String id = state.get("id") instanceof String ? (String) state.get("id") : "";
        boolean canUndo = s.hasUndo();
        boolean canRedo = s.hasRedo();
        boolean pencilOn = s.isPencilMarks();
        SwingUtilities.invokeLater(() -> {
            status.setPuzzleName(name.isEmpty() ? id : name);
            frame.setTitle(status.puzzleName().isEmpty() ? "Navora" : "Navora — " + status.puzzleName());
            actions.showAvailability(canUndo, canRedo, pencilOn);
        });
    }
}
