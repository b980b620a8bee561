package com.quovelle.desktop.script;

import static com.quovelle.desktop.script.ScriptArgs.arg;
import static com.quovelle.desktop.script.ScriptArgs.describe;
import static com.quovelle.desktop.script.ScriptArgs.fail;
import static com.quovelle.desktop.script.ScriptArgs.integer;
import static com.quovelle.desktop.script.ScriptArgs.onOff;

import com.quovelle.desktop.hint.Hint;
import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import com.quovelle.desktop.session.PuzzleCatalog;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import javax.imageio.ImageIO;

/**
 * A script's `expect` lines: the change codes heard, the core's answers, cells and marks, the
 * open puzzle, kept settings, screenshots, hints, refusals and the chooser. The first one that
 * does not hold stops the run with its line.
 */
final class ScriptExpectations {
    private final CoreSession session;
    private final ScriptHints hints;
    private final Path outDir;
    private final PrintStream out;
    private final List<Integer> codes = new ArrayList<>();

    ScriptExpectations(CoreSession session, ScriptHints hints, Path outDir, PrintStream out) {
        this.session = session;
        this.hints = hints;
        this.outDir = outDir;
        this.out = out;
    }

    /** A change code the core sent, kept for the next `expect codes`. */
    void heard(int code) {
        codes.add(code);
    }

    void expect(Script.Line line) {
        String what = line.args()[0];
        switch (what) {
            case "codes": codes(line); return;
            case "heard": heardSince(line); return;
            case "solved": flag(line, session.isSolved(), "solved"); return;
            case "cleared": flag(line, session.isCleared(), "cleared"); return;
            case "undo": flag(line, session.hasUndo(), "undo available"); return;
            case "redo": flag(line, session.hasRedo(), "redo available"); return;
            case "pencil": flag(line, session.isPencilMarks(), "pencil marks on"); return;
            case "autofill": flag(line, session.isAutoFillOn(), "auto-fill on in the view"); return;
            case "errors": errors(line); return;
            case "cell":
            case "mark": cellOrMark(line, what); return;
            case "puzzle": puzzle(line); return;
            case "setting": setting(line); return;
            case "same-image":
            case "different-image": images(line, what); return;
            case "hint": hintWords(line); return;
            case "hint-cell": hintCell(line); return;
            case "hint-page": hintPage(line); return;
            case "refused": refused(line); return;
            case "listed": listed(line); return;
            case "my-puzzle": myPuzzle(line); return;
            default: throw new Script.ScriptError(line, "nothing to expect called " + what);
        }
    }

    private void codes(Script.Line line) {
        String[] a = line.args();
        List<Integer> wanted = new ArrayList<>();
        if (!(a.length == 2 && a[1].equals("none"))) {
            for (int i = 1; i < a.length; i++) wanted.add(integer(line, a[i]));
        }
        List<Integer> heard = new ArrayList<>(codes);
        codes.clear();
        if (!heard.equals(wanted)) fail(line, "codes " + describe(wanted), "heard " + describe(heard));
    }

    private void heardSince(Script.Line line) {
        int code = integer(line, arg(line, 1));
        if (!codes.contains(code)) fail(line, "code " + code + " since the last \"expect codes\"", "heard " + describe(codes));
    }

    private void errors(Script.Line line) {
        int wanted = integer(line, arg(line, 1));
        int errors = session.errorsCount();
        if (errors != wanted) fail(line, wanted + " errors", errors + " errors");
    }

    private void cellOrMark(Script.Line line, String what) {
        int r = integer(line, arg(line, 1));
        int c = integer(line, arg(line, 2));
        int wanted = integer(line, arg(line, 3));
        Integer value = cellValue(session, line, what.equals("cell") ? "cells" : "marks", r, c);
        if (value == null || value != wanted) {
            fail(line, what + " (" + r + ", " + c + ") = " + wanted, "it is " + value);
        }
    }

    private void puzzle(Script.Line line) {
        String id = String.valueOf(session.state().get("id"));
        if (!id.equals(arg(line, 1))) fail(line, "puzzle " + arg(line, 1), "puzzle " + id);
    }

    private void setting(Script.Line line) {
        String key = HostSettings.keyForName(arg(line, 1));
        Boolean wanted = Script.parseSwitch(arg(line, 2));
        if (key == null || wanted == null) throw new Script.ScriptError(line, "expect setting NAME on|off");
        boolean kept = session.settings().getBool(key);
        if (kept != wanted) fail(line, arg(line, 1) + " " + onOff(wanted), arg(line, 1) + " " + onOff(kept));
    }

    private void images(Script.Line line, String what) {
        long differing = differingPixels(line, outDir.resolve(arg(line, 1)), outDir.resolve(arg(line, 2)));
        boolean same = differing == 0;
        if (same != what.equals("same-image")) {
            fail(line, what.equals("same-image") ? "identical images" : "different images",
                    differing < 0 ? "different sizes" : differing + " pixels differ");
        }
        out.println(differing < 0 ? "images differ in size" : differing + " pixels differ");
    }

    private void hintWords(Script.Line line) {
        Hint hint = lastHint(line);
        String[] a = line.args();
        String phrase = String.join(" ", java.util.Arrays.copyOfRange(a, 1, a.length));
        if (phrase.isEmpty()) throw new Script.ScriptError(line, "expect hint WORDS...");
        if (!hint.mentions(phrase)) fail(line, "a hint about \"" + phrase + "\"", "the hint is " + hint.kind() + " "
                + hint.technique() + ": " + hint.text());
    }

    /** The page of the last hint showing: its title or words contain WORDS (any case). */
    private void hintPage(Script.Line line) {
        Hint hint = lastHint(line);
        String[] a = line.args();
        String phrase = String.join(" ", java.util.Arrays.copyOfRange(a, 1, a.length));
        if (phrase.isEmpty()) throw new Script.ScriptError(line, "expect hint-page WORDS...");
        Hint.Page page = hint.pages().get(hints.page());
        String shown = page.title() + ": " + page.text();
        if (!shown.toLowerCase(java.util.Locale.ROOT).contains(phrase.toLowerCase(java.util.Locale.ROOT))) {
            fail(line, "the hint's page about \"" + phrase + "\"", "the page is " + shown);
        }
    }

    private void hintCell(Script.Line line) {
        Hint hint = lastHint(line);
        int r = integer(line, arg(line, 1));
        int c = integer(line, arg(line, 2));
        if (!hint.names(r, c)) fail(line, "a hint about cell (" + r + ", " + c + ")", "the hint is " + hint.kind() + ": " + hint.text());
    }

    private Hint lastHint(Script.Line line) {
        Hint hint = hints.last();
        if (hint == null) throw new Script.ScriptError(line, "no hint asked for yet");
        return hint;
    }

    /**
     * expect refused ROWS COLS LEVEL SEED [ships=L,L,...] WORDS...: the generator makes no
     * puzzle and says why.
     */
    private void refused(Script.Line line) {
        String[] a = line.args();
        String usage = "expect refused ROWS COLS LEVEL SEED [ships=L,L,...] WORDS...";
        if (a.length < 6) throw new Script.ScriptError(line, usage);
        boolean shipsGiven = a[5].startsWith("ships=");
        if (shipsGiven && a.length < 7) throw new Script.ScriptError(line, usage);
        int[] fleet = shipsGiven ? ScriptArgs.ships(line, a[5]) : null;
        String before = String.valueOf(session.state().get("id"));
        CoreSession.Generated made = session.newPuzzle(integer(line, a[1]), integer(line, a[2]), fleet,
                integer(line, a[3]), Long.parseLong(a[4]));
        String phrase = String.join(" ", java.util.Arrays.copyOfRange(a, shipsGiven ? 6 : 5, a.length));
        if (made.error() == null) fail(line, "a refusal", "it made " + made.id());
        if (!made.error().toLowerCase(java.util.Locale.ROOT).contains(phrase.toLowerCase(java.util.Locale.ROOT))) {
            fail(line, "a refusal about \"" + phrase + "\"", "it said \"" + made.error() + "\"");
        }
        String after = String.valueOf(session.state().get("id"));
        if (!after.equals(before)) fail(line, "puzzle " + before + " still open", "puzzle " + after);
        out.println("refused: " + made.error());
    }

    private void listed(Script.Line line) {
        String name = arg(line, 1);
        boolean listed = false;
        for (PuzzleCatalog.Bundled b : session.catalog().catalogued()) listed |= b.name().equals(name);
        for (PuzzleCatalog.Bundled b : session.catalog().bundled()) listed |= b.name().equals(name);
        if (!listed) fail(line, name + " in the chooser", "it is not listed");
    }

    /** `expect my-puzzle N TEXT`: the Nth entry of My puzzles (from 1) reads with TEXT in it. */
    private void myPuzzle(Script.Line line) {
        int n = Integer.parseInt(arg(line, 1));
        String wanted = String.join(" ", java.util.Arrays.copyOfRange(line.args(), 2, line.args().length));
        java.util.List<com.quovelle.desktop.session.PuzzleLibrary.Entry> entries = session.myPuzzles();
        if (n < 1 || n > entries.size()) {
            fail(line, "a puzzle at place " + n, entries.size() + " puzzles");
            return;
        }
        String shown = ScriptCommands.describe(entries.get(n - 1));
        if (!shown.contains(wanted)) fail(line, "\"" + wanted + "\" in place " + n, shown);
    }

    private void flag(Script.Line line, boolean actual, String what) {
        Boolean wanted = Script.parseSwitch(arg(line, 1));
        if (wanted == null) throw new Script.ScriptError(line, "expect " + line.args()[0] + " yes|no");
        if (actual != wanted) fail(line, (wanted ? "" : "not ") + what, (actual ? "" : "not ") + what);
    }

    /** The value of cell (r, c) in the state's `field` ("cells" or "marks"); null for none. */
    static Integer cellValue(CoreSession session, Script.Line line, String field, int r, int c) {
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
}
