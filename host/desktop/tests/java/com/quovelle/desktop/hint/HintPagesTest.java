package com.quovelle.desktop.hint;

import com.quovelle.desktop.session.CellValue;
import java.util.List;

/**
 * A hint's JSON read into the pages a player steps through: a trial's assumption, each step
 * with what the steps before it supposed, the broken rule as the last step, the conclusion
 * with the cells the hint decides; the status line's words of each page; and one page for a
 * hint that follows nothing. Every word is the JSON's.
 */
public final class HintPagesTest {
    // The JSON of the core's hint (navora-cli hint --json), a trial of two steps.
    private static final String TRIAL = "{\"kind\": \"deduction\", \"technique\": \"trial\", \"tier\": 4, "
            + "\"text\": \"Suppose row 1, column 4 were water. From there, step by step: Step 1: S1. Step 2: S2. "
            + "Then column 1 would hold 3 ship parts but its number is 2. So row 1, column 4 is a ship part.\", "
            + "\"changes\": [{\"row\": 0, \"col\": 3, \"index\": 3, \"value\": 2}], "
            + "\"reasonCells\": [{\"row\": 1, \"col\": 3, \"index\": 9}], \"reasonLines\": [{\"kind\": \"column\", \"index\": 3}], "
            + "\"assumption\": {\"text\": \"Suppose row 1, column 4 were water. From there, step by step:\", "
            + "\"cell\": {\"row\": 0, \"col\": 3, \"index\": 3}, \"value\": 1}, "
            + "\"chain\": [{\"technique\": \"line needs every open cell\", \"tier\": 1, \"text\": \"S1.\", "
            + "\"changes\": [{\"row\": 1, \"col\": 3, \"index\": 9, \"value\": 2}, {\"row\": 2, \"col\": 3, \"index\": 15, \"value\": 2}], "
            + "\"reasonCells\": [], \"reasonLines\": [{\"kind\": \"column\", \"index\": 3}]}, "
            + "{\"technique\": \"ship corners\", \"tier\": 1, \"text\": \"S2.\", "
            + "\"changes\": [{\"row\": 0, \"col\": 4, \"index\": 4, \"value\": 1}], "
            + "\"reasonCells\": [{\"row\": 1, \"col\": 3, \"index\": 9}], \"reasonLines\": []}], "
            + "\"brokenRule\": {\"tier\": 1, \"text\": \"Then column 1 would hold 3 ship parts but its number is 2.\", "
            + "\"reasonCells\": [], \"reasonLines\": [{\"kind\": \"column\", \"index\": 0}]}, "
            + "\"conclusion\": {\"text\": \"So row 1, column 4 is a ship part.\", "
            + "\"cell\": {\"row\": 0, \"col\": 3, \"index\": 3}, \"value\": 2}}";
    private static final String PLAIN = "{\"kind\": \"deduction\", \"technique\": \"full line\", \"tier\": 1, "
            + "\"text\": \"The number of row 4 is 0, so it is all water: row 4, column 1 is water.\", "
            + "\"changes\": [{\"row\": 3, \"col\": 0, \"index\": 18, \"value\": 1}], \"reasonCells\": [], "
            + "\"reasonLines\": [{\"kind\": \"row\", \"index\": 3}]}";

    // A wrong cell explained from the cells that are right, two of them decided first.
    private static final String DECIDED_FIRST = "{\"kind\": \"wrong-cell\", \"technique\": \"full line\", \"tier\": 1, "
            + "\"cell\": {\"row\": 2, \"col\": 2, \"index\": 14}, \"value\": 2, "
            + "\"text\": \"This ship part at row 3, column 3 cannot be right because the cells that are right make row 3, "
            + "column 1 a ship part and row 3, column 2 water, and then row 3 already has its 1 ship part, so the rest of it is water.\", "
            + "\"changes\": [], \"reasonCells\": [{\"row\": 2, \"col\": 0, \"index\": 12}], "
            + "\"reasonLines\": [{\"kind\": \"row\", \"index\": 2}], "
            + "\"decidedFirst\": [{\"row\": 2, \"col\": 0, \"index\": 12, \"value\": 2}, {\"row\": 2, \"col\": 1, \"index\": 13, \"value\": 1}]}";

    public static void main(String[] args) {
        Hint trial = Hint.parse(TRIAL);
        check(trial.isStepped() && trial.pages().size() == 5, "assumption, two steps, broken rule, conclusion: " + trial.pages().size());
        check(trial.technique().equals("trial") && trial.tier() == 4, "the label");
        List<Hint.Page> pages = trial.pages();
        Hint.Page assumption = pages.get(0), first = pages.get(1), second = pages.get(2), broken = pages.get(3),
                conclusion = pages.get(4);
        check(assumption.kind() == Hint.PageKind.ASSUMPTION && assumption.title().equals("Assumption")
                && assumption.assumed().equals(new Hint.Cell(0, 3, CellValue.WATER)) && assumption.changes().isEmpty()
                && assumption.supposed().isEmpty(), "the assumption marks the cell assumed, and only it");
        check(first.title().equals("Step 1 of 3") && first.text().equals("S1.") && first.changes().size() == 2
                && first.reasonLines().equals(List.of(new Hint.Cell(-1, 3, CellValue.EMPTY)))
                && first.supposed().equals(List.of(new Hint.Cell(0, 3, CellValue.WATER))), "step 1: its cells, over the assumption");
        check(second.title().equals("Step 2 of 3") && second.supposed().size() == 3
                && second.supposed().contains(new Hint.Cell(2, 3, CellValue.SHIP))
                && second.reasonCells().equals(List.of(new Hint.Cell(1, 3, CellValue.EMPTY))), "step 2: over what step 1 supposed");
        check(broken.kind() == Hint.PageKind.BROKEN_RULE && broken.title().equals("Step 3 of 3")
                && broken.reasonLines().equals(List.of(new Hint.Cell(-1, 0, CellValue.EMPTY))) && broken.supposed().size() == 4
                && broken.changes().isEmpty(), "the broken rule is the last step, its line marked");
        check(conclusion.title().equals("Conclusion") && conclusion.changes().equals(List.of(new Hint.Cell(0, 3, CellValue.SHIP)))
                && conclusion.supposed().isEmpty() && conclusion.wrongCell() == null, "the conclusion: the cell the hint decides");
        check(trial.statusText(0).equals("Hint (trial, tier 4) · Assumption: Suppose row 1, column 4 were water. From there, step by step:"),
                trial.statusText(0));
        check(trial.statusText(3).equals("Step 3 of 3: Then column 1 would hold 3 ship parts but its number is 2."), trial.statusText(3));
        check(trial.statusText(4).equals("Conclusion: So row 1, column 4 is a ship part."), trial.statusText(4));

        Hint plain = Hint.parse(PLAIN);
        check(!plain.isStepped() && plain.pages().size() == 1 && plain.pages().get(0).kind() == Hint.PageKind.WHOLE,
                "a hint that follows nothing has one page");
        check(plain.pages().get(0).changes().equals(plain.changes()) && plain.pages().get(0).reasonLines().equals(plain.reasonLines()),
                "its page marks what the hint marks");
        check(plain.statusText(0).equals("Hint (full line, tier 1): " + plain.text()), plain.statusText(0));
        // The cells decided first show on the board as supposed, beside the wrong cell.
        Hint named = Hint.parse(DECIDED_FIRST);
        Hint.Page page = named.pages().get(0);
        check(!named.isStepped() && page.supposed().equals(List.of(new Hint.Cell(2, 0, CellValue.SHIP), new Hint.Cell(2, 1, CellValue.WATER)))
                && page.wrongCell().equals(new Hint.Cell(2, 2, CellValue.SHIP)), "the cells decided first are supposed on its page");
        check(trial.pages().get(0).supposed().isEmpty(), "a trial names no cell decided first");
        System.out.println("HintPagesTest: ok");
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            System.err.println("HintPagesTest: FAILED: " + what);
            System.exit(1);
        }
    }
}
