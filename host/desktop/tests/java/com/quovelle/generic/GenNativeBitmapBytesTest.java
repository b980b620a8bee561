package com.quovelle.generic;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;

/** The bytes handed to the core: red, green, blue, alpha, premultiplied, rows from the top. */
public final class GenNativeBitmapBytesTest {
    public static void main(String[] args) {
        // Top row opaque red then half-transparent white; bottom row clear then opaque blue.
        BufferedImage image = new BufferedImage(2, 2, BufferedImage.TYPE_INT_ARGB);
        image.setRGB(0, 0, 0xffff0000);
        image.setRGB(1, 0, 0x80ffffff);
        image.setRGB(0, 1, 0x00000000);
        image.setRGB(1, 1, 0xff0000ff);
        byte[] bytes = GenNativeBitmap.rgbaPremultiplied(image);
        int[] expected = {
            0xff, 0x00, 0x00, 0xff, 0x80, 0x80, 0x80, 0x80,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
        };
        check(bytes.length == expected.length, "4 bytes per pixel, got " + bytes.length);
        for (int i = 0; i < expected.length; i++) {
            check((bytes[i] & 0xff) == expected[i], "byte " + i + ": expected " + expected[i] + ", got " + (bytes[i] & 0xff));
        }

        // Colours arrive alpha first; a colour out of range is clamped, not an exception.
        Color colour = GenNativeBitmap.color(0.5f, 1f, 0.25f, 2f);
        check(colour.getAlpha() == 128 && colour.getRed() == 255 && colour.getGreen() == 64 && colour.getBlue() == 255,
                "colour from alpha, red, green, blue: " + colour);
        check(GenNativeBitmap.color(Float.NaN, -1f, 0f, 0f).getAlpha() == 0, "NaN alpha is clear");

        // A canvas never has a side of 0 or beyond the limit, whatever the core asks.
        GenNativeBitmap.Canvas tiny = new GenNativeBitmap.Canvas(0, -5);
        check(tiny.width == 1 && tiny.height == 1, "empty sizes give 1 x 1");
        GenNativeBitmap.Canvas huge = new GenNativeBitmap.Canvas(100000, 3);
        check(huge.width == GenNativeBitmap.Canvas.MAX_SIDE && huge.height == 3, "huge sides are clamped");

        // Antialiased drawing leaves partly covered pixels, premultiplied: no channel above alpha.
        GenNativeBitmap.Canvas canvas = new GenNativeBitmap.Canvas(16, 16);
        Graphics2D g = canvas.graphics;
        g.setColor(new Color(255, 255, 255, 255));
        g.fill(new java.awt.geom.Ellipse2D.Float(1, 1, 14, 14));
        byte[] disc = GenNativeBitmap.rgbaPremultiplied(canvas.image);
        boolean partial = false;
        for (int i = 0; i < disc.length; i += 4) {
            int a = disc[i + 3] & 0xff;
            for (int c = 0; c < 3; c++) check((disc[i + c] & 0xff) <= a, "channel above alpha at pixel " + i / 4);
            if (a > 0 && a < 255) partial = true;
        }
        check(partial, "the disc's rim is antialiased");
        System.out.println("GenNativeBitmapBytesTest: ok");
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            System.err.println("GenNativeBitmapBytesTest: FAILED: " + what);
            System.exit(1);
        }
    }
}
