package com.quovelle.desktop;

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
        DesktopWindow window = Main.openWindow(data, Paths.get(System.getProperty("navora.assets")),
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
        waitFor("the clicked cell to become water", () -> cell(loop, row, col) == 1);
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
        HintView.Hint asked = loop.call(CoreSession::hint);
        check(!asked.changes.isEmpty(), "the hint decides cells: " + asked.text);
        awaitFrames(window, 4);
        saveWindow(robot, window, work.resolve("window-hint.png"));
        System.out.println("hint: " + words + " (" + onSwing(() -> window.panel().hintMarks().size()) + " marks)");
        HintView.Cell first = asked.changes.get(0);
        float[] target = loop.call(s -> s.cellPoint(first.row, first.col));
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
