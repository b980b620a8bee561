package com.quovelle.desktop.script;

import com.quovelle.desktop.session.Json;
import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The script reader's checks (each error names its line) and the JSON reader. */
public final class ScriptAndJsonTest {
    public static void main(String[] args) {
        Script script = Script.parse("ok.nav", Arrays.asList(
                "# a comment line", "", "device tablet", "puzzle fleet-06x06  # trailing comment",
                "tap 0 1", "drag 1 2 1 3 hold", "touch move 0 10 20 1 30.5 40", "expect codes 0 5",
                "expect codes none", "set autofill on", "wait 0.6", "PAUSE"));
        check(script.lines.size() == 10, "comments and blank lines are skipped: " + script.lines.size());
        check(script.lines.get(1).number() == 4 && script.lines.get(1).args()[0].equals("fleet-06x06"), "line numbers kept");
        check(script.lines.get(9).command().equals("pause"), "commands read in any case");

        String[][] bad = {
            {"frobnicate 1", "unknown command"},
            {"tap 1", "wrong arguments for tap"},
            {"tap one 2", "wrong arguments for tap"},
            {"wait soon", "wrong arguments for wait"},
            {"set autofill maybe", "wrong arguments for set"},
            {"pencil sideways", "wrong arguments for pencil"},
            {"size 320", "wrong arguments for size"},
            {"wait NaN", "wrong arguments for wait"},
        };
        for (String[] c : bad) {
            try {
                Script.parse("bad.nav", Arrays.asList("tap 0 0", c[0]));
                fail("\"" + c[0] + "\" was accepted");
            } catch (Script.ScriptError e) {
                check(e.getMessage().startsWith("bad.nav:2: " + c[1]), "\"" + c[0] + "\" gives " + e.getMessage());
            }
        }

        Map<String, Object> state = Json.object(
                "{\"id\":\"NAV06000001\",\"name\":\"Harbour \\u00e9\\ud83d\\ude80\",\"rows\":6,\"cells\":[0,-2,null],"
                        + "\"hasUndo\":true,\"solved\":false,\"nested\":{\"a\":[]}}");
        check(state.get("id").equals("NAV06000001"), "text");
        check(state.get("name").equals("Harbour \u00e9\ud83d\ude80"), "escapes: " + state.get("name"));
        check(((Double) state.get("rows")).intValue() == 6, "number");
        List<?> cells = (List<?>) state.get("cells");
        check(cells.size() == 3 && ((Double) cells.get(1)).intValue() == -2 && cells.get(2) == null, "array with null");
        check(Boolean.TRUE.equals(state.get("hasUndo")) && Boolean.FALSE.equals(state.get("solved")), "literals");
        for (String broken : new String[] {"{", "{\"a\":}", "[1,]", "{\"a\":1} x", "\"open"}) {
            try {
                Json.parse(broken);
                fail("broken JSON accepted: " + broken);
            } catch (IllegalArgumentException expected) {
                // refused, as it must be
            }
        }
        System.out.println("ScriptAndJsonTest: ok");
    }

    private static void check(boolean condition, String what) {
        if (!condition) fail(what);
    }

    private static void fail(String what) {
        System.err.println("ScriptAndJsonTest: FAILED: " + what);
        System.exit(1);
    }
}
