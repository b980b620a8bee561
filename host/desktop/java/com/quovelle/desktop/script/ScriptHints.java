package com.quovelle.desktop.script;

import com.quovelle.desktop.hint.Hint;
import com.quovelle.desktop.hint.HintView;
import com.quovelle.desktop.session.CellValue;
import com.quovelle.desktop.session.CoreSession;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Path;
import java.util.Map;
import javax.imageio.ImageIO;

/**
 * A script's hints: asks the core for one and prints it, follows hints as a player would, and
 * draws the last hint's marks over a screenshot while it shows (until the board is played on).
 */
final class ScriptHints {
    private final CoreSession session;
    private final ScriptTouches touches;
    private final PrintStream out;
    /** The last hint asked for; shown over the frame until the board is played on. */
    private Hint hint;
    private boolean showing;
    /** The page of the hint showing (0 for its first). */
    private int page;

    ScriptHints(CoreSession session, ScriptTouches touches, PrintStream out) {
        this.session = session;
        this.touches = touches;
        this.out = out;
    }

    /** The last hint asked for, or null before the first. */
    Hint last() {
        return hint;
    }

    boolean isShowing() {
        return showing;
    }

    /** The board was played on: the hint's marks no longer fit it. */
    void boardPlayed() {
        showing = false;
    }

    /** The page of the last hint that shows (0 for its first). */
    int page() {
        return page;
    }

    /**
     * `hint`: asks the core and prints the hint with the time it took; a hint told in pages
     * (a followed assumption) also prints each page on a line of its own.
     */
    void ask() {
        long start = System.nanoTime();
        hint = Hint.ask(session);
        long micros = (System.nanoTime() - start) / 1000;
        showing = true;
        page = 0;
        out.println("hint " + hint.kind() + (hint.technique().isEmpty() ? "" : " " + hint.technique() + ", tier " + hint.tier())
                + ": " + hint.text() + " (" + micros + " µs)");
        if (hint.isStepped()) {
            for (Hint.Page p : hint.pages()) out.println("  " + p.title() + ": " + p.text());
        }
        session.frame();
    }

    /**
     * `hint-step next|back|first|last|K`: shows page K (from 1) of the hint showing, or the
     * next one, ..., and prints it; a screenshot then marks that page's cells and lines.
     */
    void turn(Script.Line line) {
        if (hint == null || !showing) throw new Script.ScriptError(line, "no hint shows");
        String to = line.args().length == 1 ? line.args()[0] : "";
        int count = hint.pages().size();
        int at;
        switch (to) {
            case "next": at = page + 1; break;
            case "back": at = page - 1; break;
            case "first": at = 0; break;
            case "last": at = count - 1; break;
            default:
                if (!Script.isInteger(to)) throw new Script.ScriptError(line, "hint-step next|back|first|last|K");
                at = Integer.parseInt(to) - 1;
        }
        if (at < 0 || at >= count) ScriptArgs.fail(line, "a page of the hint's " + count, "page " + (at + 1));
        page = at;
        Hint.Page p = hint.pages().get(page);
        out.println("hint page " + (page + 1) + " of " + count + ": " + (p.title().isEmpty() ? "" : p.title() + ": ") + p.text());
        session.frame();
    }

    /**
     * Follows the core's hints as a player would, by tapping each cell to the value the hint
     * gives it (a wrong cell is tapped back to empty). After every hint the board must hold
     * exactly what the hint said and no cell may contradict the solution. `all` goes on until
     * the puzzle is solved and fails when it is not.
     */
    void follow(Script.Line line) {
        boolean all = line.args()[0].equals("all");
        if (!all && !Script.isInteger(line.args()[0])) throw new Script.ScriptError(line, "follow-hints N or follow-hints all");
        Map<String, Object> state = session.state();
        if (!(state.get("rows") instanceof Double)) throw new Script.ScriptError(line, "no board is open");
        int rows = ((Double) state.get("rows")).intValue();
        int cols = ((Double) state.get("cols")).intValue();
        // Every hint decides at least one cell, so a board is done within its cell count (twice
        // over with wrong cells to clear first).
        int limit = all ? 2 * rows * cols + 1 : Integer.parseInt(line.args()[0]);
        int followed = 0;
        for (; followed < limit; followed++) {
            hint = Hint.ask(session);
            page = 0;
            if (hint.isSolved()) break;
            playHint(line);
            checkNoErrors(line, followed + 1);
        }
        out.println("followed " + followed + " hints" + (session.isSolved() ? ", solved" : ""));
        showing = false;
        if (all && !session.isSolved()) ScriptArgs.fail(line, "the hints to solve the puzzle", "it is not solved after " + followed + " hints");
    }

    /** Taps what the hint decides: a wrong cell back to empty, else each cell to its value. */
    private void playHint(Script.Line line) {
        if (hint.isWrongCell()) {
            tapTo(line, hint.wrongCell().row(), hint.wrongCell().col(), CellValue.EMPTY);
        } else {
            if (hint.changes().isEmpty()) ScriptArgs.fail(line, "a hint that decides cells", hint.kind() + ": " + hint.text());
            for (Hint.Cell c : hint.changes()) tapTo(line, c.row(), c.col(), c.value());
        }
    }

    private void checkNoErrors(Script.Line line, int hintNumber) {
        int errors = session.errorsCount();
        if (errors != 0) {
            ScriptArgs.fail(line, "no cell against the solution after hint " + hintNumber, errors + " errors after "
                    + hint.kind() + " " + hint.technique() + ": " + hint.text());
        }
    }

    /** Taps the cell until it holds `value` (a tap goes empty, water, ship, empty). */
    private void tapTo(Script.Line line, int row, int col, int value) {
        float[] point = touches.cell(line, Integer.toString(row), Integer.toString(col));
        for (int taps = 0; taps < 3 && !Integer.valueOf(value).equals(ScriptExpectations.cellValue(session, line, "cells", row, col)); taps++) {
            touches.tap(line, point);
        }
        Integer now = ScriptExpectations.cellValue(session, line, "cells", row, col);
        if (now == null || now != value) ScriptArgs.fail(line, "cell (" + row + ", " + col + ") tapped to " + value, "it is " + now);
    }

    /** The frame as the window shows it with a hint: the core's pixels, the marks over them. */
    void saveFrameWithHint(Script.Line line, Path file) {
        int[] argb = new int[session.width() * session.height()];
        if (!session.readFrame(argb)) throw new Script.ScriptError(line, "no frame to write to " + file);
        BufferedImage image = new BufferedImage(session.width(), session.height(), BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, session.width(), session.height(), argb, 0, session.width());
        Map<String, Object> state = session.state();
        java.awt.Graphics2D g = image.createGraphics();
        HintView.paint(g, HintView.marks(session, hint.pages().get(page), ((Double) state.get("rows")).intValue(),
                ((Double) state.get("cols")).intValue()));
        g.dispose();
        try {
            if (file.toAbsolutePath().getParent() != null) java.nio.file.Files.createDirectories(file.toAbsolutePath().getParent());
            ImageIO.write(image, "png", file.toFile());
        } catch (IOException e) {
            throw new Script.ScriptError(line, "cannot write " + file + ": " + e.getMessage());
        }
    }
}
