package com.quovelle.desktop.window;

import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import java.awt.event.ActionEvent;
import java.util.concurrent.CountDownLatch;
import java.util.function.Consumer;
import javax.swing.AbstractAction;
import javax.swing.Action;
import javax.swing.JFrame;
import javax.swing.JOptionPane;
import javax.swing.SwingUtilities;

/**
 * "New puzzle…": asks what to make, makes it on the "navora-generator" thread (the only caller
 * of the generator), then writes and opens it on the engine thread. The action stays disabled
 * meanwhile and the status line says what is being made.
 */
final class NewPuzzleFlow {
    /** How the last "New puzzle…" went: how long the generator ran and what the window drew meanwhile. */
    public record GenerationReport(String error, double seconds, long framesDrawn) {}

    private final JFrame frame;
    private final FramePanel panel;
    private final EngineLoop loop;
    private final StatusLine status;
    private final HintFlow hints;
    private final HostSettings settings;
    /** Shows the opened puzzle's name, undo and pencil marks (engine thread). */
    private final Consumer<CoreSession> refreshState;
    private final Action action;
    /** The last puzzle made: frames the engine thread drew meanwhile (for a measuring caller). */
    private volatile GenerationReport lastGeneration;
    private volatile CountDownLatch madePuzzleGate;

    NewPuzzleFlow(JFrame frame, FramePanel panel, EngineLoop loop, StatusLine status, HintFlow hints,
                  HostSettings settings, Consumer<CoreSession> refreshState) {
        this.settings = settings;
        this.frame = frame;
        this.panel = panel;
        this.loop = loop;
        this.status = status;
        this.hints = hints;
        this.refreshState = refreshState;
        action = new AbstractAction("New puzzle…") {
            @Override
            public void actionPerformed(ActionEvent e) {
                ask();
            }
        };
    }

    Action action() {
        return action;
    }

    /** The last "New puzzle…" once it is over (its puzzle opened or refused), else null. */
    GenerationReport lastGeneration() {
        return lastGeneration;
    }

    /**
     * Holds each made puzzle on the generator thread until `gate` opens, before it goes to the
     * engine thread (null: never held). A test uses it to look at the window while a puzzle
     * is being made, however fast the generator is.
     */
    void holdMadePuzzles(CountDownLatch gate) {
        madePuzzleGate = gate;
    }

    /** The dialog, then the puzzle it asks for (Swing thread). */
    private void ask() {
        NewPuzzleDialog.Request request = new NewPuzzleDialog(settings).ask(frame);
        if (request != null) make(request.rows(), request.cols(), request.fleet(), request.level(), request.seed());
    }

    /**
     * Makes a puzzle and opens it; a refusal shows the generator's message (Swing thread). The
     * generator runs on the "navora-generator" thread, so the engine thread goes on drawing and
     * playing; only the writing and opening of the made puzzle go back to it. The action stays
     * disabled until then.
     */
    void make(int rows, int cols, int[] fleet, int level, long seed) {
        if (!action.isEnabled()) return;
        action.setEnabled(false);
        lastGeneration = null;
        status.setGeneratingWords(generatingWords(rows, cols, level));
        status.show();
        Thread generator = new Thread(() -> generate(rows, cols, fleet, level, seed), "navora-generator");
        // A window closed meanwhile does not wait for the generator.
        generator.setDaemon(true);
        generator.start();
    }

    /** On the generator thread: makes the puzzle, then hands it to the engine thread. */
    private void generate(int rows, int cols, int[] fleet, int level, long seed) {
        long framesBefore = loop.framesDrawn();
        long start = System.nanoTime();
        CoreSession.Made made = makeOrSayWhy(rows, cols, fleet, level, seed);
        double seconds = (System.nanoTime() - start) / 1e9;
        long framesDrawn = loop.framesDrawn() - framesBefore;
        System.out.printf(java.util.Locale.ROOT,
                "new puzzle %dx%d level %d: the generator took %.0f ms; %d frames drawn meanwhile%n",
                rows, cols, level, seconds * 1000, framesDrawn);
        waitForGate();
        loop.post(s -> keep(s, made, seconds, framesDrawn));
    }

    private void waitForGate() {
        CountDownLatch gate = madePuzzleGate;
        if (gate == null) return;
        try {
            gate.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** On the engine thread: writes and opens the made puzzle, then says how it went. */
    private void keep(CoreSession s, CoreSession.Made made, double seconds, long framesDrawn) {
        CoreSession.Generated kept = null;
        try {
            kept = s.keepMadePuzzle(made);
            if (kept.error() == null) hints.clear();
            refreshState.accept(s);
        } finally {
            // Whatever happened on the engine thread, the action comes back and says so.
            CoreSession.Generated outcome = kept;
            SwingUtilities.invokeLater(() -> said(outcome, seconds, framesDrawn));
        }
    }

    /** The end of a generation on the Swing thread: the action back, and what came of it. */
    private void said(CoreSession.Generated kept, double seconds, long framesDrawn) {
        String error = kept == null ? "the made puzzle could not be kept" : kept.error();
        status.setGeneratingWords(null);
        action.setEnabled(true);
        status.show();
        status.refresh();
        lastGeneration = new GenerationReport(error, seconds, framesDrawn);
        if (error != null) {
            JOptionPane.showMessageDialog(frame, error, "No puzzle made", JOptionPane.ERROR_MESSAGE);
        } else {
            panel.showToast("New puzzle: " + kept.name());
        }
    }

    /** The generator's puzzle; a failure of the call itself is said like a refusal, so the action comes back. */
    private static CoreSession.Made makeOrSayWhy(int rows, int cols, int[] fleet, int level, long seed) {
        try {
            return CoreSession.makePuzzle(rows, cols, fleet, level, seed);
        } catch (RuntimeException | LinkageError e) {
            return new CoreSession.Made(rows, cols, 0, seed, fleet, null, "the generator failed: " + e.getMessage());
        }
    }

    static String generatingWords(int rows, int cols, int level) {
        return "Generating a " + rows + " × " + cols + " puzzle of level " + level + "…";
    }
}
