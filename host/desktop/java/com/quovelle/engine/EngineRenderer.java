package com.quovelle.engine;

/**
 * The engine's entry points for the host's renderer and input. Every call belongs on the one
 * thread that owns the engine (the host's GL thread).
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** Before the first init: the writable path (ends with "/") and the asset directory. */
    public static native void nativeSetPaths(String writablePath, String assetsPath);
    /** The surface was created (first time or again). */
    public static native void nativeInit(int width, int height);
    public static native void nativeOnSurfaceChanged(int width, int height);
    public static native void nativeOnSurfaceDestroyed();
    /** One frame: time advanced by the time since the last frame, then drawing. */
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native void nativeSetBoolForKey(String key, boolean value);
    /** Scripted runs: the engine clock moves only when told. */
    public static native void nativeUseManualClock(double startSeconds);
    public static native void nativeAdvanceClock(double seconds);
    public static native boolean nativeSaveFrame(String pngPath);
    /** The last frame as 0xAARRGGBB, top row first; false when the array is too short. */
    public static native boolean nativeReadFrame(int[] argb);
}
