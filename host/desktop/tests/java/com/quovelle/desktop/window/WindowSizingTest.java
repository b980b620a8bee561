package com.quovelle.desktop.window;

import static com.quovelle.desktop.window.WindowTestSupport.LIMIT_MILLIS;
import static com.quovelle.desktop.window.WindowTestSupport.emptyDirectory;
import static com.quovelle.desktop.window.WindowTestSupport.onSwing;
import static com.quovelle.desktop.window.WindowTestSupport.waitFor;

import com.quovelle.desktop.session.CoreSession;
import java.awt.Dimension;
import java.awt.Rectangle;
import java.awt.Robot;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Map;
import java.util.Properties;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import javax.swing.JComboBox;
import javax.swing.JDialog;
import javax.swing.JRadioButton;
import javax.swing.JSpinner;
import javax.swing.JTextField;
import javax.swing.SwingUtilities;

/**
 * The window's size and the New puzzle dialog across runs, on a small (800 x 600) virtual
 * screen; each phase is a run of the host of its own, on one data directory:
 * <ol>
 * <li>`first`: a fresh start is the phone's size; a 30 x 30 puzzle made in the dialog grows
 *     the window within the screen, the board and panel inside it;</li>
 * <li>`reopen`: the next start opens on the 30 x 30 board sized within the screen, and the
 *     dialog shows the last choices; the player resizes the window;</li>
 * <li>`chosen`: the player's size comes back and wins over the board (a 30 x 30 and a 6 x 6
 *     open without a resize); Rotate keeps the window on the screen;</li>
 * <li>`corrupt`: unreadable kept values: the board's size and the dialog's defaults.</li>
 * </ol>
 */
public final class WindowSizingTest {
    /** The size the player gives the window in `reopen`. */
    static final Dimension PLAYER_FRAME = new Dimension(520, 560);

    public static void main(String[] args) {
        try {
            run(args[0], Paths.get(args[1]));
        } catch (Throwable e) {
            System.err.println("WindowSizingTest: FAILED: " + e);
            e.printStackTrace();
            System.exit(1);
        }
    }

    private static void run(String phase, Path work) throws Exception {
        System.loadLibrary("navora");
        if (phase.equals("first")) emptyDirectory(work);
        Path data = work.resolve("data");
        if (phase.equals("corrupt")) corruptKeptValues(data.resolve("desktop-host.properties"));
        CountDownLatch closed = new CountDownLatch(1);
        DesktopWindow window = DesktopWindow.open(data, Paths.get(System.getProperty("navora.assets")),
                Paths.get(System.getProperty("navora.puzzles")), null, null, false, closed::countDown);
        EngineLoop loop = window.loop();
        waitFor("a first frame", () -> window.panel().currentFrame() != null);
        Rectangle screen = onSwing(() -> WindowSizing.usableArea(window.frame()));
        System.out.println(phase + ": screen's usable area " + screen.width + " x " + screen.height);
        Robot robot = new Robot();
        switch (phase) {
            case "first": first(window, loop, screen, robot, work); break;
            case "reopen": reopen(window, loop, screen, robot, work); break;
            case "chosen": chosen(window, loop, screen, robot, work); break;
            case "corrupt": corrupt(window, loop, screen); break;
            default: throw new IllegalArgumentException(phase);
        }
        SwingUtilities.invokeAndWait(window::close);
        check(closed.await(LIMIT_MILLIS, TimeUnit.MILLISECONDS), "the window closed");
        System.out.println("WindowSizingTest " + phase + ": ok");
        System.exit(0);
    }

    private static void first(DesktopWindow window, EngineLoop loop, Rectangle screen, Robot robot, Path work)
            throws Exception {
        // The bundled 10 x 10 board shows at a comfortable size on the phone's surface.
        check(onSwing(() -> window.panel().getSize()).equals(new Dimension(320, 480)),
                "a first start has the phone's size: " + onSwing(() -> window.panel().getSize()));
        double phoneCell = cellSize(loop);
        // New puzzle… in its dialog: 30 x 30, very easy, four ships.
        JDialog dialog = openDialog(window);
        Form form = onSwing(() -> new Form(dialog));
        check(onSwing(() -> form.rows.getValue()).equals(10) && onSwing(form.level::getSelectedIndex) == 1
                && onSwing(form.byDefault::isSelected), "a first dialog has the defaults");
        SwingUtilities.invokeAndWait(() -> {
            form.rows.setValue(30);
            form.cols.setValue(30);
            form.level.setSelectedIndex(0);
            form.typed.setSelected(true);
            form.lengths.setText("4, 3, 3, 2");
            form.seed.setText("1");
        });
        SwingUtilities.invokeAndWait(form.ok::doClick);
        waitFor("the 30 x 30 puzzle", () -> {
            NewPuzzleFlow.GenerationReport report = window.lastGeneration();
            return report != null && report.error() == null;
        });
        waitFor("the window to grow for the 30 x 30 board", () -> onSwing(() -> window.panel().getWidth()) > 320);
        awaitSurface(window, loop);
        checkFits(window, loop, screen, "the 30 x 30 board");
        double bigCell = cellSize(loop);
        // At the phone's size its cells would be a third of the 10 x 10's; grown, much larger.
        check(bigCell > 1.5 * phoneCell * 11 / 31, "the 30 x 30 board's cells grew: " + bigCell);
        System.out.printf(java.util.Locale.ROOT, "first: 10 x 10 cells %.1f px at 320 x 480; 30 x 30 cells %.1f px at %s%n",
                phoneCell, bigCell, onSwing(() -> window.panel().getSize()));
        saveWindow(robot, window, work.resolve("sizing-30x30-small-screen.png"));
    }

    private static void reopen(DesktopWindow window, EngineLoop loop, Rectangle screen, Robot robot, Path work)
            throws Exception {
        check(((Double) loop.call(CoreSession::state).get("cols")).intValue() == 30, "the 30 x 30 puzzle reopens");
        // Sized for its board before it showed: inside the screen, larger than the phone.
        check(onSwing(() -> window.panel().getWidth()) > 320, "the window opened sized for the 30 x 30 board");
        awaitSurface(window, loop);
        checkFits(window, loop, screen, "the 30 x 30 board at the start");
        // The dialog starts from the last run's choices.
        JDialog dialog = openDialog(window);
        Form form = onSwing(() -> new Form(dialog));
        String shown = onSwing(() -> form.rows.getValue() + " x " + form.cols.getValue() + ", level "
                + (form.level.getSelectedIndex() + 1) + ", " + (form.typed.isSelected() ? form.lengths.getText() : "default"));
        check(shown.equals("30 x 30, level 1, 4, 3, 3, 2"), "the dialog shows the last choices: " + shown);
        System.out.println("reopen: the dialog shows " + shown);
        // Painted over the board by now: a few of the engine's frames later.
        long painted = loop.framesDrawn() + 8;
        waitFor("8 frames", () -> loop.framesDrawn() >= painted);
        saveDialog(robot, dialog, work.resolve("sizing-dialog-after-restart.png"));
        SwingUtilities.invokeAndWait(form.cancel::doClick);
        // The player resizes the window.
        SwingUtilities.invokeAndWait(() -> window.frame().setSize(PLAYER_FRAME));
        waitFor("the player's size", () -> onSwing(() -> window.sizing().isChosen()));
        Dimension kept = onSwing(() -> window.panel().getSize());
        Files.writeString(work.resolve("player-panel.txt"), kept.width + "x" + kept.height);
        System.out.println("reopen: the player resized the window; the board's surface " + kept);
    }

    private static void chosen(DesktopWindow window, EngineLoop loop, Rectangle screen, Robot robot, Path work)
            throws Exception {
        String[] kept = Files.readString(work.resolve("player-panel.txt")).trim().split("x");
        Dimension player = new Dimension(Integer.parseInt(kept[0]), Integer.parseInt(kept[1]));
        check(onSwing(() -> window.panel().getSize()).equals(player),
                "the player's size came back: " + onSwing(() -> window.panel().getSize()) + ", kept " + player);
        check(onSwing(() -> window.frame().getSize()).equals(PLAYER_FRAME), "the window as the player left it");
        // Another board's size does not resize a window the player sized.
        check(loop.call(s -> s.openPuzzle("fleet-06x06")) == null, "the 6 x 6 puzzle opens");
        SwingUtilities.invokeAndWait(() -> window.refreshState());
        waitFor("the 6 x 6 board", () -> ((Double) loop.call(CoreSession::state).get("cols")).intValue() == 6);
        awaitSurface(window, loop);
        check(onSwing(() -> window.panel().getSize()).equals(player), "the 6 x 6 board kept the player's size");
        checkFits(window, loop, screen, "the 6 x 6 board at the player's size");
        // Rotate (Ctrl+R) turns the surface and keeps the window on the screen.
        SwingUtilities.invokeAndWait(() -> window.frame().setLocation(screen.x + screen.width - 200, screen.y + 40));
        java.awt.event.ActionEvent press = new java.awt.event.ActionEvent(window.frame(), 0, "rotate");
        SwingUtilities.invokeAndWait(() -> window.rotateAction().actionPerformed(press));
        waitFor("the turned surface", () -> surface(loop)[0] != player.width);
        awaitSurface(window, loop);
        checkFits(window, loop, screen, "turned");
        saveWindow(robot, window, work.resolve("sizing-rotated-kept-on-screen.png"));
        // Turned back for the next phase's check of the kept size.
        SwingUtilities.invokeAndWait(() -> window.rotateAction().actionPerformed(press));
        System.out.println("chosen: the player's size " + player + " kept over a 30 x 30 and a 6 x 6 board; rotate stays on the screen");
    }

    private static void corrupt(DesktopWindow window, EngineLoop loop, Rectangle screen) throws Exception {
        // No readable window size: the 6 x 6 board of the last run at the phone's size.
        check(onSwing(() -> window.panel().getSize()).equals(new Dimension(320, 480)),
                "an unreadable window size falls back to the board's: " + onSwing(() -> window.panel().getSize()));
        checkFits(window, loop, screen, "after unreadable values");
        JDialog dialog = openDialog(window);
        Form form = onSwing(() -> new Form(dialog));
        String shown = onSwing(() -> form.rows.getValue() + " x " + form.cols.getValue() + ", level "
                + (form.level.getSelectedIndex() + 1) + ", " + (form.byDefault.isSelected() ? "default" : form.lengths.getText()));
        check(shown.equals("10 x 10, level 2, default"), "unreadable choices give the defaults: " + shown);
        SwingUtilities.invokeAndWait(form.cancel::doClick);
        System.out.println("corrupt: the window and the dialog start from the defaults (" + shown + ")");
    }

    /** Kept values no run could have written: a window size and New puzzle choices out of range or unreadable. */
    private static void corruptKeptValues(Path file) throws IOException {
        Properties values = new Properties();
        try (var in = Files.newInputStream(file)) {
            values.load(in);
        }
        check(values.containsKey("window") && values.containsKey("new-puzzle.rows"), "the earlier runs kept a size and choices");
        values.setProperty("window", "wide");
        values.setProperty("new-puzzle.rows", "99");
        values.setProperty("new-puzzle.fleet", "4, x");
        try (var out = Files.newOutputStream(file)) {
            values.store(out, "corrupted by the test");
        }
    }

    /** The dialog's fields. */
    private static final class Form {
        final JSpinner rows;
        final JSpinner cols;
        final JComboBox<?> level;
        final JRadioButton byDefault;
        final JRadioButton typed;
        final JTextField lengths;
        final JTextField seed;
        final javax.swing.JButton ok;
        final javax.swing.JButton cancel;

        Form(JDialog dialog) {
            java.util.List<JSpinner> spinners = all(dialog, JSpinner.class);
            rows = spinners.get(0);
            cols = spinners.get(1);
            level = all(dialog, JComboBox.class).get(0);
            byDefault = first(dialog, JRadioButton.class, c -> c.getText().startsWith("Default for"));
            typed = first(dialog, JRadioButton.class, c -> c.getText().equals("Ship lengths"));
            lengths = first(dialog, JTextField.class, c -> c.getToolTipText() != null && c.getToolTipText().startsWith("Whole numbers"));
            seed = first(dialog, JTextField.class, c -> c.getToolTipText() != null && c.getToolTipText().startsWith("A whole number"));
            ok = first(dialog, javax.swing.JButton.class, c -> c.getText().equals("OK"));
            cancel = first(dialog, javax.swing.JButton.class, c -> c.getText().equals("Cancel"));
        }
    }

    private static JDialog openDialog(DesktopWindow window) throws InterruptedException {
        javax.swing.Action action = window.newPuzzleAction();
        SwingUtilities.invokeLater(() -> action.actionPerformed(new java.awt.event.ActionEvent(window.frame(), 0, "new")));
        JDialog[] found = new JDialog[1];
        waitFor("the New puzzle dialog", () -> onSwing(() -> {
            for (java.awt.Window w : java.awt.Window.getWindows()) {
                if (w instanceof JDialog && w.isShowing() && "New puzzle".equals(((JDialog) w).getTitle())) {
                    found[0] = (JDialog) w;
                    return true;
                }
            }
            return false;
        }));
        return found[0];
    }

    /** The window inside the screen's usable area; the board and the panel inside the surface. */
    private static void checkFits(DesktopWindow window, EngineLoop loop, Rectangle screen, String where) {
        Rectangle bounds = onSwing(() -> window.frame().getBounds());
        check(screen.contains(bounds), where + ": the window " + bounds + " inside the screen " + screen);
        Map<String, Object> state = loop.call(CoreSession::state);
        double[] s = surface(loop);
        for (String part : new String[] {"frame", "panel"}) {
            Map<?, ?> r = (Map<?, ?>) state.get(part);
            double x = (Double) r.get("x"), y = (Double) r.get("y"), w = (Double) r.get("w"), h = (Double) r.get("h");
            check(x >= -0.5 && y >= -0.5 && x + w <= s[0] + 0.5 && y + h <= s[1] + 0.5,
                    where + ": the " + part + " " + r + " inside the surface " + s[0] + " x " + s[1]);
        }
        System.out.println(where + ": window " + bounds.width + " x " + bounds.height + " at " + bounds.x + ", " + bounds.y
                + "; surface " + s[0] + " x " + s[1]);
    }

    /** The board's cell on the surface, in pixels. */
    private static double cellSize(EngineLoop loop) {
        Map<String, Object> state = loop.call(CoreSession::state);
        double cols = (Double) state.get("cols");
        return (Double) ((Map<?, ?>) state.get("frame")).get("w") / (cols + 1);
    }

    private static double[] surface(EngineLoop loop) {
        Map<?, ?> surface = (Map<?, ?>) loop.call(CoreSession::state).get("surface");
        return new double[] {(Double) surface.get("w"), (Double) surface.get("h")};
    }

    /** Until the core draws on the panel's size. */
    private static void awaitSurface(DesktopWindow window, EngineLoop loop) throws InterruptedException {
        waitFor("the surface to follow the window", () -> {
            Dimension size = onSwing(() -> window.panel().getSize());
            double[] s = surface(loop);
            return s[0] == size.width && s[1] == size.height;
        });
        long target = loop.framesDrawn() + 4;
        waitFor("4 frames", () -> loop.framesDrawn() >= target);
    }

    private static <T extends java.awt.Component> java.util.List<T> all(java.awt.Container root, Class<T> kind) {
        java.util.List<T> found = new java.util.ArrayList<>();
        for (java.awt.Component c : root.getComponents()) {
            if (kind.isInstance(c)) found.add(kind.cast(c));
            if (c instanceof java.awt.Container) found.addAll(all((java.awt.Container) c, kind));
        }
        return found;
    }

    private static <T extends java.awt.Component> T first(java.awt.Container root, Class<T> kind,
                                                          java.util.function.Predicate<T> test) {
        for (T c : all(root, kind)) if (test.test(c)) return c;
        throw new AssertionError("no " + kind.getSimpleName() + " in the dialog");
    }

    private static void saveWindow(Robot robot, DesktopWindow window, Path file) throws IOException {
        Rectangle bounds = onSwing(() -> window.frame().getBounds());
        javax.imageio.ImageIO.write(robot.createScreenCapture(bounds), "png", file.toFile());
        System.out.println("window picture: " + file);
    }

    private static void saveDialog(Robot robot, JDialog dialog, Path file) throws IOException {
        Rectangle bounds = onSwing(dialog::getBounds);
        javax.imageio.ImageIO.write(robot.createScreenCapture(bounds), "png", file.toFile());
        System.out.println("dialog picture: " + file);
    }

    private static void check(boolean condition, String what) {
        WindowTestSupport.check("WindowSizingTest", condition, what);
    }
}
