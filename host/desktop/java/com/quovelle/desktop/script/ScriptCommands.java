package com.quovelle.desktop.script;

import static com.quovelle.desktop.script.ScriptArgs.integer;

import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import java.io.PrintStream;
import java.nio.file.Path;

/**
 * The commands a script runs on a started core: puzzles, touches, the host's actions and
 * settings, the lifecycle, screenshots, hints, new puzzles, expectations and prints.
 */
final class ScriptCommands {
    /** Commands that leave the board (and so a hint's marks) as they are. */
    private static final java.util.Set<String> KEEP_HINT = java.util.Set.of("hint", "hint-step", "screenshot", "expect", "print",
            "echo", "wait", "frames", "pinch", "rotate", "size", "pause", "resume", "surface", "check");

    private final CoreSession session;
    private final Path outDir;
    private final PrintStream out;
    private final ScriptTouches touches;
    private final ScriptHints hints;
    private final ScriptExpectations expectations;

    ScriptCommands(CoreSession session, Path outDir, PrintStream out, ScriptTouches touches, ScriptHints hints,
                   ScriptExpectations expectations) {
        this.session = session;
        this.outDir = outDir;
        this.out = out;
        this.touches = touches;
        this.hints = hints;
        this.expectations = expectations;
    }

    void run(Script.Line line) {
        String[] a = line.args();
        if (!KEEP_HINT.contains(line.command())) hints.boardPlayed();
        switch (line.command()) {
            case "rotate": session.rotate(); session.frame(); return;
            case "puzzle": openPuzzle(line); return;
            case "tap": touches.tapCell(line); return;
            case "press": touches.pressCell(line); return;
            case "drag": touches.drag(line); return;
            case "panel": touches.tapPanel(line); return;
            case "place": touches.place(line); return;
            case "right-tap": touches.rightTap(line); return;
            case "right-drag": touches.rightDrag(line); return;
            case "key": touches.key(line); return;
            case "touch": touches.touch(line); return;
            case "pinch": touches.pinch(line); return;
            case "wait": touches.waitSeconds(line, Double.parseDouble(a[0])); return;
            case "frames": touches.frames(line, Integer.parseInt(a[0])); return;
            case "undo": session.undo(); session.frame(); return;
            case "redo": session.redo(); session.frame(); return;
            case "restart": session.restart(); session.frame(); return;
            case "solve": session.showSolution(); session.frame(); return;
            case "check": out.println("errors " + session.check()); session.frame(); return;
            case "fix": session.fixErrors(); session.frame(); return;
            case "pencil": pencil(line); return;
            case "set": setting(line); return;
            case "pause": session.pause(); return;
            case "resume": session.resume(); session.frame(); return;
            case "surface": surface(line); return;
            case "screenshot": screenshot(line); return;
            case "hint": hints.ask(); return;
            case "hint-step": hints.turn(line); return;
            case "follow-hints": hints.follow(line); return;
            case "new-puzzle": newPuzzle(line); return;
            case "expect": expectations.expect(line); return;
            case "print": print(line); return;
            default: throw new Script.ScriptError(line, "unknown command");
        }
    }

    private void openPuzzle(Script.Line line) {
        String problem = session.openPuzzle(besideScript(line, line.args()[0]));
        if (problem != null) throw new Script.ScriptError(line, problem);
        out.println("puzzle " + session.puzzleId());
        session.frame();
    }

    /** A relative document path names a file beside the script, when there is one there. */
    private static String besideScript(Script.Line line, String named) {
        try {
            Path script = java.nio.file.Paths.get(line.source());
            Path relative = java.nio.file.Paths.get(named);
            if (relative.isAbsolute() || script.getParent() == null) return named;
            Path beside = script.getParent().resolve(relative);
            return java.nio.file.Files.isRegularFile(beside) ? beside.toString() : named;
        } catch (java.nio.file.InvalidPathException e) {
            return named;
        }
    }

    /** `pencil [on|off]`: toggles, or switches to the state named. */
    private void pencil(Script.Line line) {
        String[] a = line.args();
        if (a.length == 0 || Script.parseSwitch(a[0]) != session.isPencilMarks()) session.togglePencilMarks();
        session.frame();
        out.println("pencil marks " + (session.isPencilMarks() ? "on" : "off"));
    }

    private void setting(Script.Line line) {
        String[] a = line.args();
        String key = HostSettings.keyForName(a[0]);
        if (key == null) throw new Script.ScriptError(line, "no setting " + a[0] + " (autofill, completed-lines, left-handed, conflict-marks)");
        session.setSetting(key, Script.parseSwitch(a[1]));
        session.frame();
    }

    private void surface(Script.Line line) {
        String[] a = line.args();
        if (a[0].equals("lost")) {
            session.loseSurface();
        } else if (a[0].equals("restored")) {
            session.restoreSurface();
            session.frame();
        } else {
            throw new Script.ScriptError(line, "surface lost or surface restored");
        }
    }

    /** The next frame as a PNG, with the hint's marks over it while a hint shows. */
    private void screenshot(Script.Line line) {
        Path file = outDir.resolve(line.args()[0]);
        session.frame();
        if (hints.isShowing()) {
            hints.saveFrameWithHint(line, file);
        } else if (!session.saveFrame(file)) {
            throw new Script.ScriptError(line, "no frame to write to " + file);
        }
        out.println("screenshot " + file);
    }

    /** `new-puzzle ROWS COLS LEVEL [SEED] [ships=L,L,...]`: generates, imports and opens it. */
    private void newPuzzle(Script.Line line) {
        String[] a = line.args();
        long seed = a.length > 3 ? Long.parseLong(a[3]) : 1;
        int[] fleet = a.length > 4 ? ScriptArgs.ships(line, a[4]) : null;
        long start = System.nanoTime();
        CoreSession.Generated made = session.newPuzzle(integer(line, a[0]), integer(line, a[1]), fleet,
                integer(line, a[2]), seed);
        if (made.error() != null) throw new Script.ScriptError(line, made.error());
        out.printf(java.util.Locale.ROOT, "new puzzle %s \"%s\" level %d (made and opened in %.0f ms)%n", made.id(),
                made.name(), made.grade(), (System.nanoTime() - start) / 1e6);
        session.frame();
    }

    private void print(Script.Line line) {
        String what = line.args()[0];
        if (what.equals("state")) {
            out.println(session.stateJson());
        } else if (what.equals("draws")) {
            out.println("draw calls " + session.drawCallsLastFrame());
        } else if (what.equals("puzzles")) {
            for (com.quovelle.desktop.session.PuzzleLibrary.Entry e : session.myPuzzles()) out.println(describe(e));
        } else {
            throw new Script.ScriptError(line, "print state, print draws or print puzzles");
        }
    }

    /** A line of My puzzles: title, size, level, progress and play time. */
    static String describe(com.quovelle.desktop.session.PuzzleLibrary.Entry e) {
        return e.title() + " · " + e.rows() + " × " + e.cols() + " · level " + e.level() + " · " + e.scoreText() + " · " + e.progress() + " · "
                + e.playSeconds() + " s";
    }
}
