package com.quovelle.desktop.window;

import com.quovelle.desktop.hint.Hint;
import com.quovelle.desktop.session.CellValue;
import com.quovelle.desktop.session.CoreSession;
import java.awt.Point;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.function.BooleanSupplier;
import java.util.stream.Stream;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.SwingUtilities;

/**
 * The window on a (virtual) display: it opens on the bundled puzzle, a real mouse click on a
 * cell changes the frame, the Edit menu's Undo takes it back, a Ctrl drag is two fingers,
 * minimising pauses (and writes "save.xml") and restoring resumes, closing writes "save.xml".
 * The window runs on its own clock, so the test waits for each outcome (with a time limit).
 */
public final class WindowTest {
    static final long LIMIT_MILLIS = 30000;

    public static void main(String[] args) {
        try {
            run(Paths.get(args[0]));
        } catch (Throwable e) {
            // The window keeps the Swing thread alive: end the process on any failure.
            System.err.println("WindowTest: FAILED: " + e);
            e.printStackTrace();
            System.exit(1);
        }
    }

    private static void run(Path work) throws Exception {
        System.loadLibrary("navora");
        deleteTree(work);
        Path data = work.resolve("data");
        CountDownLatch closed = new CountDownLatch(1);
        DesktopWindow window = DesktopWindow.open(data, Paths.get(System.getProperty("navora.assets")),
                Paths.get(System.getProperty("navora.puzzles")), null, "phone", false, closed::countDown);
        EngineLoop loop = window.loop();

        waitFor("the board view", () -> loop.call(s -> s.cellPoint(0, 0)) != null);
        waitFor("a first frame", () -> window.panel().currentFrame() != null);
        long pacedStartFrames = loop.call(s -> loop.stats().frames);
        long pacedStartNanos = System.nanoTime();
        // Let the view settle (its delayed refreshes), then take the picture to compare with.
        BufferedImage before = settledFrame(window);
        int row = 0, col = 1;
        int valueBefore = cell(loop, row, col);

        // One click on an empty cell: water.
        float[] point = loop.call(s -> s.cellPoint(row, col));
        Point origin = onSwing(() -> window.panel().getLocationOnScreen());
        Robot robot = new Robot();
        robot.setAutoDelay(20);
        robot.mouseMove(origin.x + Math.round(point[0]), origin.y + Math.round(point[1]));
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        waitFor("the clicked cell to become water", () -> cell(loop, row, col) == CellValue.WATER);
        BufferedImage clicked = settledFrame(window);
        check(differing(before, clicked) > 0, "the click changed the frame");
        System.out.println("click: cell (" + row + ", " + col + ") " + valueBefore + " -> " + cell(loop, row, col)
                + ", " + differing(before, clicked) + " pixels changed");
        saveWindow(robot, window, work.resolve("window-after-click.png"));

        JMenuItem undo = onSwing(() -> menuItem(window.frame().getJMenuBar(), "Edit", "Undo"));
        waitFor("Undo to be enabled", () -> onSwing(undo::isEnabled));
        SwingUtilities.invokeAndWait(undo::doClick);
        waitFor("the cell to come back", () -> cell(loop, row, col) == valueBefore);
        BufferedImage undone = settledFrame(window);
        long left = differing(before, undone);
        check(left == 0, "the menu's Undo brought the frame back (" + left + " pixels differ)");
        System.out.println("undo: the frame is as before the click");

        // Ctrl adds a second finger mirrored around the first: a two-finger gesture, which
        // must not paint the cells the first finger crosses (as a one-finger drag would).
        Object cellsBefore = loop.call(CoreSession::state).get("cells");
        float[] from = loop.call(s -> s.cellPoint(5, 2));
        float[] to = loop.call(s -> s.cellPoint(5, 6));
        robot.keyPress(java.awt.event.KeyEvent.VK_CONTROL);
        robot.mouseMove(origin.x + Math.round(from[0]), origin.y + Math.round(from[1]));
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        for (int step = 1; step <= 12; step++) {
            float t = step / 12f;
            robot.mouseMove(origin.x + Math.round(from[0] + (to[0] - from[0]) * t), origin.y + Math.round(from[1]));
        }
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        robot.keyRelease(java.awt.event.KeyEvent.VK_CONTROL);
        awaitFrames(window, 40);
        check(loop.call(CoreSession::state).get("cells").equals(cellsBefore), "a two-finger drag changed no cell");
        System.out.println("ctrl-drag: two fingers, no cell changed");

        // The Hint action: the core's next deduction marked over the board, its words in the
        // status line; playing a cell takes the marks away.
        JMenuItem hint = onSwing(() -> menuItem(window.frame().getJMenuBar(), "Play", "Hint"));
        SwingUtilities.invokeAndWait(hint::doClick);
        waitFor("the hint's marks", () -> onSwing(() -> !window.panel().hintMarks().isEmpty()));
        String words = onSwing(window::statusText);
        check(words.startsWith("Hint"), "the status line gives the hint: " + words);
        Hint asked = loop.call(Hint::ask);
        check(!asked.changes().isEmpty(), "the hint decides cells: " + asked.text());
        awaitFrames(window, 4);
        saveWindow(robot, window, work.resolve("window-hint.png"));
        System.out.println("hint: " + words + " (" + onSwing(() -> window.panel().hintMarks().size()) + " marks)");
        Hint.Cell first = asked.changes().get(0);
        float[] target = loop.call(s -> s.cellPoint(first.row(), first.col()));
        robot.mouseMove(origin.x + Math.round(target[0]), origin.y + Math.round(target[1]));
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        waitFor("the marks to go once a cell is played", () -> onSwing(() -> window.panel().hintMarks().isEmpty()));
        waitFor("the status line back to the puzzle", () -> !onSwing(window::statusText).startsWith("Hint"));
        System.out.println("hint: played a cell, the marks are gone");

        long pacedFrames = loop.call(s -> loop.stats().frames) - pacedStartFrames;
        double pacedSeconds = (System.nanoTime() - pacedStartNanos) / 1e9;
        System.out.printf(java.util.Locale.ROOT, "paced window loop: %.1f frames per second over %.1f seconds%n",
                pacedFrames / pacedSeconds, pacedSeconds);

        newPuzzles(window, robot, work, hint);

        // Minimised, the game pauses (the documents are written); restored, it goes on.
        for (Path old : saveFiles(data)) Files.delete(old);
        SwingUtilities.invokeAndWait(() -> window.frame().dispatchEvent(new WindowEvent(window.frame(), WindowEvent.WINDOW_ICONIFIED)));
        waitFor("the pause", () -> loop.call(CoreSession::isPaused));
        List<Path> saves = saveFiles(data);
        check(!saves.isEmpty(), "minimising wrote save.xml");
        SwingUtilities.invokeAndWait(() -> window.frame().dispatchEvent(new WindowEvent(window.frame(), WindowEvent.WINDOW_DEICONIFIED)));
        waitFor("the resume", () -> !loop.call(CoreSession::isPaused));
        awaitFrames(window, 4);
        System.out.println("minimise: paused and wrote " + saves.get(0) + "; restore: drawing again");

        // Closing pauses first: the documents are written again before the window goes.
        Files.delete(saves.get(0));
        SwingUtilities.invokeAndWait(() -> window.frame().dispatchEvent(new WindowEvent(window.frame(), WindowEvent.WINDOW_CLOSING)));
        check(closed.await(LIMIT_MILLIS, TimeUnit.MILLISECONDS), "the window closed");
        saves = saveFiles(data);
        check(!saves.isEmpty(), "closing wrote save.xml");
        System.out.println("close: wrote " + saves.get(0));
        System.out.println("WindowTest: ok");
        System.exit(0);
    }

    /**
     * "New puzzle…" while the window plays: the generator runs on a thread of its own, so the
     * engine thread goes on drawing (measured against the one-thread path a script takes); the
     * action is disabled and the status line says what is being made, beside a hint asked
     * meanwhile; a refusal shows the generator's words; the dialog's fleet follows the size
     * and takes typed ship lengths.
     */
    private static void newPuzzles(DesktopWindow window, Robot robot, Path work, JMenuItem hint) throws Exception {
        EngineLoop loop = window.loop();
        String bundledId = (String) loop.call(CoreSession::state).get("id");
        // The one-thread path, on the engine thread: no frame is drawn while it runs.
        long framesAtStart = loop.framesDrawn();
        long start = System.nanoTime();
        CoreSession.Generated onEngine = loop.call(s -> s.newPuzzle(30, 30, null, 4, 8));
        double engineSeconds = (System.nanoTime() - start) / 1e9;
        long engineFrames = loop.framesDrawn() - framesAtStart;
        check(onEngine.error() == null, "the engine thread made the 30 x 30 puzzle: " + onEngine.error());
        System.out.printf(java.util.Locale.ROOT,
                "new puzzle 30x30 level 4 on the engine thread: %d frames drawn in %.2f s (%.1f per second)%n",
                engineFrames, engineSeconds, engineFrames / engineSeconds);
        check(loop.call(s -> s.openPuzzle(bundledId)) == null, "the bundled puzzle opens again");

        // The same request through the window, held before it opens so the test can look.
        CountDownLatch gate = new CountDownLatch(1);
        window.holdMadePuzzles(gate);
        SwingUtilities.invokeAndWait(() -> window.newPuzzle(30, 30, null, 4, 8));
        check(!onSwing(() -> window.newPuzzleAction().isEnabled()), "New puzzle… is disabled while a puzzle is made");
        String generating = "Generating a 30 × 30 puzzle of level 4…";
        check(onSwing(window::statusText).startsWith(generating), "the status line says so: " + onSwing(window::statusText));
        SwingUtilities.invokeAndWait(hint::doClick);
        BooleanSupplier both = () -> {
            String text = onSwing(window::statusText);
            return text.startsWith(generating + "\nHint");
        };
        waitFor("the hint beside the generating words", both);
        // Past the status line's refresh (twice a second), both still show.
        awaitFrames(window, 50);
        check(both.getAsBoolean(), "both stay: " + onSwing(window::statusText));
        saveWindow(robot, window, work.resolve("window-generating-and-hint.png"));
        gate.countDown();
        waitFor("the made puzzle to open", () -> window.lastGeneration() != null);
        NewPuzzleFlow.GenerationReport made = window.lastGeneration();
        check(made.error() == null, "the window made the 30 x 30 puzzle: " + made.error());
        // The engine thread went on drawing while the generator ran (about 20 frames in the
        // half second it takes; on the engine thread, none).
        check(made.framesDrawn() > 0, "frames were drawn while the puzzle was made");
        System.out.printf(java.util.Locale.ROOT,
                "new puzzle 30x30 level 4 on the generator thread: %d frames drawn in %.2f s (%.1f per second)%n",
                made.framesDrawn(), made.seconds(), made.framesDrawn() / made.seconds());
        check(loop.call(CoreSession::state).get("id").equals(onEngine.id()), "the same puzzle opened: " + onEngine.id());
        waitFor("the status line back to the puzzle", () -> !onSwing(window::statusText).startsWith("Generating")
                && !onSwing(window::statusText).contains("Hint"));
        check(onSwing(() -> window.panel().hintMarks().isEmpty()), "the old board's hint marks are gone");
        check(onSwing(() -> window.newPuzzleAction().isEnabled()), "New puzzle… is enabled again");
        awaitFrames(window, 8);
        saveWindow(robot, window, work.resolve("window-new-puzzle.png"));
        window.holdMadePuzzles(null);

        // A refusal: the generator's words in a message, and the open puzzle stays.
        SwingUtilities.invokeAndWait(() -> window.newPuzzle(6, 6, new int[] {7, 1}, 2, 1));
        waitFor("the refusal", () -> window.lastGeneration() != null);
        String words = "a ship of length 7 does not fit a 6x6 board";
        check(words.equals(window.lastGeneration().error()), "refused: " + window.lastGeneration().error());
        check(words.equals(closeMessage("No puzzle made")), "the message shows the generator's words");
        check(loop.call(CoreSession::state).get("id").equals(onEngine.id()), "the open puzzle stays");
        System.out.println("new puzzle: refused with \"" + words + "\"");

        // The dialog: the default fleet follows the size shown; typed lengths are made.
        JMenuItem item = onSwing(() -> menuItem(window.frame().getJMenuBar(), "Game", "New puzzle…"));
        SwingUtilities.invokeLater(item::doClick);
        javax.swing.JDialog dialog = waitForDialog("New puzzle");
        javax.swing.JSpinner rows = onSwing(() -> find(dialog, javax.swing.JSpinner.class, c -> true));
        javax.swing.JRadioButton byDefault = onSwing(() -> find(dialog, javax.swing.JRadioButton.class,
                c -> c.getText().startsWith("Default for")));
        javax.swing.JRadioButton typed = onSwing(() -> find(dialog, javax.swing.JRadioButton.class,
                c -> c.getText().equals("Ship lengths")));
        javax.swing.JTextField lengths = onSwing(() -> find(dialog, javax.swing.JTextField.class,
                c -> c.getToolTipText() != null && c.getToolTipText().startsWith("Whole numbers")));
        check(onSwing(byDefault::getText).equals("Default for 10 × 10: 4, 3, 3, 2, 2, 2, 1, 1, 1, 1"),
                "the default of 10 x 10: " + onSwing(byDefault::getText));
        SwingUtilities.invokeAndWait(() -> rows.setValue(12));
        String twelve = "Default for 12 × 10: 4, 4, 3, 3, 2, 2, 2, 1, 1, 1, 1";
        check(onSwing(byDefault::getText).equals(twelve), "the default follows the size: " + onSwing(byDefault::getText));
        check(onSwing(lengths::getText).equals("4, 4, 3, 3, 2, 2, 2, 1, 1, 1, 1"),
                "the lengths field starts from the default: " + onSwing(lengths::getText));
        System.out.println("new puzzle dialog: " + twelve);
        SwingUtilities.invokeAndWait(() -> {
            typed.setSelected(true);
            lengths.setText("3, 2, 2, 1");
        });
        awaitFrames(window, 4);
        saveDialog(robot, dialog, work.resolve("window-new-puzzle-dialog.png"));
        javax.swing.JButton ok = onSwing(() -> find(dialog, javax.swing.JButton.class, c -> c.getText().equals("OK")));
        SwingUtilities.invokeAndWait(ok::doClick);
        waitFor("the typed fleet's puzzle", () -> {
            NewPuzzleFlow.GenerationReport report = window.lastGeneration();
            return report != null && report.error() == null;
        });
        String name = (String) loop.call(CoreSession::state).get("name");
        check(name.startsWith("Fleet 12x10, easy, ships 3 2 2 1 (seed "), "the typed fleet's puzzle opened: " + name);
        System.out.println("new puzzle: " + name);
    }

    /** The dialog of `title` once it shows. */
    private static javax.swing.JDialog waitForDialog(String title) throws InterruptedException {
        javax.swing.JDialog[] found = new javax.swing.JDialog[1];
        waitFor("the dialog \"" + title + "\"", () -> onSwing(() -> {
            for (java.awt.Window w : java.awt.Window.getWindows()) {
                if (w instanceof javax.swing.JDialog && w.isShowing() && title.equals(((javax.swing.JDialog) w).getTitle())) {
                    found[0] = (javax.swing.JDialog) w;
                    return true;
                }
            }
            return false;
        }));
        return found[0];
    }

    /** The words of the message dialog of `title`; closes it. */
    private static String closeMessage(String title) throws InterruptedException {
        javax.swing.JDialog dialog = waitForDialog(title);
        return onSwing(() -> {
            javax.swing.JOptionPane pane = find(dialog, javax.swing.JOptionPane.class, c -> true);
            dialog.dispose();
            return String.valueOf(pane.getMessage());
        });
    }

    /** The first component of `kind` inside `root` that `test` accepts (Swing thread). */
    private static <T extends java.awt.Component> T find(java.awt.Container root, Class<T> kind,
                                                         java.util.function.Predicate<T> test) {
        for (java.awt.Component c : root.getComponents()) {
            if (kind.isInstance(c) && test.test(kind.cast(c))) return kind.cast(c);
            if (c instanceof java.awt.Container) {
                T inside = find((java.awt.Container) c, kind, test);
                if (inside != null) return inside;
            }
        }
        return null;
    }

    private static void saveDialog(Robot robot, javax.swing.JDialog dialog, Path file) throws IOException {
        java.awt.Rectangle bounds = onSwing(dialog::getBounds);
        javax.imageio.ImageIO.write(robot.createScreenCapture(bounds), "png", file.toFile());
        System.out.println("dialog picture: " + file);
    }

    /** The frame once two frames in a row, 0.8 seconds apart (past the view's delayed refreshes), agree. */
    private static BufferedImage settledFrame(DesktopWindow window) throws Exception {
        long end = System.currentTimeMillis() + LIMIT_MILLIS;
        BufferedImage last = null;
        while (System.currentTimeMillis() < end) {
            awaitFrames(window, 32);
            BufferedImage now = window.panel().currentFrame();
            if (last != null && differing(last, now) == 0) return now;
            last = now;
        }
        throw new AssertionError("the frame did not settle");
    }

    /** Waits until the engine thread has drawn `count` more frames (at 40 a second). */
    private static void awaitFrames(DesktopWindow window, int count) throws InterruptedException {
        long target = window.loop().call(s -> window.loop().stats().frames) + count;
        waitFor(count + " frames", () -> window.loop().call(s -> window.loop().stats().frames) >= target);
    }

    private static List<Path> saveFiles(Path data) throws IOException {
        try (Stream<Path> files = Files.walk(data)) {
            return files.filter(p -> p.getFileName().toString().equals("save.xml")).collect(java.util.stream.Collectors.toList());
        }
    }

    /** The whole window as the screen shows it, for a person to look at. */
    private static void saveWindow(Robot robot, DesktopWindow window, Path file) throws IOException {
        java.awt.Rectangle bounds = onSwing(() -> window.frame().getBounds());
        javax.imageio.ImageIO.write(robot.createScreenCapture(bounds), "png", file.toFile());
        System.out.println("window picture: " + file);
    }

    private static int cell(EngineLoop loop, int row, int col) {
        Map<String, Object> state = loop.call(CoreSession::state);
        int cols = ((Double) state.get("cols")).intValue();
        return ((Double) ((List<?>) state.get("cells")).get(row * cols + col)).intValue();
    }

    private static JMenuItem menuItem(JMenuBar bar, String menu, String item) {
        for (int i = 0; i < bar.getMenuCount(); i++) {
            JMenu m = bar.getMenu(i);
            if (!m.getText().equals(menu)) continue;
            for (int j = 0; j < m.getItemCount(); j++) {
                if (m.getItem(j) != null && item.equals(m.getItem(j).getText())) return m.getItem(j);
            }
        }
        throw new AssertionError("no menu item " + menu + " > " + item);
    }

    static long differing(BufferedImage a, BufferedImage b) {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return Long.MAX_VALUE;
        long count = 0;
        for (int y = 0; y < a.getHeight(); y++) {
            for (int x = 0; x < a.getWidth(); x++) {
                if (a.getRGB(x, y) != b.getRGB(x, y)) count++;
            }
        }
        return count;
    }

    private static void waitFor(String what, BooleanSupplier condition) throws InterruptedException {
        long end = System.currentTimeMillis() + LIMIT_MILLIS;
        while (!condition.getAsBoolean()) {
            if (System.currentTimeMillis() > end) throw new AssertionError("timed out waiting for " + what);
            Thread.sleep(20);
        }
    }

    private static <T> T onSwing(java.util.concurrent.Callable<T> task) {
        java.util.concurrent.FutureTask<T> future = new java.util.concurrent.FutureTask<>(task);
        SwingUtilities.invokeLater(future);
        try {
            return future.get();
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            System.err.println("WindowTest: FAILED: " + what);
            System.exit(1);
        }
    }

    private static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) return;
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(java.util.Comparator.reverseOrder())::iterator) Files.delete(p);
        }
    }
}
