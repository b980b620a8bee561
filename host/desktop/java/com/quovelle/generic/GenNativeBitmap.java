package com.quovelle.generic;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.GradientPaint;
import java.awt.Graphics2D;
import java.awt.RadialGradientPaint;
import java.awt.RenderingHints;
import java.awt.Shape;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Line2D;
import java.awt.geom.Path2D;
import java.awt.geom.RoundRectangle2D;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;

/**
 * Shapes and texts the core asks the host to draw. Each method draws with Java2D
 * (antialiased) into a bitmap of the requested pixel size and, before it returns, hands the
 * pixels back through {@link #nativeInitBitmapDC}: 4 bytes per pixel in the order red, green,
 * blue, alpha, alpha premultiplied, rows from the top.
 *
 * <p>Colours arrive as four floats alpha, red, green, blue (0 to 1). Where a shape has two
 * colours the first fills and the second outlines. Points of the line methods are in the
 * engine's convention: y counts up from the bitmap's bottom edge.
 */
public class GenNativeBitmap {
    /** The font when the core names none the desktop has. */
    static final String DEFAULT_FONT = Font.SANS_SERIF;

    public static native void nativeInitBitmapDC(int width, int height, byte[] pixels);

    /** text, font name, font size, alignment (-1 left, 0 centre, 1 right), width, height, text colour, background. */
    public static void createBitmapForText(String text, String fontName, int fontSize, int alignment,
                                           int width, int height,
                                           float a1, float r1, float g1, float b1,
                                           float a2, float r2, float g2, float b2) {
        Canvas canvas = new Canvas(width, height);
        Graphics2D g = canvas.graphics;
        g.setColor(color(a2, r2, g2, b2));
        g.fillRect(0, 0, canvas.width, canvas.height);
        g.setFont(font(fontName, fontSize));
        g.setColor(color(a1, r1, g1, b1));
        FontMetrics metrics = g.getFontMetrics();
        String shown = text == null ? "" : text;
        int textWidth = metrics.stringWidth(shown);
        int x = alignment < 0 ? 0 : alignment > 0 ? canvas.width - textWidth : (canvas.width - textWidth) / 2;
        int y = (canvas.height - metrics.getHeight()) / 2 + metrics.getAscent();
        g.drawString(shown, x, y);
        canvas.handBack();
    }

    /** text, font name, width, height, fill, outline, font size: the text centred, filled and outlined. */
    public static void createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
                                                                float a1, float r1, float g1, float b1,
                                                                float a2, float r2, float g2, float b2,
                                                                int fontSize) {
        Canvas canvas = new Canvas(width, height);
        Graphics2D g = canvas.graphics;
        Font font = font(fontName, fontSize);
        String shown = text == null ? "" : text;
        Shape outline = font.createGlyphVector(g.getFontRenderContext(), shown).getOutline();
        java.awt.geom.Rectangle2D bounds = outline.getBounds2D();
        g.translate((canvas.width - bounds.getWidth()) / 2 - bounds.getX(),
                    (canvas.height - bounds.getHeight()) / 2 - bounds.getY());
        g.setColor(color(a1, r1, g1, b1));
        g.fill(outline);
        g.setColor(color(a2, r2, g2, b2));
        g.setStroke(new BasicStroke(Math.max(1f, fontSize / 16f)));
        g.draw(outline);
        canvas.handBack();
    }

    public static void createRoundedRectBitmapFillStroke(float radiusX, float radiusY, int width, int height,
                                                         float a1, float r1, float g1, float b1,
                                                         float a2, float r2, float g2, float b2,
                                                         float lineWidth) {
        Canvas canvas = new Canvas(width, height);
        Shape shape = roundedRect(canvas, radiusX, radiusY, lineWidth);
        canvas.fillAndStroke(shape, color(a1, r1, g1, b1), color(a2, r2, g2, b2), lineWidth);
        canvas.handBack();
    }

    /** The same outline, filled with a top-to-bottom gradient from the first colour to the second. */
    public static void createRoundedRectBitmapFillStrokeAlt(float radiusX, float radiusY, int width, int height,
                                                            float a1, float r1, float g1, float b1,
                                                            float a2, float r2, float g2, float b2,
                                                            float lineWidth) {
        Canvas canvas = new Canvas(width, height);
        Shape shape = roundedRect(canvas, radiusX, radiusY, lineWidth);
        Graphics2D g = canvas.graphics;
        g.setPaint(new GradientPaint(0, 0, color(a1, r1, g1, b1), 0, canvas.height, color(a2, r2, g2, b2)));
        g.fill(shape);
        if (lineWidth > 0) {
            g.setColor(color(a2, r2, g2, b2));
            g.setStroke(new BasicStroke(lineWidth));
            g.draw(shape);
        }
        canvas.handBack();
    }

    public static void createCircleBitmapFillStroke(float radius, int width, int height,
                                                    float a1, float r1, float g1, float b1,
                                                    float a2, float r2, float g2, float b2,
                                                    float lineWidth) {
        Canvas canvas = new Canvas(width, height);
        canvas.fillAndStroke(circle(canvas, radius, lineWidth), color(a1, r1, g1, b1), color(a2, r2, g2, b2), lineWidth);
        canvas.handBack();
    }

    /** A disc shading from the first colour in its centre to the second at its rim. */
    public static void createCircleBitmapGradient(float radius, int width, int height,
                                                  float a1, float r1, float g1, float b1,
                                                  float a2, float r2, float g2, float b2,
                                                  float lineWidth) {
        Canvas canvas = new Canvas(width, height);
        Ellipse2D disc = circle(canvas, radius, lineWidth);
        Graphics2D g = canvas.graphics;
        float r = (float) Math.max(0.5, disc.getWidth() / 2);
        g.setPaint(new RadialGradientPaint((float) disc.getCenterX(), (float) disc.getCenterY(), r,
                new float[] {0f, 1f}, new Color[] {color(a1, r1, g1, b1), color(a2, r2, g2, b2)}));
        g.fill(disc);
        canvas.handBack();
    }

    /** A cross corner to corner, `inset` pixels in from every side. */
    public static void createXBitmapStroke(float inset, int width, int height, float a, float r, float g, float b,
                                           float lineWidth) {
        Canvas canvas = new Canvas(width, height);
        Graphics2D graphics = canvas.graphics;
        graphics.setColor(color(a, r, g, b));
        graphics.setStroke(new BasicStroke(Math.max(lineWidth, 0.5f), BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        float right = canvas.width - inset;
        float bottom = canvas.height - inset;
        graphics.draw(new Line2D.Float(inset, inset, right, bottom));
        graphics.draw(new Line2D.Float(inset, bottom, right, inset));
        canvas.handBack();
    }

    /** A five-pointed star filling the bitmap, point up. */
    public static void createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b) {
        Canvas canvas = new Canvas(width, height);
        double cx = canvas.width / 2.0;
        double cy = canvas.height / 2.0;
        double outer = Math.min(canvas.width, canvas.height) / 2.0;
        double inner = outer * 0.4;
        Path2D.Double star = new Path2D.Double();
        for (int i = 0; i < 10; i++) {
            double angle = -Math.PI / 2 + i * Math.PI / 5;
            double radius = i % 2 == 0 ? outer : inner;
            double x = cx + radius * Math.cos(angle);
            double y = cy + radius * Math.sin(angle);
            if (i == 0) star.moveTo(x, y); else star.lineTo(x, y);
        }
        star.closePath();
        canvas.graphics.setColor(color(a, r, g, b));
        canvas.graphics.fill(star);
        canvas.handBack();
    }

    public static void createLineBitmapStroke(int width, int height, float fromX, float fromY, float toX, float toY,
                                              float lineWidth, float a, float r, float g, float b) {
        line(width, height, fromX, fromY, toX, toY, lineWidth, color(a, r, g, b), BasicStroke.CAP_BUTT);
    }

    /** The same line with round ends. */
    public static void createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                                 float lineWidth, float a, float r, float g, float b) {
        line(width, height, fromX, fromY, toX, toY, lineWidth, color(a, r, g, b), BasicStroke.CAP_ROUND);
    }

    // --------------------------------------------------------------------------------------

    private static void line(int width, int height, float fromX, float fromY, float toX, float toY, float lineWidth,
                             Color colour, int cap) {
        Canvas canvas = new Canvas(width, height);
        Graphics2D g = canvas.graphics;
        g.setColor(colour);
        g.setStroke(new BasicStroke(Math.max(lineWidth, 0.5f), cap, BasicStroke.JOIN_ROUND));
        g.draw(new Line2D.Float(fromX, canvas.height - fromY, toX, canvas.height - toY));
        canvas.handBack();
    }

    private static Shape roundedRect(Canvas canvas, float radiusX, float radiusY, float lineWidth) {
        float half = Math.max(lineWidth, 0f) / 2;
        return new RoundRectangle2D.Float(half, half, canvas.width - 2 * half, canvas.height - 2 * half,
                2 * Math.max(radiusX, 0f), 2 * Math.max(radiusY, 0f));
    }

    /** A circle of `radius` in the middle of the bitmap, kept inside it with its outline. */
    private static Ellipse2D circle(Canvas canvas, float radius, float lineWidth) {
        double fit = Math.min(canvas.width, canvas.height) / 2.0 - Math.max(lineWidth, 0f) / 2.0;
        double r = Math.max(0, Math.min(radius > 0 ? radius : fit, fit));
        return new Ellipse2D.Double(canvas.width / 2.0 - r, canvas.height / 2.0 - r, 2 * r, 2 * r);
    }

    static Color color(float alpha, float red, float green, float blue) {
        return new Color(unit(red), unit(green), unit(blue), unit(alpha));
    }

    private static float unit(float value) {
        return Float.isNaN(value) ? 0f : Math.max(0f, Math.min(1f, value));
    }

    private static Font font(String name, int size) {
        String family = DEFAULT_FONT;
        if (name != null && !name.isEmpty()) {
            // The core names font files ("fonts/Arial.ttf"); the desktop knows families.
            String base = name.replaceAll("^.*/", "").replaceAll("\\.[A-Za-z]+$", "");
            Font named = new Font(base, Font.PLAIN, 12);
            if (!named.getFamily().equals(Font.DIALOG) || base.equalsIgnoreCase(Font.DIALOG)) family = base;
        }
        return new Font(family, Font.PLAIN, Math.max(1, size));
    }

    /** A transparent bitmap of at least 1 x 1 pixels with antialiased drawing. */
    static final class Canvas {
        /** Bitmaps larger than this on a side are clamped, so a bad size cannot exhaust memory. */
        static final int MAX_SIDE = 4096;

        final int width;
        final int height;
        final BufferedImage image;
        final Graphics2D graphics;

        Canvas(int width, int height) {
            this.width = Math.max(1, Math.min(width, MAX_SIDE));
            this.height = Math.max(1, Math.min(height, MAX_SIDE));
            image = new BufferedImage(this.width, this.height, BufferedImage.TYPE_INT_ARGB_PRE);
            graphics = image.createGraphics();
            graphics.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
            graphics.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
            graphics.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
            graphics.setRenderingHint(RenderingHints.KEY_RENDERING, RenderingHints.VALUE_RENDER_QUALITY);
        }

        void fillAndStroke(Shape shape, Color fill, Color outline, float lineWidth) {
            graphics.setColor(fill);
            graphics.fill(shape);
            if (lineWidth > 0) {
                graphics.setColor(outline);
                graphics.setStroke(new BasicStroke(lineWidth));
                graphics.draw(shape);
            }
        }

        void handBack() {
            graphics.dispose();
            nativeInitBitmapDC(width, height, rgbaPremultiplied(image));
        }
    }

    /** The image's pixels as premultiplied red, green, blue, alpha bytes, rows from the top. */
    static byte[] rgbaPremultiplied(BufferedImage image) {
        BufferedImage premultiplied = image;
        if (image.getType() != BufferedImage.TYPE_INT_ARGB_PRE) {
            premultiplied = new BufferedImage(image.getWidth(), image.getHeight(), BufferedImage.TYPE_INT_ARGB_PRE);
            Graphics2D g = premultiplied.createGraphics();
            g.drawImage(image, 0, 0, null);
            g.dispose();
        }
        int[] argb = ((DataBufferInt) premultiplied.getRaster().getDataBuffer()).getData();
        byte[] rgba = new byte[argb.length * 4];
        for (int i = 0; i < argb.length; i++) {
            int p = argb[i];
            rgba[4 * i] = (byte) (p >>> 16);
            rgba[4 * i + 1] = (byte) (p >>> 8);
            rgba[4 * i + 2] = (byte) p;
            rgba[4 * i + 3] = (byte) (p >>> 24);
        }
        return rgba;
    }
}
