package com.quovelle.desktop.window;

import static com.quovelle.desktop.window.WindowTestSupport.emptyDirectory;
import static com.quovelle.desktop.window.WindowTestSupport.onSwing;
import static com.quovelle.desktop.window.WindowTestSupport.waitFor;

import com.quovelle.desktop.hint.Hint;
import com.quovelle.desktop.hint.HintView;
import com.quovelle.desktop.session.CellValue;
import com.quovelle.desktop.session.CoreSession;
import java.awt.Point;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import javax.swing.JButton;
import javax.swing.SwingUtilities;

/**
 * A hint told in pages, as a player meets it in the window (a virtual display, real mouse and
 * keys): water placed on (1, 3), where the bundled 6 x 6 puzzle has a ship part, then Ctrl+H. The status
 * line shows the assumption, Back and Next come up beside it (the board keeps its size), and
 * each page marks its own cells: the assumed cell, a step's decided cells over what the steps
 * before it supposed, the broken rule's line, the wrong cell at the conclusion. Next and Back
 * turn the pages (the buttons clicked, Page Down and Page Up pressed), never past either end;
 * playing a cell takes the hint away. Every word shown is the core's.
 */
public final class HintStepsWindowTest {

    public static void main(String[] args) {
        try {
            run(Paths.get(args[0]));
        } catch (Throwable e) {
            System.err.println("HintStepsWindowTest: FAILED: " + e);
            e.printStackTrace();
            System.exit(1);
        }
    }

    private static void run(Path work) throws Exception {
        System.loadLibrary("navora");
        emptyDirectory(work);
        CountDownLatch closed = new CountDownLatch(1);
        Path puzzles = Paths.get(System.getProperty("navora.puzzles"));
        DesktopWindow window = DesktopWindow.open(work.resolve("data"), Paths.get(System.getProperty("navora.assets")),
                puzzles, null, "phone", false, closed::countDown);
        EngineLoop loop = window.loop();
        waitFor("the board view", () -> loop.call(s -> s.cellPoint(0, 0)) != null);
        String problem = loop.call(s -> s.openPuzzle(puzzles.resolve("fleet-06x06").resolve("caf.xml").toString()));
        check(problem == null, "the 6 x 6 puzzle opens: " + problem);
        waitFor("the 6 x 6 board", () -> ((Double) loop.call(CoreSession::state).get("cols")).intValue() == 6);
        awaitFrames(window, 8);
        java.awt.Dimension boardSize = onSwing(() -> window.panel().getSize());

        Robot robot = new Robot();
        robot.setAutoDelay(20);
        Point origin = onSwing(() -> window.panel().getLocationOnScreen());
        // Water on (1, 3), a ship part of the solution: one click.
        click(robot, origin, loop.call(s -> s.cellPoint(1, 3)));
        waitFor("water at (1, 3)", () -> cell(loop, 1, 3) == CellValue.WATER);
        awaitFrames(window, 4);
        key(robot, KeyEvent.VK_H, KeyEvent.VK_CONTROL);
        waitFor("the hint's marks", () -> onSwing(() -> !window.panel().hintMarks().isEmpty()));
        Hint hint = loop.call(s -> window.hints().shown());
        check(hint.isWrongCell() && hint.isStepped(), "the hint is a wrong cell told in pages: " + hint.text());
        check(hint.technique().equals("chain") && hint.tier() == 1, "labelled chain, tier 1: " + hint.technique() + " " + hint.tier());
        List<Hint.Page> pages = hint.pages();
        int steps = pages.size() - 2;  // the chain's steps and the broken rule
        check(pages.get(0).kind() == Hint.PageKind.ASSUMPTION && pages.get(pages.size() - 1).kind() == Hint.PageKind.CONCLUSION
                && pages.get(pages.size() - 2).kind() == Hint.PageKind.BROKEN_RULE && steps >= 3, "assumption, steps, broken rule, conclusion");
        // The pages are the core's words, nothing added: joined, they are the hint's text.
        StringBuilder joined = new StringBuilder(pages.get(0).text());
        for (int k = 1; k < pages.size(); k++) {
            joined.append(' ').append(pages.get(k).kind() == Hint.PageKind.STEP ? "Step " + k + ": " : "").append(pages.get(k).text());
        }
        check(joined.toString().equals(hint.text()), "the pages make the hint's words:\n" + joined + "\n" + hint.text());

        JButton next = window.hints().steps.next, back = window.hints().steps.back;
        waitFor("Back and Next", () -> onSwing(() -> next.isShowing() && back.isShowing()));
        awaitFrames(window, 4);
        check(onSwing(() -> window.panel().getSize()).equals(boardSize), "the board keeps its size beside the buttons");
        check(onSwing(() -> next.isEnabled() && !back.isEnabled()), "on the first page: Next, no Back");
        String words = onSwing(window::statusText);
        check(words.equals("Hint (chain, tier 1) · Assumption: " + pages.get(0).text()), "the assumption: " + words);
        checkMarks(window, pages.get(0), "the assumption");
        check(count(window, HintView.Role.ASSUMED_WATER) == 1, "the assumed water is marked");
        BufferedImage assumption = saveWindow(robot, window, work.resolve("hint-steps-assumption.png"));
        System.out.println("assumption: " + words);

        // Next, clicked: step 1, its cells over the assumption.
        clickButton(robot, next);
        waitForPage(window, 1);
        checkPage(window, pages, 1, steps);
        check(onSwing(back::isEnabled), "Back is there from the second page on");
        // Page Down to a step in the middle.
        int middle = 1 + steps / 2;
        for (int k = 1; k < middle; k++) key(robot, KeyEvent.VK_PAGE_DOWN, 0);
        waitForPage(window, middle);
        checkPage(window, pages, middle, steps);
        check(count(window, HintView.Role.SUPPOSED_WATER) + count(window, HintView.Role.SUPPOSED_SHIP) == pages.get(middle).supposed().size()
                && pages.get(middle).supposed().size() > 1, "what the earlier steps supposed is shown");
        BufferedImage step = saveWindow(robot, window, work.resolve("hint-steps-middle.png"));
        check(differing(assumption, step) > 0, "the middle step looks different from the assumption");
        System.out.println("middle: " + onSwing(window::statusText));

        // The broken rule: the last step, its line marked as broken.
        int broken = pages.size() - 2;
        for (int k = middle; k < broken; k++) key(robot, KeyEvent.VK_PAGE_DOWN, 0);
        waitForPage(window, broken);
        checkPage(window, pages, broken, steps);
        check(onSwing(window::statusText).startsWith("Step " + steps + " of " + steps + ": Then "), "the broken rule is the last step");
        check(count(window, HintView.Role.BROKEN_LINE) + count(window, HintView.Role.BROKEN_CELL) > 0, "the broken rule is marked");
        saveWindow(robot, window, work.resolve("hint-steps-broken-rule.png"));
        System.out.println("broken rule: " + onSwing(window::statusText));

        // The conclusion: the wrong cell; Next goes no further.
        key(robot, KeyEvent.VK_PAGE_DOWN, 0);
        waitForPage(window, pages.size() - 1);
        check(onSwing(window::statusText).equals("Conclusion: " + pages.get(pages.size() - 1).text()), "the conclusion");
        check(count(window, HintView.Role.WRONG) == 1, "the wrong cell is crossed at the conclusion");
        check(onSwing(() -> !next.isEnabled() && back.isEnabled()), "on the last page: Back, no Next");
        saveWindow(robot, window, work.resolve("hint-steps-conclusion.png"));
        key(robot, KeyEvent.VK_PAGE_DOWN, 0);
        awaitFrames(window, 6);
        check(loop.call(s -> window.hints().page()) == pages.size() - 1, "Page Down on the last page stays there");

        // Back, clicked, then Page Up to the first page and once more.
        clickButton(robot, back);
        waitForPage(window, broken);
        for (int k = broken; k > 0; k--) key(robot, KeyEvent.VK_PAGE_UP, 0);
        key(robot, KeyEvent.VK_PAGE_UP, 0);
        waitForPage(window, 0);
        awaitFrames(window, 6);
        check(loop.call(s -> window.hints().page()) == 0, "Page Up on the first page stays there");
        check(onSwing(window::statusText).startsWith("Hint (chain, tier 1) · Assumption: "), "back at the assumption");
        System.out.println("pages: " + pages.size() + ", turned with the buttons and Page Down / Page Up");

        // Playing the cell takes the hint away, its buttons too.
        click(robot, origin, loop.call(s -> s.cellPoint(1, 3)));
        waitFor("the marks to go", () -> onSwing(() -> window.panel().hintMarks().isEmpty()));
        waitFor("the buttons to go", () -> onSwing(() -> !next.isShowing()));
        check(onSwing(() -> window.panel().getSize()).equals(boardSize), "the board keeps its size without the buttons");
        System.out.println("played a cell: the hint, its marks and its buttons are gone");

        SwingUtilities.invokeAndWait(() -> window.frame().dispatchEvent(new WindowEvent(window.frame(), WindowEvent.WINDOW_CLOSING)));
        check(closed.await(WindowTestSupport.LIMIT_MILLIS, TimeUnit.MILLISECONDS), "the window closed");
        System.out.println("HintStepsWindowTest: ok");
        System.exit(0);
    }

    /** The page's words are in the status line after its title, and its marks are the page's. */
    private static void checkPage(DesktopWindow window, List<Hint.Page> pages, int k, int steps) throws Exception {
        Hint.Page page = pages.get(k);
        String words = onSwing(window::statusText);
        check(words.equals("Step " + k + " of " + steps + ": " + page.text()), "page " + k + ": " + words);
        checkMarks(window, page, "page " + k);
    }

    /** As many marks of each kind as the page has cells and lines of it. */
    private static void checkMarks(DesktopWindow window, Hint.Page page, String what) throws Exception {
        boolean broken = page.kind() == Hint.PageKind.BROKEN_RULE;
        long ships = page.changes().stream().filter(c -> c.value() == CellValue.SHIP).count();
        check(count(window, HintView.Role.CHANGE_SHIP) == ships
                && count(window, HintView.Role.CHANGE_WATER) == page.changes().size() - ships, what + ": its decided cells");
        check(count(window, broken ? HintView.Role.BROKEN_CELL : HintView.Role.REASON_CELL) == page.reasonCells().size()
                && count(window, broken ? HintView.Role.BROKEN_LINE : HintView.Role.REASON_LINE) == page.reasonLines().size(),
                what + ": the cells and lines it stands on");
    }

    private static long count(DesktopWindow window, HintView.Role role) {
        return onSwing(() -> window.panel().hintMarks().stream().filter(m -> m.role() == role).count());
    }

    /** The page shows: the flow is on it, and the frame's marks are its own. */
    private static void waitForPage(DesktopWindow window, int k) throws Exception {
        waitFor("page " + k, () -> window.loop().call(s -> window.hints().page()) == k);
        awaitFrames(window, 4);
        waitFor("page " + k + " in the status line", () -> {
            Hint hint = window.loop().call(s -> window.hints().shown());
            return onSwing(window::statusText).equals(hint.statusText(k));
        });
    }

    private static void click(Robot robot, Point origin, float[] at) {
        robot.mouseMove(origin.x + Math.round(at[0]), origin.y + Math.round(at[1]));
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
    }

    private static void clickButton(Robot robot, JButton button) {
        Point at = onSwing(() -> {
            Point p = button.getLocationOnScreen();
            return new Point(p.x + button.getWidth() / 2, p.y + button.getHeight() / 2);
        });
        robot.mouseMove(at.x, at.y);
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
    }

    private static void key(Robot robot, int key, int modifier) {
        if (modifier != 0) robot.keyPress(modifier);
        robot.keyPress(key);
        robot.keyRelease(key);
        if (modifier != 0) robot.keyRelease(modifier);
    }

    private static void awaitFrames(DesktopWindow window, int count) throws InterruptedException {
        long target = window.loop().call(s -> window.loop().stats().frames) + count;
        waitFor(count + " frames", () -> window.loop().call(s -> window.loop().stats().frames) >= target);
    }

    /** The whole window as the screen shows it, for a person to look at. */
    private static BufferedImage saveWindow(Robot robot, DesktopWindow window, Path file) throws Exception {
        awaitFrames(window, 4);
        java.awt.Rectangle bounds = onSwing(() -> window.frame().getBounds());
        BufferedImage image = robot.createScreenCapture(bounds);
        javax.imageio.ImageIO.write(image, "png", file.toFile());
        System.out.println("window picture: " + file);
        return image;
    }

    private static int cell(EngineLoop loop, int row, int col) {
        Map<String, Object> state = loop.call(CoreSession::state);
        int cols = ((Double) state.get("cols")).intValue();
        return ((Double) ((List<?>) state.get("cells")).get(row * cols + col)).intValue();
    }

    private static long differing(BufferedImage a, BufferedImage b) {
        return WindowTest.differing(a, b);
    }

    private static void check(boolean condition, String what) {
        WindowTestSupport.check("HintStepsWindowTest", condition, what);
    }
}
