package com.quovelle.desktop.window;

import com.quovelle.desktop.device.HostDevice;
import com.quovelle.desktop.session.ChangeCode;
import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import com.quovelle.desktop.session.PuzzleCatalog;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.function.Consumer;
import javax.swing.Action;
import javax.swing.JFrame;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * The desktop host's window: the board as the core draws it, a toolbar and menus with the
 * phone app's actions, a status line, short messages and the solved message. The Swing thread
 * makes no call that touches the engine: it posts to the engine thread and hears back through
 * invokeLater. Only the generator's pure entries (CoreSession.makePuzzle, defaultFleet) run
 * off the engine thread.
 */
public final class DesktopWindow {
    /** The puzzle a first run opens: the bundled 10 x 10 one (or the first there is). */
    static final String DEFAULT_PUZZLE = "fleet-10x10";

    private final JFrame frame = new JFrame("Navora");
    private final FramePanel panel;
    private final EngineLoop loop;
    private final StatusLine status;
    private final HintFlow hints;
    private final NewPuzzleFlow newPuzzles;
    private final PuzzleChooser chooser;
    private final WindowActions actions;
    private final WindowSizing sizing;
    private volatile boolean closing;
    private Runnable onClosed = () -> {};

    /**
     * `sessionMaker` and `starter` run on the engine thread when {@link #startEngine} is called;
     * with `measuring` the loop draws unpaced and paints every frame before the next.
     */
    DesktopWindow(HostSettings settings, PuzzleCatalog catalog, int width, int height, java.awt.Dimension profileSurface,
                  boolean sizeChosen, java.util.concurrent.Callable<CoreSession> sessionMaker,
                  Consumer<CoreSession> starter, boolean measuring) {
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
        newPuzzles = new NewPuzzleFlow(frame, panel, loop, status, hints, settings, this::refreshStateOnEngine);
        chooser = new PuzzleChooser(frame, panel, loop, hints, settings, catalog, this::refreshStateOnEngine);
        sizing = new WindowSizing(frame, panel, profileSurface, sizeChosen);
        actions = new WindowActions(frame, panel, loop, settings, sizing, hints, newPuzzles, chooser);
        frame.setJMenuBar(new WindowMenus(frame, actions, loop, settings).menuBar(chooser, this::close));
        WindowLayout.layOut(frame, actions, panel, status);
        WindowLayout.followLifecycle(frame, loop, this::close);
        frame.pack();
        frame.setLocationByPlatform(true);
        WindowSizing.keepOnScreen(frame);
        sizing.hostSized();
        sizing.setAskBoard(this::refreshState);
        hints.followBoard();
        this.settings = settings;
    }

    /**
     * Opens the window on the device of the last run (or `device`), starts the engine thread on
     * it and shows it. `onClosed` runs on the Swing thread once the documents are written.
     */
    public static DesktopWindow open(Path dataDir, Path assets, Path puzzles, String catalogDir, String device,
                                     boolean measuring, Runnable onClosed) throws IOException {
        Files.createDirectories(dataDir);
        HostSettings settings = new HostSettings(dataDir);
        HostDevice.Profile profile = HostDevice.profileNamed(device != null ? device : settings.getProfile());
        if (profile == null) profile = HostDevice.PROFILES.get(0);
        boolean rotated = device == null && settings.getRotated();
        int width = rotated ? profile.height() : profile.width();
        int height = rotated ? profile.width() : profile.height();
        java.awt.Dimension profileSurface = new java.awt.Dimension(width, height);
        // The size the player chose in an earlier run wins, unless `--device` asks for a profile.
        int[] kept = device == null ? settings.getWindowSize() : null;
        if (kept != null) {
            width = kept[0];
            height = kept[1];
        }
        int startWidth = width, startHeight = height;
        settings.setDevice(profile.name(), rotated);
        // The window's Device menu shows it from the start.
        HostDevice.get().setProfile(profile);
        PuzzleCatalog catalog = PuzzleCatalog.fromSettings(puzzles, catalogDir, settings);
        HostDevice.Profile startProfile = profile;
        DesktopWindow[] window = new DesktopWindow[1];
        try {
            SwingUtilities.invokeAndWait(() -> {
                window[0] = new DesktopWindow(settings, catalog, startWidth, startHeight, profileSurface, kept != null,
                        () -> new CoreSession(dataDir, assets, catalog, settings, System.out),
                        s -> {
                            s.start(startProfile, startWidth, startHeight, null);
                            // A first run opens the bundled 10 x 10 puzzle (or the first there is).
                            PuzzleCatalog.Bundled first = catalog.bundledNamed(DEFAULT_PUZZLE);
                            if (first == null && !catalog.bundled().isEmpty()) first = catalog.bundled().get(0);
                            if (settings.getPuzzle().isEmpty() && first != null) {
                                String problem = s.openPuzzle(first.document().toString());
                                if (problem != null) System.err.println("navora-desktop: " + problem);
                            }
                        }, measuring);
                window[0].setOnClosed(onClosed);
                window[0].startEngine();
                window[0].show();
            });
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IOException("interrupted while the window opened");
        } catch (java.lang.reflect.InvocationTargetException e) {
            // No usable display: the caller falls back to the demo.
            if (e.getCause() instanceof java.awt.AWTError) throw (java.awt.AWTError) e.getCause();
            if (e.getCause() instanceof java.awt.HeadlessException) throw (java.awt.HeadlessException) e.getCause();
            throw new IOException("the window did not open: " + e.getCause(), e.getCause());
        }
        return window[0];
    }

    /**
     * Lets the loop settle for a second, then counts frames for `seconds`, prints the frame rate
     * and closes (not on the Swing thread: it waits).
     */
    public void measureFrameRate(double seconds) {
        String profile = HostDevice.get().profile().name();
        try {
            Thread.sleep(1000);
            loop.resetStats();
            Thread.sleep((long) (seconds * 1000));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        String summary = loop.call(s -> loop.stats().summary(profile, s.width(), s.height()));
        System.out.println(summary);
        panel.setPaintAtOnce(false);
        SwingUtilities.invokeLater(this::close);
    }

    WindowSizing sizing() {
        return sizing;
    }

    Action rotateAction() {
        return actions.rotate;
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

    HintFlow hints() {
        return hints;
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
        // Sized for the board it opens on before it shows (the engine thread has opened it).
        sizing.fitBoard(loop.call(CoreSession::state));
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
                // A board view laid out: the window sized for it again, once the call is over.
                if (code == ChangeCode.VIEW_READY) loop.post(DesktopWindow.this::refreshStateOnEngine);
                // The availability is asked at once, on the engine thread, as the phone does.
                CoreSession s = loopSession();
                boolean canUndo = s.hasUndo();
                boolean canRedo = s.hasRedo();
                boolean pencilOn = s.isPencilMarks();
                boolean solved = s.isSolved();
                boolean gaveUp = s.wasSolutionShown();
                long seconds = s.playTime();
                SwingUtilities.invokeLater(() -> {
                    actions.showAvailability(canUndo, canRedo, pencilOn, solved);
                    // One message: a congratulation for a board the player solved, none for
                    // a solution shown.
                    if (code == ChangeCode.SOLVED) {
                        panel.showToast(gaveUp ? "The solution is shown" : "Solved in " + StatusLine.clock(seconds) + ". Well done!");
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

    private HostSettings settings;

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
        // A size the player chose is kept for the next run.
        if (sizing.isChosen() && panel.getWidth() > 0 && panel.getHeight() > 0) {
            settings.setWindowSize(panel.getWidth(), panel.getHeight());
        }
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

    /** Shows the open puzzle's name, undo and pencil marks, and sizes the window for its board. */
    void refreshState() {
        loop.post(this::refreshStateOnEngine);
    }

    private void refreshStateOnEngine(CoreSession s) {
        java.util.Map<String, Object> state = s.state();
        String name = state.get("name") instanceof String ? (String) state.get("name") : "";
        String id = state.get("id") instanceof String ? (String) state.get("id") : "";
        boolean canUndo = s.hasUndo();
        boolean canRedo = s.hasRedo();
        boolean pencilOn = s.isPencilMarks();
        boolean solved = s.isSolved();
        SwingUtilities.invokeLater(() -> {
            sizing.fitBoard(state);
            status.setPuzzleName(name.isEmpty() ? id : name);
            frame.setTitle(status.puzzleName().isEmpty() ? "Navora" : "Navora — " + status.puzzleName());
            actions.showAvailability(canUndo, canRedo, pencilOn, solved);
        });
    }
}
