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

    /** `hint`: asks the core and prints the hint with the time it took. */
    void ask() {
        long start = System.nanoTime();
        hint = Hint.ask(session);
        long micros = (System.nanoTime() - start) / 1000;
        showing = true;
        out.println("hint " + hint.kind() + (hint.technique().isEmpty() ? "" : " " + hint.technique()) + ": " + hint.text()
                + " (" + micros + " µs)");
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
        HintView.paint(g, HintView.marks(session, hint, ((Double) state.get("rows")).intValue(), ((Double) state.get("cols")).intValue()));
        g.dispose();
        try {
            if (file.toAbsolutePath().getParent() != null) java.nio.file.Files.createDirectories(file.toAbsolutePath().getParent());
            ImageIO.write(image, "png", file.toFile());
        } catch (IOException e) {
            throw new Script.ScriptError(line, "cannot write " + file + ": " + e.getMessage());
        }
    }
}
