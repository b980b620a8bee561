package com.quovelle.desktop.hint;

import com.quovelle.desktop.session.CellValue;
import com.quovelle.desktop.session.CoreSession;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.Stroke;
import java.awt.geom.Path2D;
import java.awt.geom.Rectangle2D;
import java.util.ArrayList;
import java.util.List;

/**
 * How the window (and a script's screenshot) marks a hint over the core's frame: where the
 * cells lie comes from the core's own cell view points, so the board's drawing and the phone's
 * contract stay as they are.
 *
 * <p>The marks never rely on colour alone: the cells the hint decides get a thick frame and a
 * sign of their value (a dot for a ship part, a wave for water), the cells and lines that
 * justify it a dashed frame, and a wrong cell a cross. On the pages of a followed assumption
 * the assumed cell gets a thick dashed frame and the sign of the value assumed, what the
 * assumption and the earlier steps decided a small grey sign of its value (the board does
 * not show it), and the rule that breaks a red band or frame with a double border.
 */
public final class HintView {
    /** How a mark is drawn. */
    public enum Role {
        SUPPOSED_WATER, SUPPOSED_SHIP, REASON_LINE, REASON_CELL, BROKEN_LINE, BROKEN_CELL, CHANGE_WATER, CHANGE_SHIP,
        ASSUMED_WATER, ASSUMED_SHIP, WRONG
    }

    /** A rectangle in view pixels and what it marks. */
    public record Mark(Role role, Rectangle2D.Float box) {}

    private static final Color CHANGE = new Color(255, 170, 0);
    private static final Color REASON = new Color(40, 120, 255);
    private static final Color WRONG_COLOR = new Color(220, 30, 30);
    private static final Color SUPPOSED = new Color(90, 90, 110);
    private static final Stroke DASHED = new BasicStroke(2.5f, BasicStroke.CAP_BUTT, BasicStroke.JOIN_MITER, 10f,
            new float[] {6f, 4f}, 0f);

    private HintView() {}

    /** The marks of the hint's first page (all of a hint of one page). */
    public static List<Mark> marks(CoreSession session, Hint hint, int rows, int cols) {
        return marks(session, hint.pages().get(0), rows, cols);
    }

    /**
     * Where a page's marks lie on the board as it shows now (engine thread: it asks the core
     * where cells are). Cells the board does not show are left out.
     */
    public static List<Mark> marks(CoreSession session, Hint.Page page, int rows, int cols) {
        List<Mark> marks = new ArrayList<>();
        for (Hint.Cell c : page.supposed()) add(marks, session, c, c.value() == CellValue.SHIP ? Role.SUPPOSED_SHIP : Role.SUPPOSED_WATER);
        boolean broken = page.kind() == Hint.PageKind.BROKEN_RULE;
        for (Hint.Cell line : page.reasonLines()) {
            Rectangle2D.Float first = line.row() >= 0 ? cellBox(session, line.row(), 0) : cellBox(session, 0, line.col());
            Rectangle2D.Float number = line.row() >= 0 ? cellBox(session, line.row(), cols) : cellBox(session, rows, line.col());
            if (first == null || number == null) continue;
            Rectangle2D.Float band = new Rectangle2D.Float();
            Rectangle2D.union(first, number, band);
            marks.add(new Mark(broken ? Role.BROKEN_LINE : Role.REASON_LINE, band));
        }
        for (Hint.Cell c : page.reasonCells()) add(marks, session, c, broken ? Role.BROKEN_CELL : Role.REASON_CELL);
        for (Hint.Cell c : page.changes()) add(marks, session, c, c.value() == CellValue.SHIP ? Role.CHANGE_SHIP : Role.CHANGE_WATER);
        if (page.assumed() != null) {
            add(marks, session, page.assumed(), page.assumed().value() == CellValue.SHIP ? Role.ASSUMED_SHIP : Role.ASSUMED_WATER);
        }
        if (page.wrongCell() != null) add(marks, session, page.wrongCell(), Role.WRONG);
        return marks;
    }

    private static void add(List<Mark> marks, CoreSession session, Hint.Cell c, Role role) {
        Rectangle2D.Float box = cellBox(session, c.row(), c.col());
        if (box != null) marks.add(new Mark(role, box));
    }

    /**
     * A cell's box: its centre from the core, its size from the distance to the next cell's
     * centre across and down (the numbers beside the grid count as the next cells of the last
     * ones, so every cell of the grid has both).
     */
    private static Rectangle2D.Float cellBox(CoreSession session, int row, int col) {
        float[] centre = session.cellPoint(row, col);
        if (centre == null) return null;
        float[] across = session.cellPoint(row, col + 1);
        float[] down = session.cellPoint(row + 1, col);
        if (across == null) across = session.cellPoint(row, col - 1);
        if (down == null) down = session.cellPoint(row - 1, col);
        float w = across != null ? Math.abs(across[0] - centre[0]) : 0;
        float h = down != null ? Math.abs(down[1] - centre[1]) : 0;
        if (w <= 0) w = h;
        if (h <= 0) h = w;
        if (w <= 0) return null;
        return new Rectangle2D.Float(centre[0] - w / 2, centre[1] - h / 2, w, h);
    }

    /** Draws the marks over the frame. */
    public static void paint(Graphics2D g, List<Mark> marks) {
        if (marks == null || marks.isEmpty()) return;
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        Stroke old = g.getStroke();
        for (Mark m : marks) {
            Rectangle2D.Float b = m.box();
            float inset = Math.max(1f, Math.min(b.width, b.height) * 0.06f);
            Rectangle2D.Float inner = new Rectangle2D.Float(b.x + inset, b.y + inset, b.width - 2 * inset, b.height - 2 * inset);
            switch (m.role()) {
                case SUPPOSED_WATER:
                case SUPPOSED_SHIP:
                    // Small and grey: what the chain supposes so far, not what the board holds.
                    g.setColor(new Color(255, 255, 255, 150));
                    g.fill(new Rectangle2D.Float(b.x + b.width * 0.25f, b.y + b.height * 0.25f, b.width * 0.5f, b.height * 0.5f));
                    g.setColor(SUPPOSED);
                    if (m.role() == Role.SUPPOSED_SHIP) {
                        float d = b.width * 0.28f;
                        g.fill(new java.awt.geom.Ellipse2D.Float(b.x + (b.width - d) / 2, b.y + (b.height - d) / 2, d, d));
                    } else {
                        g.setStroke(new BasicStroke(Math.max(1.5f, b.width * 0.06f), BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
                        g.draw(wave(b.x + b.width * 0.35f, b.y + b.height * 0.42f, b.width * 0.3f, b.height * 0.16f));
                    }
                    break;
                case BROKEN_LINE:
                    g.setColor(new Color(WRONG_COLOR.getRed(), WRONG_COLOR.getGreen(), WRONG_COLOR.getBlue(), 45));
                    g.fill(b);
                    doubleFrame(g, b, inset);
                    break;
                case BROKEN_CELL:
                    doubleFrame(g, b, inset);
                    break;
                case ASSUMED_WATER:
                case ASSUMED_SHIP:
                    g.setColor(new Color(CHANGE.getRed(), CHANGE.getGreen(), CHANGE.getBlue(), 50));
                    g.fill(inner);
                    g.setColor(CHANGE);
                    g.setStroke(new BasicStroke(Math.max(3f, b.width * 0.1f), BasicStroke.CAP_BUTT, BasicStroke.JOIN_MITER, 10f,
                            new float[] {Math.max(4f, b.width * 0.16f), Math.max(3f, b.width * 0.1f)}, 0f));
                    g.draw(inner);
                    sign(g, b, m.role() == Role.ASSUMED_SHIP);
                    break;
                case REASON_LINE:
                    g.setColor(new Color(REASON.getRed(), REASON.getGreen(), REASON.getBlue(), 40));
                    g.fill(b);
                    g.setColor(REASON);
                    g.setStroke(DASHED);
                    g.draw(inner);
                    break;
                case REASON_CELL:
                    g.setColor(REASON);
                    g.setStroke(DASHED);
                    g.draw(inner);
                    break;
                case CHANGE_WATER:
                case CHANGE_SHIP:
                    g.setColor(new Color(CHANGE.getRed(), CHANGE.getGreen(), CHANGE.getBlue(), 70));
                    g.fill(inner);
                    g.setColor(CHANGE);
                    g.setStroke(new BasicStroke(Math.max(3f, b.width * 0.1f)));
                    g.draw(inner);
                    sign(g, b, m.role() == Role.CHANGE_SHIP);
                    break;
                case WRONG:
                    g.setColor(WRONG_COLOR);
                    g.setStroke(new BasicStroke(Math.max(3f, b.width * 0.1f), BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
                    g.draw(inner);
                    float k = b.width * 0.25f;
                    g.draw(new java.awt.geom.Line2D.Float(b.x + k, b.y + k, b.x + b.width - k, b.y + b.height - k));
                    g.draw(new java.awt.geom.Line2D.Float(b.x + b.width - k, b.y + k, b.x + k, b.y + b.height - k));
                    break;
                default:
                    break;
            }
        }
        g.setStroke(old);
    }

    /** The sign of a value in the middle of the cell, two fifths of it: a dot or a wave. */
    private static void sign(Graphics2D g, Rectangle2D.Float b, boolean ship) {
        if (ship) {
            float d = b.width * 0.4f;
            g.fill(new java.awt.geom.Ellipse2D.Float(b.x + (b.width - d) / 2, b.y + (b.height - d) / 2, d, d));
        } else {
            g.setStroke(new BasicStroke(Math.max(3f, b.width * 0.09f), BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
            g.draw(wave(b.x + b.width * 0.3f, b.y + b.height * 0.4f, b.width * 0.4f, b.height * 0.2f));
        }
    }

    /** The broken rule's border: two red lines, the outer one dashed. */
    private static void doubleFrame(Graphics2D g, Rectangle2D.Float b, float inset) {
        g.setColor(WRONG_COLOR);
        g.setStroke(new BasicStroke(3f, BasicStroke.CAP_BUTT, BasicStroke.JOIN_MITER, 10f, new float[] {6f, 4f}, 0f));
        g.draw(new Rectangle2D.Float(b.x + inset, b.y + inset, b.width - 2 * inset, b.height - 2 * inset));
        g.setStroke(new BasicStroke(1.5f));
        float i2 = inset + 4f;
        g.draw(new Rectangle2D.Float(b.x + i2, b.y + i2, b.width - 2 * i2, b.height - 2 * i2));
    }

    /** A small wave from (x, y) over `width`, `height` high: the sign of water. */
    private static Path2D.Float wave(float x, float y, float width, float height) {
        Path2D.Float path = new Path2D.Float();
        path.moveTo(x, y + height / 2);
        float step = width / 4;
        for (int i = 0; i < 4; i++) {
            float cx = x + step * i + step / 2;
            float cy = i % 2 == 0 ? y - height / 2 : y + height * 1.5f;
            path.quadTo(cx, cy, x + step * (i + 1), y + height / 2);
        }
        return path;
    }
}
