package com.quovelle.generic;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Line2D;
import java.awt.geom.Path2D;
import java.awt.geom.RoundRectangle2D;
import java.awt.image.BufferedImage;

// The drawing methods the core calls for its generated textures, drawn with Java2D into a
// premultiplied ARGB image and handed back, before returning, through nativeInitBitmapDC as
// 4 bytes per pixel (red, green, blue, alpha, premultiplied), top row first. Colours arrive as
// alpha, red, green, blue floats; the first colour fills, the second outlines.
public final class GenNativeBitmap {
    private GenNativeBitmap() {}

    public static int bitmapsDrawn = 0;

    public static native void nativeInitBitmapDC(int width, int height, byte[] pixels);

    private static Color color(float a, float r, float g, float b) {
        return new Color(clamp(r), clamp(g), clamp(b), clamp(a));
    }

    private static float clamp(float v) { return Math.max(0f, Math.min(1f, v)); }

    private static Graphics2D begin(BufferedImage image) {
        Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        return g;
    }

    private static void handBack(BufferedImage image) {
        int w = image.getWidth(), h = image.getHeight();
        int[] argb = image.getRGB(0, 0, w, h, null, 0, w);  // straight ARGB
        byte[] bytes = new byte[w * h * 4];
        for (int i = 0; i < argb.length; i++) {
            int p = argb[i];
            int a = (p >>> 24) & 0xFF;
            bytes[4 * i] = (byte) (((p >>> 16) & 0xFF) * a / 255);
            bytes[4 * i + 1] = (byte) (((p >>> 8) & 0xFF) * a / 255);
            bytes[4 * i + 2] = (byte) ((p & 0xFF) * a / 255);
            bytes[4 * i + 3] = (byte) a;
        }
        bitmapsDrawn++;
        nativeInitBitmapDC(w, h, bytes);
    }

    private static BufferedImage image(int w, int h) {
        return new BufferedImage(Math.max(1, w), Math.max(1, h), BufferedImage.TYPE_INT_ARGB);
    }

    private static void text(String a, String b, int size, int w, int h, Color fill) {
        BufferedImage image = image(w, h);
        Graphics2D g = begin(image);
        g.setColor(fill);
        g.setFont(new Font(Font.SANS_SERIF, Font.PLAIN, Math.max(1, size)));
        String text = (a == null ? "" : a) + (b == null ? "" : b);
        g.drawString(text, 0, Math.max(1, h - 2));
        g.dispose();
        handBack(image);
    }

    public static void createBitmapForText(String a, String b, int size, int alignment, int w, int h,
            float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2) {
        text(a, b, size, w, h, color(a1, r1, g1, b1));
    }

    public static void createBitmapCharCenteredInRectFillStroke(String a, String b, int w, int h,
            float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2, int size) {
        text(a, b, size, w, h, color(a1, r1, g1, b1));
    }

    private static void shape(java.awt.Shape shape, int w, int h, Color fill, Color stroke, float line) {
        BufferedImage image = image(w, h);
        Graphics2D g = begin(image);
        if (fill != null) { g.setColor(fill); g.fill(shape); }
        if (stroke != null && line > 0) {
            g.setColor(stroke);
            g.setStroke(new BasicStroke(line));
            g.draw(shape);
        }
        g.dispose();
        handBack(image);
    }

    public static void createRoundedRectBitmapFillStroke(float rx, float ry, int w, int h,
            float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2, float line) {
        shape(new RoundRectangle2D.Float(line / 2, line / 2, w - line, h - line, 2 * rx, 2 * ry), w, h,
              color(a1, r1, g1, b1), color(a2, r2, g2, b2), line);
    }

    public static void createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int w, int h,
            float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2, float line) {
        createRoundedRectBitmapFillStroke(rx, ry, w, h, a1, r1, g1, b1, a2, r2, g2, b2, line);
    }

    public static void createCircleBitmapFillStroke(float r, int w, int h,
            float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2, float line) {
        shape(new Ellipse2D.Float(line / 2, line / 2, w - line, h - line), w, h,
              color(a1, r1, g1, b1), color(a2, r2, g2, b2), line);
    }

    public static void createCircleBitmapGradient(float r, int w, int h,
            float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2, float line) {
        createCircleBitmapFillStroke(r, w, h, a1, r1, g1, b1, a2, r2, g2, b2, line);
    }

    public static void createXBitmapStroke(float s, int w, int h, float a, float r, float g, float b, float line) {
        Path2D.Float x = new Path2D.Float();
        x.moveTo(s, s); x.lineTo(w - s, h - s);
        x.moveTo(w - s, s); x.lineTo(s, h - s);
        shape(x, w, h, null, color(a, r, g, b), Math.max(1, line));
    }

    public static void createStarBitmapFillStroke(int w, int h, float a, float r, float g, float b) {
        Path2D.Float star = new Path2D.Float();
        for (int i = 0; i < 10; i++) {
            double radius = (i % 2 == 0 ? 0.5 : 0.2) * Math.min(w, h);
            double angle = Math.PI / 2 + i * Math.PI / 5;
            double px = w / 2.0 + radius * Math.cos(angle), py = h / 2.0 - radius * Math.sin(angle);
            if (i == 0) star.moveTo(px, py); else star.lineTo(px, py);
        }
        star.closePath();
        shape(star, w, h, color(a, r, g, b), null, 0);
    }

    public static void createLineBitmapStroke(int w, int h, float x0, float y0, float x1, float y1,
            float line, float a, float r, float g, float b) {
        shape(new Line2D.Float(x0, h - y0, x1, h - y1), w, h, null, color(a, r, g, b), Math.max(1, line));
    }

    public static void createLineBitmapStrokeAlt(int w, int h, float x0, float y0, float x1, float y1,
            float line, float a, float r, float g, float b) {
        createLineBitmapStroke(w, h, x0, y0, x1, y1, line, a, r, g, b);
    }
}
