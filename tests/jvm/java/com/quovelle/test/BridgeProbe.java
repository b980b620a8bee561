package com.quovelle.test;

import android.graphics.Point;

// Host methods the native side calls back through the JNI bridge, and the check runner.
public class BridgeProbe {
    static int calls = 0;

    public static int twice(int v) { calls++; return v * 2; }
    public static float half(float v) { calls++; return v / 2; }
    public static boolean not(boolean v) { calls++; return !v; }
    public static String echo(String s) { calls++; return "<" + s + ">"; }
    static String emojiArgument;
    public static String emoji(String s) { calls++; emojiArgument = s; return s + "\uD83D\uDE00"; }
    public static Point size() { calls++; return new Point(1080, 1920); }
    public static byte[] bytes(int n) { calls++; byte[] b = new byte[n]; for (int i = 0; i < n; i++) b[i] = (byte) i; return b; }
    public static int sum(int[] ints, float[] floats) { calls++; int s = 0; for (int i : ints) s += i; for (float f : floats) s += (int) f; return s; }
    public static void boom() { calls++; throw new IllegalStateException("host failure"); }
    public static String nothing() { calls++; return null; }

    static native String runChecks();

    public static void main(String[] args) {
        System.loadLibrary("navora_jni_probe");
        String expected = "twice=42 half=1.25 not=0 echo=<h\u00e9llo> emoji=whole size=1080x1920 bytes=0,1,2 sum=10 "
            + "boom=called nothing=<> missing=not-found badclass=not-found";
        String report = runChecks();
        System.out.println(report);
        if (!expected.equals(report)) {
            System.err.println("expected: " + expected);
            System.exit(1);
        }
        if (calls != 10) {
            System.err.println("host methods called " + calls + " times, expected 10");
            System.exit(1);
        }
        if (!"a\uD83D\uDE00b".equals(emojiArgument)) {
            System.err.println("the host received " + emojiArgument + " instead of a, U+1F600, b");
            System.exit(1);
        }
    }
}
