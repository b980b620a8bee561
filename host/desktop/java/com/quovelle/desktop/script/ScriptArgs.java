package com.quovelle.desktop.script;

import com.quovelle.desktop.session.CoreSession;
import java.util.List;

/** Reading a script line's arguments, and the failure of an expectation, with the line's place. */
final class ScriptArgs {
    private ScriptArgs() {}

    /** Stops the run: "expected WANTED, but ACTUAL". */
    static void fail(Script.Line line, String wanted, String actual) {
        throw new Script.ScriptError(line, "expected " + wanted + ", but " + actual);
    }

    static String arg(Script.Line line, int index) {
        if (index >= line.args().length) throw new Script.ScriptError(line, "too few arguments");
        return line.args()[index];
    }

    static int integer(Script.Line line, String word) {
        if (!Script.isInteger(word)) throw new Script.ScriptError(line, word + " is not a whole number");
        return Integer.parseInt(word);
    }

    /** "ships=4,3,3,2": the ship lengths of a generated puzzle. */
    static int[] ships(Script.Line line, String word) {
        int[] lengths = word.startsWith("ships=") ? CoreSession.shipLengths(word.substring(6)) : null;
        if (lengths == null) throw new Script.ScriptError(line, "ship lengths as ships=L,L,... (got " + word + ")");
        return lengths;
    }

    static String describe(List<Integer> codes) {
        return codes.isEmpty() ? "none" : codes.toString();
    }

    static String onOff(boolean value) {
        return value ? "on" : "off";
    }
}
