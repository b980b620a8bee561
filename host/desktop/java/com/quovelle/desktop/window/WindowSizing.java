package com.quovelle.desktop.window;

import java.awt.Dimension;
import java.awt.Insets;
import java.awt.Rectangle;
import java.awt.Toolkit;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.util.Map;
import javax.swing.JFrame;

/**
 * How large the window is. A size the player chose (by resizing the window, in this run or an
 * earlier one) is kept and wins: opening a puzzle never changes it. Without one, the window
 * takes the device profile's size, grown for a board whose cells would be smaller there than
 * {@link #COMFORTABLE_CELL}, and never larger than the screen's usable area; each puzzle of
 * another size is sized again. Rotate swaps the sides and keeps the window on the screen.
 * Swing thread.
 */
final class WindowSizing {
    /** The cell size (view pixels) a board is given when the screen has room for it. */
    static final int COMFORTABLE_CELL = 24;
    /** Room around the board and the panel beyond their own (the layout's margins), in pixels. */
    static final int SLACK = 16;

    private final JFrame frame;
    private final FramePanel panel;
    /** The profile's surface, turned as the device is: the least size a board is given. */
    private Dimension base;
    private boolean chosen;
    /** The frame's size as the host last set it: a resize to anything else is the player's. */
    private Dimension hostSize = new Dimension();
    private int sizedRows = -1;
    private int sizedCols = -1;
    private boolean sizedWithPanel;
    /** Asks the engine thread for the open board, which then comes back to {@link #fitBoard}. */
    private Runnable askBoard = () -> {};

    /** `chosen`: the starting size is one the player chose in an earlier run. */
    WindowSizing(JFrame frame, FramePanel panel, Dimension base, boolean chosen) {
        this.frame = frame;
        this.panel = panel;
        this.base = new Dimension(base);
        this.chosen = chosen;
        frame.addComponentListener(new ComponentAdapter() {
            @Override
            public void componentResized(ComponentEvent e) {
                boolean maximised = (frame.getExtendedState() & JFrame.MAXIMIZED_BOTH) != 0;
                if (!maximised && !frame.getSize().equals(hostSize)) WindowSizing.this.chosen = true;
            }
        });
    }

    /** The window's size as it is now is the host's own (after the window was first packed). */
    void hostSized() {
        hostSize = frame.getSize();
    }

    void setAskBoard(Runnable askBoard) {
        this.askBoard = askBoard;
    }

    /** Whether the player chose the window's size (it is then kept for the next run). */
    boolean isChosen() {
        return chosen;
    }

    /**
     * The window sized for the board `state` shows (the open puzzle's state: rows, cols, and
     * its board and panel on the surface), unless the player chose a size or the board is
     * as large as the last one sized for.
     */
    void fitBoard(Map<String, Object> state) {
        if (chosen || !(state.get("rows") instanceof Double) || !(state.get("frame") instanceof Map)) return;
        int rows = ((Double) state.get("rows")).intValue(), cols = ((Double) state.get("cols")).intValue();
        double[] board = rect(state.get("frame"));
        double[] ships = state.get("panel") instanceof Map ? rect(state.get("panel")) : null;
        // Once more when the view has laid its panel out (a board just opened may not have yet).
        if (rows == sizedRows && cols == sizedCols && (sizedWithPanel || ships == null)) return;
        Dimension wanted = surfaceFor(board, ships, cols, base);
        if (wanted == null) return;
        sizedRows = rows;
        sizedCols = cols;
        sizedWithPanel = ships != null;
        setSurface(wanted);
    }

    /**
     * The surface that shows the board and panel (as laid out now, in view pixels; the board
     * with its clue numbers is `cols + 1` cells wide) at the comfortable cell size: never
     * smaller than `least` on either side. Null when the board has no size yet.
     */
    static Dimension surfaceFor(double[] board, double[] ships, int cols, Dimension least) {
        double cell = board[2] / (cols + 1);
        if (!(cell > 0)) return null;
        double x0 = board[0], y0 = board[1], x1 = board[0] + board[2], y1 = board[1] + board[3];
        if (ships != null && ships[2] > 0 && ships[3] > 0) {
            x0 = Math.min(x0, ships[0]);
            y0 = Math.min(y0, ships[1]);
            x1 = Math.max(x1, ships[0] + ships[2]);
            y1 = Math.max(y1, ships[1] + ships[3]);
        }
        // The content's sides in cells hold at any zoom; at the comfortable cell, in pixels.
        int w = (int) Math.ceil((x1 - x0) / cell * COMFORTABLE_CELL) + SLACK;
        int h = (int) Math.ceil((y1 - y0) / cell * COMFORTABLE_CELL) + SLACK;
        return new Dimension(Math.max(least.width, w), Math.max(least.height, h));
    }

    /** Another device profile: its size, grown for the board; a size the player chose is forgotten. */
    void useProfile(Dimension profileSurface) {
        base = new Dimension(profileSurface);
        chosen = false;
        sizedRows = sizedCols = -1;
        setSurface(base);
        askBoard.run();
    }

    /** The sides swapped (the profile's too), the window kept on the screen. */
    void rotate() {
        base = new Dimension(base.height, base.width);
        Dimension size = panel.getSize();
        setSurface(new Dimension(size.height, size.width));
    }

    /** The board's surface at `surface`, as far as the screen's usable area allows; the window on the screen. */
    private void setSurface(Dimension surface) {
        Rectangle area = usableArea(frame);
        Dimension now = panel.getSize();
        int chromeW = Math.max(0, frame.getWidth() - now.width), chromeH = Math.max(0, frame.getHeight() - now.height);
        int w = surface.width, h = surface.height;
        if (area != null) {
            w = Math.max(1, Math.min(w, area.width - chromeW));
            h = Math.max(1, Math.min(h, area.height - chromeH));
        }
        panel.setPreferredSize(new Dimension(w, h));
        // Every container up to the frame forgets the preferred size it kept, so pack asks again.
        for (java.awt.Component c = panel; c != null; c = c.getParent()) c.invalidate();
        frame.pack();
        keepOnScreen(frame);
        hostSized();
    }

    /** The window moved (and, when larger than the screen, shrunk) into the screen's usable area. */
    static void keepOnScreen(JFrame frame) {
        Rectangle area = usableArea(frame);
        if (area == null) return;
        Rectangle bounds = frame.getBounds();
        int w = Math.min(bounds.width, area.width), h = Math.min(bounds.height, area.height);
        int x = Math.max(area.x, Math.min(bounds.x, area.x + area.width - w));
        int y = Math.max(area.y, Math.min(bounds.y, area.y + area.height - h));
        if (w != bounds.width || h != bounds.height || x != bounds.x || y != bounds.y) frame.setBounds(x, y, w, h);
    }

    /** The usable area of the window's screen (its bounds less the task bars' insets), or null for none. */
    static Rectangle usableArea(JFrame frame) {
        java.awt.GraphicsConfiguration screen = frame.getGraphicsConfiguration();
        if (screen == null) return null;
        Rectangle area = screen.getBounds();
        Insets insets = Toolkit.getDefaultToolkit().getScreenInsets(screen);
        return new Rectangle(area.x + insets.left, area.y + insets.top,
                area.width - insets.left - insets.right, area.height - insets.top - insets.bottom);
    }

    private static double[] rect(Object json) {
        Map<?, ?> r = (Map<?, ?>) json;
        return new double[] {num(r.get("x")), num(r.get("y")), num(r.get("w")), num(r.get("h"))};
    }

    private static double num(Object value) {
        return value instanceof Double ? (Double) value : 0;
    }
}
