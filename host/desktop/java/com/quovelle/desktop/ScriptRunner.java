package com.quovelle.desktop;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import javax.imageio.ImageIO;

/**
 * Runs a script on the engine thread, headless: no window, a manual clock, frames only when
 * the script asks for time to pass. Fails at the first expectation that does not hold.
 */
final class ScriptRunner {
    /** Where the engine clock starts in scripted runs, so play times repeat exactly. */
    static final double CLOCK_START = 1.8e9;
    /** A finger moves this far per frame at most while a drag is played, well under a cell. */
    static final float DRAG_STEP_PIXELS = 6f;
    /** Long enough for a long press (the ship view waits 0.54 seconds). */
    static final double HOLD_SECONDS = 0.8;

    private final CoreSession session;
    private final Path outDir;
    private final PrintStream out;
    private HostDevice.Profile profile;
    private int width;
    private int height;
    private final List<Integer> codes = new ArrayList<>();
    /** The last hint asked for; shown over the frame until the board is played on. */
    private HintView.Hint hint;
    private boolean hintShowing;

    /** Commands that leave the board (and so a hint's marks) as they are. */
    private static final java.util.Set<String> KEEP_HINT = java.util.Set.of("hint", "screenshot", "expect", "print",
            "echo", "wait", "frames", "pinch", "rotate", "size", "pause", "resume", "surface", "check");

    ScriptRunner(CoreSession session, HostDevice.Profile profile, Path outDir, PrintStream out) {
        this.session = session;
        this.profile = profile;
        this.width = profile.width;
        this.height = profile.height;
        this.outDir = outDir;
        this.out = out;
        session.setObserver(new CoreSession.Observer() {
            @Override
            public void changeCode(int code) {
                codes.add(code);
            }
        });
    }

    void run(Script script) {
        for (Script.Line line : script.lines) {
            out.println("> " + line.text());
            try {
                runLine(line);
            } catch (Script.ScriptError e) {
                throw e;
            } catch (RuntimeException e) {
                throw new Script.ScriptError(line, e.getMessage() == null ? e.toString() : e.getMessage());
            }
        }
    }

    /** The end of the run, as a phone app that closes: the documents are written. */
    void finish() {
        if (session.isStarted()) session.close();
    }

    private void ensureStarted() {
        if (session.isStarted()) return;
        session.start(profile, width, height, CLOCK_START);
        session.frame();
    }

    private void runLine(Script.Line line) {
        String[] a = line.args;
        switch (line.command) {
            case "device": {
                if (session.isStarted()) throw new Script.ScriptError(line, "the device is chosen before the core starts");
                HostDevice.Profile named = HostDevice.profileNamed(a[0]);
                if (named == null) throw new Script.ScriptError(line, "no device profile " + a[0] + " (" + profileNames() + ")");
                profile = named;
                width = named.width;
                height = named.height;
                return;
            }
            case "size": {
                int w = Integer.parseInt(a[0]);
                int h = Integer.parseInt(a[1]);
                if (w <= 0 || h <= 0 || w > 8192 || h > 8192) throw new Script.ScriptError(line, "sizes run from 1 to 8192");
                if (session.isStarted()) {
                    session.resize(w, h);
                } else {
                    width = w;
                    height = h;
                }
                return;
            }
            case "echo":
                out.println(String.join(" ", a));
                return;
            default:
                break;
        }
        ensureStarted();
        if (!KEEP_HINT.contains(line.command)) hintShowing = false;
        switch (line.command) {
            case "rotate": session.rotate(); session.frame(); return;
            case "puzzle": {
                String problem = session.openPuzzle(besideScript(line, a[0]));
                if (problem != null) throw new Script.ScriptError(line, problem);
                out.println("puzzle " + session.puzzleId());
                session.frame();
                return;
            }
            case "tap": tap(line, cell(line, a[0], a[1])); return;
            case "press": press(cell(line, a[0], a[1]), a.length > 2 ? Double.parseDouble(a[2]) : HOLD_SECONDS); return;
            case "drag": {
                if (a.length == 5 && !a[4].equals("hold")) throw new Script.ScriptError(line, "drag R1 C1 R2 C2 [hold]");
                float[] from = cell(line, a[0], a[1]);
                float[] to = cell(line, a[2], a[3]);
                session.touchBegin(0, from[0], from[1]);
                session.frame();
                if (a.length == 5) hold();
                moveAndLift(from, to);
                return;
            }
            case "panel": {
                float[] ship = session.panelShipPoint(Integer.parseInt(a[0]));
                if (ship == null) throw new Script.ScriptError(line, "no ship of length " + a[0] + " in the ships panel");
                tap(line, ship);
                return;
            }
            case "place": {
                int length = Integer.parseInt(a[0]);
                float[] ship = session.panelShipPoint(length);
                if (ship == null) throw new Script.ScriptError(line, "no ship of length " + length + " in the ships panel");
                float[] from = cell(line, a[1], a[2]);
                float[] to = cell(line, a[3], a[4]);
                session.touchBegin(0, ship[0], ship[1]);
                session.frame();
                hold();
                moveTo(ship, from);
                moveAndLift(from, to);
                return;
            }
            case "touch": touch(line); return;
            case "pinch": pinch(line); return;
            case "wait": waitSeconds(line, Double.parseDouble(a[0])); return;
            case "frames": frames(line, Integer.parseInt(a[0])); return;
            case "undo": session.undo(); session.frame(); return;
            case "redo": session.redo(); session.frame(); return;
            case "restart": session.restart(); session.frame(); return;
            case "solve": session.showSolution(); session.frame(); return;
            case "check": out.println("errors " + session.check()); session.frame(); return;
            case "fix": session.fixErrors(); session.frame(); return;
            case "pencil": {
                if (a.length == 0 || Script.parseSwitch(a[0]) != session.isPencilMarks()) session.togglePencilMarks();
                session.frame();
                out.println("pencil marks " + (session.isPencilMarks() ? "on" : "off"));
                return;
            }
            case "set": {
                String key = HostSettings.keyForName(a[0]);
                if (key == null) throw new Script.ScriptError(line, "no setting " + a[0] + " (autofill, completed-lines, left-handed)");
                session.setSetting(key, Script.parseSwitch(a[1]));
                session.frame();
                return;
            }
            case "pause": session.pause(); return;
            case "resume": session.resume(); session.frame(); return;
            case "surface": {
                if (a[0].equals("lost")) {
                    session.loseSurface();
                } else if (a[0].equals("restored")) {
                    session.restoreSurface();
                    session.frame();
                } else {
                    throw new Script.ScriptError(line, "surface lost or surface restored");
                }
                return;
            }
            case "screenshot": {
                Path file = outDir.resolve(a[0]);
                session.frame();
                if (hintShowing) {
                    saveFrameWithHint(line, file);
                } else if (!session.saveFrame(file)) {
                    throw new Script.ScriptError(line, "no frame to write to " + file);
                }
                out.println("screenshot " + file);
                return;
            }
            case "hint": {
                long start = System.nanoTime();
                hint = session.hint();
                long micros = (System.nanoTime() - start) / 1000;
                hintShowing = true;
                out.println("hint " + hint.kind + (hint.technique.isEmpty() ? "" : " " + hint.technique) + ": " + hint.text
                        + " (" + micros + " µs)");
                session.frame();
                return;
            }
            case "follow-hints": followHints(line); return;
            case "new-puzzle": {
                long seed = a.length > 3 ? Long.parseLong(a[3]) : 1;
                int[] fleet = a.length > 4 ? ships(line, a[4]) : null;
                long start = System.nanoTime();
                CoreSession.Generated made = session.newPuzzle(integer(line, a[0]), integer(line, a[1]), fleet,
                        integer(line, a[2]), seed);
                if (made.error != null) throw new Script.ScriptError(line, made.error);
                out.printf(java.util.Locale.ROOT, "new puzzle %s \"%s\" level %d (made and opened in %.0f ms)%n", made.id,
                        made.name, made.grade, (System.nanoTime() - start) / 1e6);
                session.frame();
                return;
            }
            case "expect": expect(line); return;
            case "print": {
                if (a[0].equals("state")) {
                    out.println(DesktopCore.nativeStateJson());
                } else if (a[0].equals("draws")) {
                    out.println("draw calls " + session.drawCallsLastFrame());
                } else {
                    throw new Script.ScriptError(line, "print state or print draws");
                }
                return;
            }
            default: throw new Script.ScriptError(line, "unknown command");
        }
    }

    /** A relative document path names a file beside the script, when there is one there. */
    private static String besideScript(Script.Line line, String named) {
        try {
            Path script = java.nio.file.Paths.get(line.source);
            Path relative = java.nio.file.Paths.get(named);
            if (relative.isAbsolute() || script.getParent() == null) return named;
            Path beside = script.getParent().resolve(relative);
            return java.nio.file.Files.isRegularFile(beside) ? beside.toString() : named;
        } catch (java.nio.file.InvalidPathException e) {
            return named;
        }
    }

    // --- hints -------------------------------------------------------------------------

    /**
     * Follows the core's hints as a player would, by tapping each cell to the value the hint
     * gives it (a wrong cell is tapped back to empty). After every hint the board must hold
     * exactly what the hint said and no cell may contradict the solution. `all` goes on until
     * the puzzle is solved and fails when it is not.
     */
    private void followHints(Script.Line line) {
        boolean all = line.args[0].equals("all");
        if (!all && !Script.isInteger(line.args[0])) throw new Script.ScriptError(line, "follow-hints N or follow-hints all");
        Map<String, Object> state = session.state();
        if (!(state.get("rows") instanceof Double)) throw new Script.ScriptError(line, "no board is open");
        int rows = ((Double) state.get("rows")).intValue();
        int cols = ((Double) state.get("cols")).intValue();
        // Every hint decides at least one cell, so a board is done within its cell count (twice
        // over with wrong cells to clear first).
        int limit = all ? 2 * rows * cols + 1 : Integer.parseInt(line.args[0]);
        int followed = 0;
        for (; followed < limit; followed++) {
            hint = session.hint();
            if (hint.isSolved()) break;
            if (hint.isWrongCell()) {
                tapTo(line, hint.wrongCell.row, hint.wrongCell.col, 0);
            } else {
                if (hint.changes.isEmpty()) fail(line, "a hint that decides cells", hint.kind + ": " + hint.text);
                for (HintView.Cell c : hint.changes) tapTo(line, c.row, c.col, c.value);
            }
            int errors = session.errorsCount();
            if (errors != 0) {
                fail(line, "no cell against the solution after hint " + (followed + 1), errors + " errors after "
                        + hint.kind + " " + hint.technique + ": " + hint.text);
            }
        }
        out.println("followed " + followed + " hints" + (session.isSolved() ? ", solved" : ""));
        hintShowing = false;
        if (all && !session.isSolved()) fail(line, "the hints to solve the puzzle", "it is not solved after " + followed + " hints");
    }

    /** Taps the cell until it holds `value` (a tap goes empty, water, ship, empty). */
    private void tapTo(Script.Line line, int row, int col, int value) {
        float[] point = cell(line, Integer.toString(row), Integer.toString(col));
        for (int taps = 0; taps < 3 && !Integer.valueOf(value).equals(cellValue(line, "cells", row, col)); taps++) tap(line, point);
        Integer now = cellValue(line, "cells", row, col);
        if (now == null || now != value) fail(line, "cell (" + row + ", " + col + ") tapped to " + value, "it is " + now);
    }

    /** The frame as the window shows it with a hint: the core's pixels, the marks over them. */
    private void saveFrameWithHint(Script.Line line, Path file) {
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

    // --- touches -----------------------------------------------------------------------

    private float[] cell(Script.Line line, String row, String col) {
        int r = Integer.parseInt(row);
        int c = Integer.parseInt(col);
        float[] point = session.cellPoint(r, c);
        if (point == null) throw new Script.ScriptError(line, "cell (" + r + ", " + c + ") is not on the showing board");
        return point;
    }

    private void tap(Script.Line line, float[] p) {
        session.touchBegin(0, p[0], p[1]);
        session.frame();
        session.touchEnd(0, p[0], p[1]);
        session.frame();
    }

    private void press(float[] p, double seconds) {
        session.touchBegin(0, p[0], p[1]);
        int frames = Math.max(1, (int) Math.round(seconds / CoreSession.FRAME_SECONDS));
        for (int i = 0; i < frames; i++) session.frame();
        session.touchEnd(0, p[0], p[1]);
        session.frame();
    }

    /** Holds the finger still past the long-press delay. */
    private void hold() {
        int frames = (int) Math.round(HOLD_SECONDS / CoreSession.FRAME_SECONDS);
        for (int i = 0; i < frames; i++) session.frame();
    }

    /** The finger moves from point to point in small steps, one frame each, as a finger does. */
    private void moveTo(float[] from, float[] to) {
        double distance = Math.hypot(to[0] - from[0], to[1] - from[1]);
        int steps = Math.max(1, (int) Math.ceil(distance / DRAG_STEP_PIXELS));
        for (int i = 1; i <= steps; i++) {
            float t = (float) i / steps;
            session.touchMove(new int[] {0}, new float[] {from[0] + (to[0] - from[0]) * t},
                    new float[] {from[1] + (to[1] - from[1]) * t});
            session.frame();
        }
    }

    private void moveAndLift(float[] from, float[] to) {
        moveTo(from, to);
        session.touchEnd(0, to[0], to[1]);
        session.frame();
    }

    private void touch(Script.Line line) {
        String[] a = line.args;
        String phase = a[0];
        if ((a.length - 1) % 3 != 0 || a.length < 4) throw new Script.ScriptError(line, "touch takes ID X Y triples");
        int count = (a.length - 1) / 3;
        int[] ids = new int[count];
        float[] xs = new float[count];
        float[] ys = new float[count];
        for (int i = 0; i < count; i++) {
            String id = a[1 + 3 * i], x = a[2 + 3 * i], y = a[3 + 3 * i];
            if (!Script.isInteger(id) || !Script.isNumber(x) || !Script.isNumber(y)) {
                throw new Script.ScriptError(line, "touch takes ID X Y triples");
            }
            ids[i] = Integer.parseInt(id);
            xs[i] = Float.parseFloat(x);
            ys[i] = Float.parseFloat(y);
        }
        switch (phase) {
            case "begin": for (int i = 0; i < count; i++) session.touchBegin(ids[i], xs[i], ys[i]); return;
            case "end": for (int i = 0; i < count; i++) session.touchEnd(ids[i], xs[i], ys[i]); return;
            case "move": session.touchMove(ids, xs, ys); return;
            case "cancel": session.touchCancel(ids, xs, ys); return;
            default: throw new Script.ScriptError(line, "touch begin, move, end or cancel");
        }
    }

    /** Two fingers around a cell (or the view's centre) move apart or together by `factor`. */
    private void pinch(Script.Line line) {
        String[] a = line.args;
        double factor = Double.parseDouble(a[0]);
        if (factor <= 0.1 || factor > 10) throw new Script.ScriptError(line, "the factor runs from 0.1 to 10");
        float[] centre = a.length > 1 ? cell(line, a[1], a[2]) : new float[] {session.width() / 2f, session.height() / 2f};
        float start = Math.min(session.width(), session.height()) / 8f;
        float end = (float) (start * factor);
        session.touchBegin(0, centre[0] - start, centre[1]);
        session.touchBegin(1, centre[0] + start, centre[1]);
        session.frame();
        int steps = 12;
        float d = start;
        for (int i = 1; i <= steps; i++) {
            d = start + (end - start) * i / steps;
            session.touchMove(new int[] {0, 1}, new float[] {centre[0] - d, centre[0] + d}, new float[] {centre[1], centre[1]});
            session.frame();
        }
        session.touchEnd(0, centre[0] - d, centre[1]);
        session.touchEnd(1, centre[0] + d, centre[1]);
        session.frame();
    }

    private void waitSeconds(Script.Line line, double seconds) {
        if (seconds < 0 || seconds > 3600) throw new Script.ScriptError(line, "waits run from 0 to 3600 seconds");
        frames(line, (int) Math.round(seconds / CoreSession.FRAME_SECONDS));
    }

    private void frames(Script.Line line, int count) {
        if (count < 0 || count > 144000) throw new Script.ScriptError(line, "frames run from 0 to 144000");
        for (int i = 0; i < count; i++) session.frame();
    }

    // --- expectations ------------------------------------------------------------------

    private void expect(Script.Line line) {
        String[] a = line.args;
        String what = a[0];
        switch (what) {
            case "codes": {
                List<Integer> wanted = new ArrayList<>();
                if (!(a.length == 2 && a[1].equals("none"))) {
                    for (int i = 1; i < a.length; i++) wanted.add(integer(line, a[i]));
                }
                List<Integer> heard = new ArrayList<>(codes);
                codes.clear();
                if (!heard.equals(wanted)) fail(line, "codes " + describe(wanted), "heard " + describe(heard));
                return;
            }
            case "heard": {
                int code = integer(line, arg(line, 1));
                if (!codes.contains(code)) fail(line, "code " + code + " since the last \"expect codes\"", "heard " + describe(codes));
                return;
            }
            case "solved": flag(line, session.isSolved(), "solved"); return;
            case "cleared": flag(line, session.isCleared(), "cleared"); return;
            case "undo": flag(line, session.hasUndo(), "undo available"); return;
            case "redo": flag(line, session.hasRedo(), "redo available"); return;
            case "pencil": flag(line, session.isPencilMarks(), "pencil marks on"); return;
            case "autofill": flag(line, session.isAutoFillOn(), "auto-fill on in the view"); return;
            case "errors": {
                int wanted = integer(line, arg(line, 1));
                int errors = session.errorsCount();
                if (errors != wanted) fail(line, wanted + " errors", errors + " errors");
                return;
            }
            case "cell":
            case "mark": {
                int r = integer(line, arg(line, 1));
                int c = integer(line, arg(line, 2));
                int wanted = integer(line, arg(line, 3));
                Integer value = cellValue(line, what.equals("cell") ? "cells" : "marks", r, c);
                if (value == null || value != wanted) {
                    fail(line, what + " (" + r + ", " + c + ") = " + wanted, "it is " + value);
                }
                return;
            }
            case "puzzle": {
                String id = String.valueOf(session.state().get("id"));
                if (!id.equals(arg(line, 1))) fail(line, "puzzle " + arg(line, 1), "puzzle " + id);
                return;
            }
            case "setting": {
                String key = HostSettings.keyForName(arg(line, 1));
                Boolean wanted = Script.parseSwitch(arg(line, 2));
                if (key == null || wanted == null) throw new Script.ScriptError(line, "expect setting NAME on|off");
                boolean kept = session.settings().getBool(key);
                if (kept != wanted) fail(line, arg(line, 1) + " " + onOff(wanted), arg(line, 1) + " " + onOff(kept));
                return;
            }
            case "same-image":
            case "different-image": {
                long differing = differingPixels(line, outDir.resolve(arg(line, 1)), outDir.resolve(arg(line, 2)));
                boolean same = differing == 0;
                if (same != what.equals("same-image")) {
                    fail(line, what.equals("same-image") ? "identical images" : "different images",
                            differing < 0 ? "different sizes" : differing + " pixels differ");
                }
                out.println(differing < 0 ? "images differ in size" : differing + " pixels differ");
                return;
            }
            case "hint": {
                if (hint == null) throw new Script.ScriptError(line, "no hint asked for yet");
                String phrase = String.join(" ", java.util.Arrays.copyOfRange(a, 1, a.length));
                if (phrase.isEmpty()) throw new Script.ScriptError(line, "expect hint WORDS...");
                if (!hint.mentions(phrase)) fail(line, "a hint about \"" + phrase + "\"", "the hint is " + hint.kind + " "
                        + hint.technique + ": " + hint.text);
                return;
            }
            case "hint-cell": {
                if (hint == null) throw new Script.ScriptError(line, "no hint asked for yet");
                int r = integer(line, arg(line, 1));
                int c = integer(line, arg(line, 2));
                if (!hint.names(r, c)) fail(line, "a hint about cell (" + r + ", " + c + ")", "the hint is " + hint.kind + ": " + hint.text);
                return;
            }
            case "refused": {
                // expect refused ROWS COLS LEVEL SEED [ships=L,L,...] WORDS...: the generator makes no
                // puzzle and says why.
                String usage = "expect refused ROWS COLS LEVEL SEED [ships=L,L,...] WORDS...";
                if (a.length < 6) throw new Script.ScriptError(line, usage);
                boolean shipsGiven = a[5].startsWith("ships=");
                if (shipsGiven && a.length < 7) throw new Script.ScriptError(line, usage);
                int[] fleet = shipsGiven ? ships(line, a[5]) : null;
                String before = String.valueOf(session.state().get("id"));
                CoreSession.Generated made = session.newPuzzle(integer(line, a[1]), integer(line, a[2]), fleet,
                        integer(line, a[3]), Long.parseLong(a[4]));
                String phrase = String.join(" ", java.util.Arrays.copyOfRange(a, shipsGiven ? 6 : 5, a.length));
                if (made.error == null) fail(line, "a refusal", "it made " + made.id);
                if (!made.error.toLowerCase(java.util.Locale.ROOT).contains(phrase.toLowerCase(java.util.Locale.ROOT))) {
                    fail(line, "a refusal about \"" + phrase + "\"", "it said \"" + made.error + "\"");
                }
                String after = String.valueOf(session.state().get("id"));
                if (!after.equals(before)) fail(line, "puzzle " + before + " still open", "puzzle " + after);
                out.println("refused: " + made.error);
                return;
            }
            case "listed": {
                String name = arg(line, 1);
                boolean listed = false;
                for (PuzzleCatalog.Bundled b : session.catalog().catalogued()) listed |= b.name.equals(name);
                for (PuzzleCatalog.Bundled b : session.catalog().bundled()) listed |= b.name.equals(name);
                if (!listed) fail(line, name + " in the chooser", "it is not listed");
                return;
            }
            default: throw new Script.ScriptError(line, "nothing to expect called " + what);
        }
    }

    private Integer cellValue(Script.Line line, String field, int r, int c) {
        Map<String, Object> state = session.state();
        Object rows = state.get("rows");
        Object cols = state.get("cols");
        if (!(rows instanceof Double) || !(cols instanceof Double)) throw new Script.ScriptError(line, "no board is open");
        int rowCount = ((Double) rows).intValue();
        int colCount = ((Double) cols).intValue();
        if (r < 0 || c < 0 || r >= rowCount || c >= colCount) throw new Script.ScriptError(line, "no cell (" + r + ", " + c + ")");
        Object value = ((List<?>) state.get(field)).get(r * colCount + c);
        return value == null ? null : ((Double) value).intValue();
    }

    /** -1 when the sizes differ. */
    private static long differingPixels(Script.Line line, Path first, Path second) {
        try {
            BufferedImage a = ImageIO.read(first.toFile());
            BufferedImage b = ImageIO.read(second.toFile());
            if (a == null || b == null) throw new Script.ScriptError(line, "cannot read " + first + " or " + second);
            if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return -1;
            long differing = 0;
            for (int y = 0; y < a.getHeight(); y++) {
                for (int x = 0; x < a.getWidth(); x++) {
                    if (a.getRGB(x, y) != b.getRGB(x, y)) differing++;
                }
            }
            return differing;
        } catch (IOException e) {
            throw new Script.ScriptError(line, "cannot read " + first + " or " + second + ": " + e.getMessage());
        }
    }

    private void flag(Script.Line line, boolean actual, String what) {
        Boolean wanted = Script.parseSwitch(arg(line, 1));
        if (wanted == null) throw new Script.ScriptError(line, "expect " + line.args[0] + " yes|no");
        if (actual != wanted) fail(line, (wanted ? "" : "not ") + what, (actual ? "" : "not ") + what);
    }

    private static void fail(Script.Line line, String wanted, String actual) {
        throw new Script.ScriptError(line, "expected " + wanted + ", but " + actual);
    }

    private static String arg(Script.Line line, int index) {
        if (index >= line.args.length) throw new Script.ScriptError(line, "too few arguments");
        return line.args[index];
    }

    /** "ships=4,3,3,2": the ship lengths of a generated puzzle. */
    private static int[] ships(Script.Line line, String word) {
        int[] lengths = word.startsWith("ships=") ? CoreSession.shipLengths(word.substring(6)) : null;
        if (lengths == null) throw new Script.ScriptError(line, "ship lengths as ships=L,L,... (got " + word + ")");
        return lengths;
    }

    private static int integer(Script.Line line, String word) {
        if (!Script.isInteger(word)) throw new Script.ScriptError(line, word + " is not a whole number");
        return Integer.parseInt(word);
    }

    private static String describe(List<Integer> codes) {
        return codes.isEmpty() ? "none" : codes.toString();
    }

    private static String onOff(boolean value) {
        return value ? "on" : "off";
    }

    private static String profileNames() {
        StringBuilder names = new StringBuilder();
        for (HostDevice.Profile p : HostDevice.PROFILES) names.append(names.length() == 0 ? "" : ", ").append(p.name);
        return names.toString();
    }
}
