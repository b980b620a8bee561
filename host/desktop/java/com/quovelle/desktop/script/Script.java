package com.quovelle.desktop.script;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The headless host's script: one command per line, words separated by blanks, "#" starts a
 * comment. Every line is checked before anything runs, so a typo fails at once with its line.
 */
public final class Script {
    /** One command of the script and where it stands. */
    public record Line(String source, int number, String command, String[] args) {
        public String where() {
            return source + ":" + number;
        }

        public String text() {
            return command + (args.length == 0 ? "" : " " + String.join(" ", args));
        }
    }

    /** Thrown for a line that cannot be read or run; the message says which and why. */
    public static final class ScriptError extends RuntimeException {
        private static final long serialVersionUID = 1L;

        ScriptError(Line line, String message) {
            super(line.where() + ": " + message + " (in \"" + line.text() + "\")");
        }

        ScriptError(String message) {
            super(message);
        }
    }

    /** Argument shapes: i integer, n number, w word, b on/off or yes/no, * any count of words. */
    private static final Map<String, String[]> SHAPES = new HashMap<>();

    static {
        shape("device", "w");
        shape("size", "ii");
        shape("rotate", "");
        shape("puzzle", "w");
        shape("tap", "ii");
        shape("press", "ii", "iin");
        shape("drag", "iiii", "iiiiw");
        shape("place", "iiiii");
        shape("right-tap", "ii");
        shape("right-drag", "iiii");
        shape("key", "w", "ww");
        shape("panel", "i");
        shape("touch", "wi*");
        shape("pinch", "n", "nii");
        shape("wait", "n");
        shape("frames", "i");
        shape("undo", "");
        shape("redo", "");
        shape("restart", "");
        shape("solve", "");
        shape("check", "");
        shape("fix", "");
        shape("pencil", "", "b");
        shape("set", "wb");
        shape("pause", "");
        shape("resume", "");
        shape("surface", "w");
        shape("screenshot", "w");
        shape("expect", "w*");
        shape("print", "w");
        shape("hint", "");
        shape("hint-step", "i", "w");
        shape("follow-hints", "i", "w");
        shape("new-puzzle", "iii", "iiii", "iiiiw");
        shape("echo", "*");
    }

    private static void shape(String command, String... shapes) {
        SHAPES.put(command, shapes);
    }

    final List<Line> lines = new ArrayList<>();

    public static Script parse(String source, List<String> text) {
        Script script = new Script();
        for (int i = 0; i < text.size(); i++) {
            String raw = text.get(i);
            int hash = raw.indexOf('#');
            String content = (hash >= 0 ? raw.substring(0, hash) : raw).trim();
            if (content.isEmpty()) continue;
            String[] words = content.split("\\s+");
            Line line = new Line(source, i + 1, words[0].toLowerCase(), Arrays.copyOfRange(words, 1, words.length));
            check(line);
            script.lines.add(line);
        }
        return script;
    }

    private static void check(Line line) {
        String[] shapes = SHAPES.get(line.command());
        if (shapes == null) throw new ScriptError(line, "unknown command \"" + line.command() + "\"");
        for (String shape : shapes) {
            if (fits(shape, line.args())) return;
        }
        throw new ScriptError(line, "wrong arguments for " + line.command());
    }

    private static boolean fits(String shape, String[] args) {
        boolean rest = shape.endsWith("*");
        String fixed = rest ? shape.substring(0, shape.length() - 1) : shape;
        if (rest ? args.length < fixed.length() : args.length != fixed.length()) return false;
        for (int i = 0; i < fixed.length(); i++) {
            switch (fixed.charAt(i)) {
                case 'i': if (!isInteger(args[i])) return false; break;
                case 'n': if (!isNumber(args[i])) return false; break;
                case 'b': if (parseSwitch(args[i]) == null) return false; break;
                default: break;
            }
        }
        return true;
    }

    static boolean isInteger(String word) {
        try {
            Integer.parseInt(word);
            return true;
        } catch (NumberFormatException e) {
            return false;
        }
    }

    public static boolean isNumber(String word) {
        try {
            double value = Double.parseDouble(word);
            return !Double.isNaN(value) && !Double.isInfinite(value);
        } catch (NumberFormatException e) {
            return false;
        }
    }

    /** on / yes / true and off / no / false; null for anything else. */
    static Boolean parseSwitch(String word) {
        switch (word.toLowerCase()) {
            case "on": case "yes": case "true": return Boolean.TRUE;
            case "off": case "no": case "false": return Boolean.FALSE;
            default: return null;
        }
    }
}
