package com.quovelle.engine;

// The engine's renderer entry points, exactly as a host declares them. Every call must come from
// the one thread that renders (the GL thread).
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeSetPaths(String writablePath, String assetsPath);
    public static native void nativeInit(int width, int height);
    public static native void nativeOnSurfaceChanged(int width, int height);
    public static native void nativeOnSurfaceDestroyed();
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native void nativeSetBoolForKey(String key, boolean value);
    public static native void nativeUseManualClock(double startSeconds);
    public static native void nativeAdvanceClock(double seconds);
    public static native boolean nativeSaveFrame(String pngPath);
    public static native boolean nativeReadFrame(int[] argb);
}
