package com.quovelle.desktop.window;

import com.quovelle.desktop.hint.HintView;
import com.quovelle.navora.NavPuzzleActivity;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.Graphics;
import java.awt.RenderingHints;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import javax.swing.JComponent;
import javax.swing.SwingUtilities;

/**
 * Shows the frames the engine thread reads back, passes the mouse on as touches and the
 * panel's size on as the surface's size. The left button is one finger (held still, it is a
 * long press); the right button's touches lay water; the play keys go to the core. With Ctrl a second finger moves mirrored around the point where the first
 * came down (pinch); with Ctrl and Shift it moves beside the first (two-finger pan).
 */
final class FramePanel extends JComponent implements EngineLoop.FrameSink {
    private static final long serialVersionUID = 1L;

    /** The second finger's distance from the first in a two-finger pan, in pixels. */
    static final int PAN_FINGER_OFFSET = 80;
    /** The mirrored finger comes down once the first has moved this far: never on top of it. */
    static final float MIRROR_START_DISTANCE = 4;
    static final long TOAST_MILLIS = 2500;

    private EngineLoop loop;
    private final Object frameLock = new Object();
    private BufferedImage front;
    private BufferedImage back;
    private volatile boolean paintAtOnce;
    private String toast;
    /** The hint's marks for the next frame (set on the engine thread), and the frame's own. */
    private volatile java.util.List<HintView.Mark> nextMarks;
    private java.util.List<HintView.Mark> marks;
    private long toastUntil;
    private Runnable afterGesture = () -> {};
    private boolean secondFinger;
    /** Which button holds the one touch: the left (a finger) or the right (water). */
    private boolean leftDown;
    private boolean rightDown;
    private boolean secondFingerBeside;
    private boolean secondFingerDown;
    private float anchorX;
    private float anchorY;

    FramePanel(int width, int height) {
        setPreferredSize(new Dimension(width, height));
        setOpaque(true);
        setFocusable(true);
        MouseAdapter mouse = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent e) {
                if (loop == null) return;
                if (SwingUtilities.isRightMouseButton(e) && !leftDown && !rightDown) {
                    // The right button lays water: the core hears the button before the touch.
                    requestFocusInWindow();
                    rightDown = true;
                    float x = e.getX(), y = e.getY();
                    loop.post(s -> {
                        s.secondaryButton(true);
                        s.touchBegin(0, x, y);
                    });
                    return;
                }
                if (!SwingUtilities.isLeftMouseButton(e) || rightDown) return;
                leftDown = true;
                requestFocusInWindow();
                secondFinger = e.isControlDown();
                secondFingerBeside = e.isShiftDown();
                float x = e.getX(), y = e.getY();
                anchorX = x;
                anchorY = y;
                // Beside the first, the second finger comes down with it; mirrored, it waits.
                secondFingerDown = secondFinger && secondFingerBeside;
                float[] other = secondFingerDown ? otherFinger(x, y) : null;
                loop.post(s -> {
                    s.touchBegin(0, x, y);
                    if (other != null) s.touchBegin(1, other[0], other[1]);
                });
            }

            @Override
            public void mouseDragged(MouseEvent e) {
                if (loop == null) return;
                if (rightDown) {
                    float x = e.getX(), y = e.getY();
                    loop.post(s -> s.touchMove(new int[] {0}, new float[] {x}, new float[] {y}));
                    return;
                }
                if (!SwingUtilities.isLeftMouseButton(e)) return;
                float x = e.getX(), y = e.getY();
                if (secondFinger && !secondFingerDown && Math.hypot(x - anchorX, y - anchorY) >= MIRROR_START_DISTANCE) {
                    secondFingerDown = true;
                    float[] other = otherFinger(x, y);
                    loop.post(s -> s.touchBegin(1, other[0], other[1]));
                }
                float[] other = secondFingerDown ? otherFinger(x, y) : null;
                int[] ids = other == null ? new int[] {0} : new int[] {0, 1};
                float[] xs = other == null ? new float[] {x} : new float[] {x, other[0]};
                float[] ys = other == null ? new float[] {y} : new float[] {y, other[1]};
                loop.post(s -> s.touchMove(ids, xs, ys));
            }

            @Override
            public void mouseReleased(MouseEvent e) {
                if (loop == null) return;
                if (rightDown && SwingUtilities.isRightMouseButton(e)) {
                    rightDown = false;
                    float x = e.getX(), y = e.getY();
                    loop.post(s -> {
                        s.touchEnd(0, x, y);
                        s.secondaryButton(false);
                    });
                    afterGesture.run();
                    return;
                }
                if (!SwingUtilities.isLeftMouseButton(e) || !leftDown) return;
                leftDown = false;
                float x = e.getX(), y = e.getY();
                float[] other = secondFingerDown ? otherFinger(x, y) : null;
                secondFinger = false;
                secondFingerDown = false;
                loop.post(s -> {
                    s.touchEnd(0, x, y);
                    if (other != null) s.touchEnd(1, other[0], other[1]);
                });
                afterGesture.run();
            }
        };
        addMouseListener(mouse);
        addMouseMotionListener(mouse);
        addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent e) {
                // Keys with the menu's modifier are the menus' shortcuts.
                if (loop == null || e.isControlDown() || e.isMetaDown() || e.isAltDown()) return;
                int code = playKey(e.getKeyCode());
                if (code == 0) return;
                boolean shift = e.isShiftDown();
                e.consume();
                loop.post(s -> s.key(code, shift));
                afterGesture.run();
            }
        });
        setFocusTraversalKeysEnabled(false);
        addComponentListener(new ComponentAdapter() {
            @Override
            public void componentResized(ComponentEvent e) {
                int w = getWidth(), h = getHeight();
                if (loop != null && w > 0 && h > 0) loop.post(s -> s.resize(w, h));
            }
        });
    }

    /**
     * The core's key for a key of the keyboard (0 for none): arrows move the cursor frame,
     * Space cycles the cell, W water, S ship, E (or Delete, Backspace) empty.
     */
    static int playKey(int keyCode) {
        switch (keyCode) {
            case KeyEvent.VK_LEFT: return NavPuzzleActivity.KEY_LEFT;
            case KeyEvent.VK_RIGHT: return NavPuzzleActivity.KEY_RIGHT;
            case KeyEvent.VK_UP: return NavPuzzleActivity.KEY_UP;
            case KeyEvent.VK_DOWN: return NavPuzzleActivity.KEY_DOWN;
            case KeyEvent.VK_SPACE: return NavPuzzleActivity.KEY_CYCLE;
            case KeyEvent.VK_W: return NavPuzzleActivity.KEY_WATER;
            case KeyEvent.VK_S: return NavPuzzleActivity.KEY_SHIP;
            case KeyEvent.VK_E: case KeyEvent.VK_DELETE: case KeyEvent.VK_BACK_SPACE: return NavPuzzleActivity.KEY_EMPTY;
            default: return 0;
        }
    }

    void attach(EngineLoop loop) {
        this.loop = loop;
    }

    /** A measuring run paints each frame before the next is drawn, so paint time counts. */
    void setPaintAtOnce(boolean atOnce) {
        paintAtOnce = atOnce;
    }

    /** Where the second finger is while the first is at (x, y). */
    private float[] otherFinger(float x, float y) {
        if (secondFingerBeside) return new float[] {x + PAN_FINGER_OFFSET, y};
        return new float[] {2 * anchorX - x, 2 * anchorY - y};
    }

    /**
     * The marks of the hint showing, drawn over the frames from the next one on (engine thread;
     * null for none). The marks go with the frame they were measured for, so they follow a
     * pan or a zoom.
     */
    void setHintMarks(java.util.List<HintView.Mark> hintMarks) {
        nextMarks = hintMarks;
    }

    /** The hint's marks over the frame showing (empty for none). */
    java.util.List<HintView.Mark> hintMarks() {
        synchronized (frameLock) {
            return marks == null ? java.util.Collections.emptyList() : marks;
        }
    }

    /** Takes the marks away at once (Swing thread), even when no frame follows. */
    void clearHintMarks() {
        nextMarks = null;
        synchronized (frameLock) {
            marks = null;
        }
        repaint();
    }

    /** Runs on the Swing thread after each gesture's last finger lifts. */
    void setAfterGesture(Runnable afterGesture) {
        this.afterGesture = afterGesture;
    }

    void showToast(String text) {
        toast = text;
        toastUntil = System.currentTimeMillis() + TOAST_MILLIS;
        repaint();
        javax.swing.Timer timer = new javax.swing.Timer((int) TOAST_MILLIS + 50, e -> repaint());
        timer.setRepeats(false);
        timer.start();
    }

    /** The last frame shown (a copy), or null before the first. */
    BufferedImage currentFrame() {
        synchronized (frameLock) {
            if (front == null) return null;
            BufferedImage copy = new BufferedImage(front.getWidth(), front.getHeight(), BufferedImage.TYPE_INT_RGB);
            front.copyData(copy.getRaster());
            return copy;
        }
    }

    @Override
    public void frame(int[] argb, int width, int height) {
        synchronized (frameLock) {
            if (back == null || back.getWidth() != width || back.getHeight() != height) {
                back = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
            }
            int[] target = ((DataBufferInt) back.getRaster().getDataBuffer()).getData();
            System.arraycopy(argb, 0, target, 0, width * height);
            BufferedImage shown = front;
            front = back;
            back = shown;
            marks = nextMarks;
        }
        if (!paintAtOnce) {
            repaint();
            return;
        }
        try {
            SwingUtilities.invokeAndWait(() -> {
                long t0 = System.nanoTime();
                paintImmediately(0, 0, getWidth(), getHeight());
                if (loop != null) loop.addPaintNanos(System.nanoTime() - t0);
            });
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (java.lang.reflect.InvocationTargetException e) {
            throw new IllegalStateException(e.getCause());
        }
    }

    @Override
    protected void paintComponent(Graphics graphics) {
        Graphics2D g = (Graphics2D) graphics;
        g.setColor(Color.DARK_GRAY);
        g.fillRect(0, 0, getWidth(), getHeight());
        synchronized (frameLock) {
            if (front != null) g.drawImage(front, 0, 0, null);
            HintView.paint(g, marks);
        }
        if (toast != null && System.currentTimeMillis() < toastUntil) paintToast(g, toast);
    }

    private void paintToast(Graphics2D g, String text) {
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setFont(getFont() != null ? getFont().deriveFont(Font.BOLD, 14f) : new Font(Font.SANS_SERIF, Font.BOLD, 14));
        FontMetrics metrics = g.getFontMetrics();
        int w = metrics.stringWidth(text) + 28;
        int h = metrics.getHeight() + 14;
        int x = (getWidth() - w) / 2;
        int y = getHeight() - h - 24;
        g.setColor(new Color(30, 30, 30, 220));
        g.fillRoundRect(x, y, w, h, h, h);
        g.setColor(Color.WHITE);
        g.drawString(text, x + 14, y + 7 + metrics.getAscent());
    }
}
