package com.quovelle.desktop.hint;

import com.quovelle.desktop.session.CellValue;
import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.Json;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * The explained hint the core gives for the board, its JSON read into fields: the kind
 * ("wrong-cell", "deduction", "solved", ...), the technique, the words, the wrong cell (or
 * null), the cells it decides, and the cells and lines that justify it.
 *
 * @param reasonLines rows as (row, -1), columns as (-1, col)
 */
public record Hint(String kind, String technique, String text, Cell wrongCell, List<Cell> changes,
                   List<Cell> reasonCells, List<Cell> reasonLines) {
    /** A cell of the board, with the value a hint gives it (CellValue.EMPTY where it gives none). */
    public record Cell(int row, int col, int value) {}

    /** Asks the core for the hint of the board as it is now (engine thread). */
    public static Hint ask(CoreSession session) {
        return parse(session.hintJson());
    }

    public static Hint parse(String json) {
        Map<String, Object> answer = Json.object(json);
        if (answer.get("error") != null) throw new IllegalStateException("no hint: " + answer.get("error"));
        Cell wrong = null;
        if (answer.get("cell") instanceof Map) wrong = cell((Map<?, ?>) answer.get("cell"), answer.get("value"));
        List<Cell> lines = new ArrayList<>();
        for (Object line : list(answer.get("reasonLines"))) {
            Map<?, ?> l = (Map<?, ?>) line;
            int index = number(l.get("index"));
            lines.add("column".equals(l.get("kind")) ? new Cell(-1, index, CellValue.EMPTY) : new Cell(index, -1, CellValue.EMPTY));
        }
        return new Hint(text(answer.get("kind")), text(answer.get("technique")), text(answer.get("text")), wrong,
                cells(answer.get("changes")), cells(answer.get("reasonCells")), Collections.unmodifiableList(lines));
    }

    public boolean isSolved() {
        return kind.equals("solved");
    }

    public boolean isWrongCell() {
        return kind.equals("wrong-cell");
    }

    /** Whether `phrase` is in the kind, the technique or the words (any case). */
    public boolean mentions(String phrase) {
        String p = phrase.toLowerCase(Locale.ROOT);
        return kind.toLowerCase(Locale.ROOT).contains(p) || technique.toLowerCase(Locale.ROOT).contains(p)
                || text.toLowerCase(Locale.ROOT).contains(p);
    }

    /** Whether the hint points at the cell: the wrong cell or one it decides. */
    public boolean names(int row, int col) {
        if (wrongCell != null && wrongCell.row() == row && wrongCell.col() == col) return true;
        for (Cell c : changes) {
            if (c.row() == row && c.col() == col) return true;
        }
        return false;
    }

    /** The line of the status bar. */
    public String statusText() {
        return (technique.isEmpty() ? "Hint" : "Hint (" + technique + ")") + ": " + text;
    }

    private static Cell cell(Map<?, ?> c, Object value) {
        return new Cell(number(c.get("row")), number(c.get("col")), value == null ? CellValue.EMPTY : number(value));
    }

    private static List<Cell> cells(Object value) {
        List<Cell> cells = new ArrayList<>();
        for (Object c : list(value)) cells.add(cell((Map<?, ?>) c, ((Map<?, ?>) c).get("value")));
        return Collections.unmodifiableList(cells);
    }

    private static List<?> list(Object value) {
        return value instanceof List ? (List<?>) value : Collections.emptyList();
    }

    private static int number(Object value) {
        return value instanceof Double ? ((Double) value).intValue() : 0;
    }

    private static String text(Object value) {
        return value instanceof String ? (String) value : "";
    }
}
