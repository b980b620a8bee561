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
 * ("wrong-cell", "deduction", "solved", ...), the technique and its tier, the words, the wrong
 * cell (or null), the cells it decides, the cells and lines that justify it, and the pages a
 * player steps through (one for most hints; for a followed assumption, a trial or a wrong
 * cell's placed value followed to a broken rule: the assumption, each step of the chain, the
 * broken rule and the conclusion, each with the cells and lines it is about). Every word
 * shown is the core's.
 *
 * @param reasonLines rows as (row, -1), columns as (-1, col)
 */
public record Hint(String kind, String technique, int tier, String text, Cell wrongCell, List<Cell> changes,
                   List<Cell> reasonCells, List<Cell> reasonLines, List<Page> pages) {
    /** A cell of the board, with the value a hint gives it (CellValue.EMPTY where it gives none). */
    public record Cell(int row, int col, int value) {}

    /** What a page of a hint is. */
    public enum PageKind { WHOLE, ASSUMPTION, STEP, BROKEN_RULE, CONCLUSION }

    /**
     * One page of a hint: its words and what it marks on the board. `number` counts the steps
     * from 1 (the chain's steps, then the broken rule as the last of `steps`), 0 for the
     * other pages; `supposed` holds what the assumption and the steps before this page have
     * decided, and the cells the words name as decided first (the board shows none of them),
     * `assumed` the assumed cell on the assumption page.
     */
    public record Page(PageKind kind, int number, int steps, String technique, int tier, String text,
                       List<Cell> changes, List<Cell> reasonCells, List<Cell> reasonLines, List<Cell> supposed,
                       Cell assumed, Cell wrongCell) {
        /** "Assumption", "Step 2 of 5", "Conclusion"; empty for a hint of one page. */
        public String title() {
            switch (kind) {
                case ASSUMPTION: return "Assumption";
                case STEP:
                case BROKEN_RULE: return "Step " + number + " of " + steps;
                case CONCLUSION: return "Conclusion";
                default: return "";
            }
        }
    }

    /** Asks the core for the hint of the board as it is now (engine thread). */
    public static Hint ask(CoreSession session) {
        return parse(session.hintJson());
    }

    public static Hint parse(String json) {
        Map<String, Object> answer = Json.object(json);
        if (answer.get("error") != null) throw new IllegalStateException("no hint: " + answer.get("error"));
        Cell wrong = null;
        if (answer.get("cell") instanceof Map) wrong = cell((Map<?, ?>) answer.get("cell"), answer.get("value"));
        String technique = text(answer.get("technique"));
        int tier = number(answer.get("tier"));
        String words = text(answer.get("text"));
        List<Cell> changes = cells(answer.get("changes"));
        List<Cell> reasonCells = cells(answer.get("reasonCells"));
        List<Cell> reasonLines = lines(answer.get("reasonLines"));
        // The cells the words name as decided first: the board does not show them.
        List<Cell> decidedFirst = cells(answer.get("decidedFirst"));
        List<Page> pages = new ArrayList<>();
        if (answer.get("assumption") instanceof Map && answer.get("brokenRule") instanceof Map
                && answer.get("conclusion") instanceof Map) {
            followedPages(answer, wrong, changes, decidedFirst, pages);
        } else {
            pages.add(new Page(PageKind.WHOLE, 0, 0, technique, tier, words, changes, reasonCells, reasonLines,
                    decidedFirst, null, wrong));
        }
        return new Hint(text(answer.get("kind")), technique, tier, words, wrong, changes, reasonCells, reasonLines,
                Collections.unmodifiableList(pages));
    }

    /**
     * The pages of a followed assumption: the assumption (the cell assumed), each step of the
     * chain (what it decides, what it stands on, what is supposed so far), the broken rule, the
     * conclusion (the cells the hint decides, or the wrong cell).
     */
    private static void followedPages(Map<String, Object> answer, Cell wrong, List<Cell> changes, List<Cell> decidedFirst,
                                      List<Page> pages) {
        Map<?, ?> assumption = (Map<?, ?>) answer.get("assumption");
        Map<?, ?> broken = (Map<?, ?>) answer.get("brokenRule");
        Map<?, ?> conclusion = (Map<?, ?>) answer.get("conclusion");
        List<?> chain = list(answer.get("chain"));
        int steps = chain.size() + 1;
        Cell assumed = cell((Map<?, ?>) assumption.get("cell"), assumption.get("value"));
        pages.add(new Page(PageKind.ASSUMPTION, 0, steps, "", 0, text(assumption.get("text")), List.of(), List.of(),
                List.of(), decidedFirst, assumed, null));
        List<Cell> supposed = new ArrayList<>(decidedFirst);
        supposed.add(assumed);
        for (int k = 0; k < chain.size(); k++) {
            Map<?, ?> step = (Map<?, ?>) chain.get(k);
            List<Cell> decided = cells(step.get("changes"));
            pages.add(new Page(PageKind.STEP, k + 1, steps, text(step.get("technique")), number(step.get("tier")),
                    text(step.get("text")), decided, cells(step.get("reasonCells")), lines(step.get("reasonLines")),
                    List.copyOf(supposed), null, null));
            supposed.addAll(decided);
        }
        pages.add(new Page(PageKind.BROKEN_RULE, steps, steps, "", number(broken.get("tier")), text(broken.get("text")),
                List.of(), cells(broken.get("reasonCells")), lines(broken.get("reasonLines")), List.copyOf(supposed),
                null, null));
        // A deduction's conclusion is the cells it decides; a wrong cell's, the cell itself.
        pages.add(new Page(PageKind.CONCLUSION, 0, steps, "", 0, text(conclusion.get("text")), changes, List.of(),
                List.of(), List.of(), null, wrong));
    }

    /** Whether the hint is told in pages to step through (a followed assumption). */
    public boolean isStepped() {
        return pages.size() > 1;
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
        return label() + ": " + text;
    }

    /**
     * The words of page `k` for the status line, after its title: "Hint (trial, tier 4) ·
     * Assumption: Suppose …", "Step 2 of 5: …", "Conclusion: So …".
     */
    public String statusText(int k) {
        if (!isStepped()) return statusText();
        Page page = pages.get(k);
        return (page.kind() == PageKind.ASSUMPTION ? label() + " · " : "") + page.title() + ": " + page.text();
    }

    /** "Hint (trial, tier 4)", "Hint (chain, tier 1)", or "Hint" for a hint of no technique. */
    public String label() {
        return technique.isEmpty() ? "Hint" : "Hint (" + technique + ", tier " + tier + ")";
    }

    private static Cell cell(Map<?, ?> c, Object value) {
        return new Cell(number(c.get("row")), number(c.get("col")), value == null ? CellValue.EMPTY : number(value));
    }

    private static List<Cell> cells(Object value) {
        List<Cell> cells = new ArrayList<>();
        for (Object c : list(value)) cells.add(cell((Map<?, ?>) c, ((Map<?, ?>) c).get("value")));
        return Collections.unmodifiableList(cells);
    }

    private static List<Cell> lines(Object value) {
        List<Cell> lines = new ArrayList<>();
        for (Object line : list(value)) {
            Map<?, ?> l = (Map<?, ?>) line;
            int index = number(l.get("index"));
            lines.add("column".equals(l.get("kind")) ? new Cell(-1, index, CellValue.EMPTY) : new Cell(index, -1, CellValue.EMPTY));
        }
        return Collections.unmodifiableList(lines);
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
