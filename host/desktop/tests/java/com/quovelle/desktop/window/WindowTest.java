package com.quovelle.desktop.window;

import static com.quovelle.desktop.window.WindowTestSupport.LIMIT_MILLIS;
import static com.quovelle.desktop.window.WindowTestSupport.emptyDirectory;
import static com.quovelle.desktop.window.WindowTestSupport.onSwing;
import static com.quovelle.desktop.window.WindowTestSupport.waitFor;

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
        emptyDirectory(work);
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

        playerInput(window, robot, work);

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

        // A save that cannot be written is said on the status line, with the reason: here a
        // directory stands where "save.xml" goes, which no write may replace.
        Files.delete(saves.get(0));
        Files.createDirectory(saves.get(0));
        SwingUtilities.invokeAndWait(() -> window.frame().dispatchEvent(new WindowEvent(window.frame(), WindowEvent.WINDOW_ICONIFIED)));
        waitFor("the pause", () -> loop.call(CoreSession::isPaused));
        SwingUtilities.invokeAndWait(() -> window.frame().dispatchEvent(new WindowEvent(window.frame(), WindowEvent.WINDOW_DEICONIFIED)));
        String unsaved = "Could not save: save.xml: not a regular file";
        waitFor("the status line to say the save failed", () -> onSwing(window::statusText).contains(unsaved));
        awaitFrames(window, 4);
        saveWindow(robot, window, work.resolve("window-not-saved.png"));
        System.out.println("unsaved: " + onSwing(window::statusText).replace('\n', '|'));
        Files.delete(saves.get(0));
        SwingUtilities.invokeAndWait(() -> window.frame().dispatchEvent(new WindowEvent(window.frame(), WindowEvent.WINDOW_ICONIFIED)));
        waitFor("the pause", () -> loop.call(CoreSession::isPaused));
        SwingUtilities.invokeAndWait(() -> window.frame().dispatchEvent(new WindowEvent(window.frame(), WindowEvent.WINDOW_DEICONIFIED)));
        waitFor("the status line to drop the failure once a save works",
                () -> !onSwing(window::statusText).contains("Could not save"));
        check(Files.isRegularFile(saves.get(0)), "the next pause wrote save.xml");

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

    /**
     * What a player does with a real mouse and keyboard beyond left clicks: right clicks and a
     * right drag lay water, keys move the cursor frame and set cells, a ship is dragged from
     * the panel onto the board, and the window is turned to landscape and back (and resized):
     * the board and the panel stay inside and apart. It measures the time from an input to
     * the frame showing it. Everything it played is undone at the end.
     */
    private static void playerInput(DesktopWindow window, Robot robot, Path work) throws Exception {
        EngineLoop loop = window.loop();
        Point origin = onSwing(() -> window.panel().getLocationOnScreen());
        // On the bundled 6 x 6 puzzle, whose fleet and givens are known; the first puzzle comes
        // back at the end.
        String first = loop.call(CoreSession::puzzleId);
        check(loop.call(s -> s.openPuzzle("fleet-06x06")) == null, "the 6 x 6 puzzle opens");
        waitFor("the 6 x 6 board", () -> ((Double) loop.call(CoreSession::state).get("cols")).intValue() == 6);
        awaitFrames(window, 4);
        // Row 0: (0, 1) to (0, 4) are empty, open cells.
        for (int c = 1; c <= 4; c++) check(cell(loop, 0, c) == CellValue.EMPTY, "cell (0, " + c + ") starts empty");

        // Right click: water; again: empty.
        click(robot, origin, loop.call(s -> s.cellPoint(0, 1)), InputEvent.BUTTON3_DOWN_MASK);
        waitFor("a right click to lay water", () -> cell(loop, 0, 1) == CellValue.WATER);
        click(robot, origin, loop.call(s -> s.cellPoint(0, 1)), InputEvent.BUTTON3_DOWN_MASK);
        waitFor("a second right click to take the water away", () -> cell(loop, 0, 1) == CellValue.EMPTY);
        // A right drag along row 0: water on each cell it crosses.
        glide(robot, origin, loop.call(s -> s.cellPoint(0, 1)), loop.call(s -> s.cellPoint(0, 4)),
                InputEvent.BUTTON3_DOWN_MASK, false);
        waitFor("a right drag to lay water", () -> cell(loop, 0, 1) == CellValue.WATER && cell(loop, 0, 4) == CellValue.WATER);
        check(cell(loop, 0, 2) == CellValue.WATER && cell(loop, 0, 3) == CellValue.WATER, "the right drag missed no cell");
        System.out.println("right button: click water, click again empty, drag water along (0, 1)-(0, 4)");
        undoAll(window);

        // Keys: the cursor frame comes up on the cell touched last, (0, 1); an arrow moves it.
        robot.keyPress(java.awt.event.KeyEvent.VK_RIGHT);
        robot.keyRelease(java.awt.event.KeyEvent.VK_RIGHT);
        awaitFrames(window, 3);
        BufferedImage framed = window.panel().currentFrame();
        float[] at = loop.call(s -> s.cellPoint(0, 1));
        check(orangeNear(framed, at), "the cursor frame shows round cell (0, 1)");
        type(robot, java.awt.event.KeyEvent.VK_S, false);
        waitFor("S to place a ship part", () -> cell(loop, 0, 1) == CellValue.SHIP);
        type(robot, java.awt.event.KeyEvent.VK_RIGHT, true);
        waitFor("Shift+Right to carry the ship part along", () -> cell(loop, 0, 2) == CellValue.SHIP);
        type(robot, java.awt.event.KeyEvent.VK_W, false);
        waitFor("W to lay water", () -> cell(loop, 0, 2) == CellValue.WATER);
        type(robot, java.awt.event.KeyEvent.VK_SPACE, false);
        waitFor("Space to cycle as a click (water to ship)", () -> cell(loop, 0, 2) == CellValue.SHIP);
        type(robot, java.awt.event.KeyEvent.VK_E, false);
        waitFor("E to empty the cell", () -> cell(loop, 0, 2) == CellValue.EMPTY);
        check(orangeNear(window.panel().currentFrame(), loop.call(s -> s.cellPoint(0, 2))), "the frame moved to (0, 2)");
        saveWindow(robot, window, work.resolve("window-keys.png"));
        System.out.println("keys: arrows move the frame, S ship, Shift+Right a run, W water, Space cycles, E empty");

        // Latency: from a key press (which sets its cell at once) to the first frame that shows it.
        BufferedImage before = settledFrame(window);
        long framesBefore = loop.call(s -> loop.stats().frames);
        long t0 = System.nanoTime();
        robot.keyPress(java.awt.event.KeyEvent.VK_W);
        while (differing(before, window.panel().currentFrame()) == 0) {
            check(System.nanoTime() - t0 < LIMIT_MILLIS * 1000000L, "the key's change shows");
            Thread.onSpinWait();
        }
        double keyMillis = (System.nanoTime() - t0) / 1e6;
        long keyFrames = loop.call(s -> loop.stats().frames) - framesBefore;
        robot.keyRelease(java.awt.event.KeyEvent.VK_W);
        // And from a mouse release (a click acts when the button comes up) to its frame.
        before = settledFrame(window);
        float[] p = loop.call(s -> s.cellPoint(0, 3));
        robot.mouseMove(origin.x + Math.round(p[0]), origin.y + Math.round(p[1]));
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        framesBefore = loop.call(s -> loop.stats().frames);
        t0 = System.nanoTime();
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        while (differing(before, window.panel().currentFrame()) == 0) {
            check(System.nanoTime() - t0 < LIMIT_MILLIS * 1000000L, "the click's change shows");
            Thread.onSpinWait();
        }
        double clickMillis = (System.nanoTime() - t0) / 1e6;
        long clickFrames = loop.call(s -> loop.stats().frames) - framesBefore;
        System.out.printf(java.util.Locale.ROOT,
                "input latency: key press to its frame %.1f ms (%d engine frames), mouse release to its frame %.1f ms"
                        + " (%d engine frames); a frame is %.0f ms%n",
                keyMillis, keyFrames, clickMillis, clickFrames, CoreSession.FRAME_SECONDS * 1000);
        // A measurement, printed (a loaded machine paints late; no test waits on the clock).
        undoAll(window);

        // A ship dragged from the panel straight onto the board (no hold): the 3-ship goes into
        // column 0, rows 2 to 4, and nothing else changes on the way there.
        Object cellsBefore = loop.call(CoreSession::state).get("cells");
        float[] ship = loop.call(s -> s.panelShipPoint(3));
        check(ship != null, "the panel shows a 3-ship");
        robot.mouseMove(origin.x + Math.round(ship[0]), origin.y + Math.round(ship[1]));
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        glide(robot, origin, ship, loop.call(s -> s.cellPoint(2, 0)), 0, true);
        glide(robot, origin, loop.call(s -> s.cellPoint(2, 0)), loop.call(s -> s.cellPoint(4, 0)), 0, true);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        waitFor("the carried ship on the board", () -> cell(loop, 2, 0) == CellValue.SHIP && cell(loop, 3, 0) == CellValue.SHIP
                && cell(loop, 4, 0) == CellValue.SHIP);
        awaitFrames(window, 4);
        List<?> after = (List<?>) loop.call(CoreSession::state).get("cells");
        List<?> was = (List<?>) cellsBefore;
        int changed = 0;
        for (int i = 0; i < after.size(); i++) changed += after.get(i).equals(was.get(i)) ? 0 : 1;
        check(changed == 3, "placing from the panel changed the ship's three cells only (" + changed + " changed)");
        saveWindow(robot, window, work.resolve("window-placed.png"));
        System.out.println("panel: a 3-ship dragged onto (2, 0)-(4, 0), no other cell changed");
        undoAll(window);

        // Turned to landscape with Ctrl+R and back: the panel goes beside the board and below it
        // again, both inside the surface, at once.
        java.awt.Dimension portrait = onSwing(() -> window.panel().getSize());
        type(robot, java.awt.event.KeyEvent.VK_R, false, java.awt.event.KeyEvent.VK_CONTROL);
        waitFor("the landscape surface", () -> surfaceOf(loop)[0] > surfaceOf(loop)[1]);
        awaitFrames(window, 4);
        checkLayout(loop, "landscape");
        saveWindow(robot, window, work.resolve("window-landscape.png"));
        JMenuItem rotate = onSwing(() -> menuItem(window.frame().getJMenuBar(), "Device", "Rotate"));
        SwingUtilities.invokeAndWait(rotate::doClick);
        // Turned back: as tall as before (the window keeps its menus' width, so the surface
        // may come back wider than it was).
        waitFor("the tall surface again", () -> surfaceOf(loop)[1] == portrait.height);
        awaitFrames(window, 4);
        checkLayout(loop, "turned back");
        // A window resized by hand to a wide one.
        java.awt.Dimension frameSize = onSwing(() -> window.frame().getSize());
        SwingUtilities.invokeAndWait(() -> window.frame().setSize(1200, 700));
        waitFor("the wide surface", () -> surfaceOf(loop)[0] > 900);
        awaitFrames(window, 4);
        checkLayout(loop, "a 1200 x 700 window");
        saveWindow(robot, window, work.resolve("window-wide.png"));
        SwingUtilities.invokeAndWait(() -> window.frame().setSize(frameSize));
        waitFor("the first window size again", () -> surfaceOf(loop)[0] < 900);
        awaitFrames(window, 4);
        checkLayout(loop, "the first window size again");
        System.out.println("layout: landscape and back and a wide window keep the board and the panel inside and apart");
        // The window as it was.
        SwingUtilities.invokeAndWait(() -> {
            window.panel().setPreferredSize(portrait);
            window.frame().pack();
        });
        check(loop.call(s -> s.openPuzzle(first)) == null, "the first puzzle opens again");
        waitFor("the first board again", () -> first.equals(loop.call(CoreSession::state).get("id")));
        awaitFrames(window, 4);
    }

    private static void click(Robot robot, Point origin, float[] at, int button) {
        robot.mouseMove(origin.x + Math.round(at[0]), origin.y + Math.round(at[1]));
        robot.mousePress(button);
        robot.mouseRelease(button);
    }

    /** The mouse moves from a to b in steps of about 4 pixels (pressing `button` first unless held). */
    private static void glide(Robot robot, Point origin, float[] a, float[] b, int button, boolean held) {
        if (!held) {
            robot.mouseMove(origin.x + Math.round(a[0]), origin.y + Math.round(a[1]));
            robot.mousePress(button);
        }
        int steps = Math.max(1, (int) Math.ceil(Math.hypot(b[0] - a[0], b[1] - a[1]) / 4));
        for (int k = 1; k <= steps; k++) {
            float t = (float) k / steps;
            robot.mouseMove(origin.x + Math.round(a[0] + (b[0] - a[0]) * t), origin.y + Math.round(a[1] + (b[1] - a[1]) * t));
        }
        if (!held) robot.mouseRelease(button);
    }

    private static void type(Robot robot, int key, boolean shift, int... modifiers) {
        for (int m : modifiers) robot.keyPress(m);
        if (shift) robot.keyPress(java.awt.event.KeyEvent.VK_SHIFT);
        robot.keyPress(key);
        robot.keyRelease(key);
        if (shift) robot.keyRelease(java.awt.event.KeyEvent.VK_SHIFT);
        for (int m : modifiers) robot.keyRelease(m);
    }

    private static void undoAll(DesktopWindow window) throws InterruptedException {
        EngineLoop loop = window.loop();
        // Past the view's delayed refreshes, then every step back.
        awaitFrames(window, 32);
        while (loop.call(CoreSession::hasUndo)) loop.call(s -> {
            s.undo();
            return null;
        });
        awaitFrames(window, 4);
    }

    /** Whether the cursor frame's orange shows within a cell's reach of `at`. */
    private static boolean orangeNear(BufferedImage frame, float[] at) {
        int reach = 40;
        for (int y = Math.max(0, Math.round(at[1]) - reach); y < Math.min(frame.getHeight(), Math.round(at[1]) + reach); y++) {
            for (int x = Math.max(0, Math.round(at[0]) - reach); x < Math.min(frame.getWidth(), Math.round(at[0]) + reach); x++) {
                int rgb = frame.getRGB(x, y);
                int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
                if (r > 230 && g > 110 && g < 170 && b < 40) return true;
            }
        }
        return false;
    }

    private static double[] surfaceOf(EngineLoop loop) {
        Map<?, ?> surface = (Map<?, ?>) loop.call(CoreSession::state).get("surface");
        return new double[] {(Double) surface.get("w"), (Double) surface.get("h")};
    }

    /** The board and the panel inside the surface and apart; beside in landscape, below in portrait. */
    private static void checkLayout(EngineLoop loop, String where) {
        Map<String, Object> state = loop.call(CoreSession::state);
        Map<?, ?> surface = (Map<?, ?>) state.get("surface");
        double w = (Double) surface.get("w"), h = (Double) surface.get("h");
        double[] frame = rect(state.get("frame")), panel = rect(state.get("panel"));
        for (double[] r : new double[][] {frame, panel}) {
            check(r[0] >= -0.5 && r[1] >= -0.5 && r[0] + r[2] <= w + 0.5 && r[1] + r[3] <= h + 0.5,
                    where + ": " + java.util.Arrays.toString(r) + " inside " + w + " x " + h);
        }
        if (w >= h) {
            check(panel[0] >= frame[0] + frame[2] - 0.5 || panel[0] + panel[2] <= frame[0] + 0.5, where + ": the panel beside the board");
        } else {
            check(panel[1] >= frame[1] + frame[3] - 0.5, where + ": the panel below the board");
        }
        System.out.println("layout " + where + ": surface " + w + " x " + h + ", frame " + java.util.Arrays.toString(frame)
                + ", panel " + java.util.Arrays.toString(panel));
    }

    private static double[] rect(Object json) {
        Map<?, ?> r = (Map<?, ?>) json;
        return new double[] {(Double) r.get("x"), (Double) r.get("y"), (Double) r.get("w"), (Double) r.get("h")};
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

    private static void check(boolean condition, String what) {
        WindowTestSupport.check("WindowTest", condition, what);
    }
}
