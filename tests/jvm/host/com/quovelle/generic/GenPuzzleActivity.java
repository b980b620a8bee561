package com.quovelle.generic;

import java.util.ArrayList;
import java.util.List;

// The puzzle activity of a small test host: the three methods the core calls, and the native
// methods the host calls. It records every change code it hears.
public final class GenPuzzleActivity {
    private GenPuzzleActivity() {}

    public static final List<Integer> heardCodes = new ArrayList<>();
    public static int orientation = 0;
    public static int cursorTips = 0;

    // --- called by the core ---
    public static void onNativeAlertCursorTip() { cursorTips++; }
    public static int getNativeDeviceOrientation() { return orientation; }
    public static void onNativePuzzleChanged(int code) { heardCodes.add(code); }

    // --- called by the host ---
    public static native void nativeSetPuzzle(String id);
    public static native void nativeUndo();
    public static native void nativeRedo();
    public static native boolean nativeHasUndo();
    public static native boolean nativeHasRedo();
    public static native boolean nativeIsSolved();
    public static native boolean nativeIsCleared();
    public static native void nativeSolve();
    public static native void nativeRestart();
    public static native int nativeGetErrorsCount();
    public static native void nativeShowErrors();
    public static native int nativeGetNextMoveHintCategory();
    public static native void nativeFixErrors();
    public static native void nativeShowAssistant(boolean show);
    public static native void nativeActionsShowed();
    public static native void nativeSettingsChanged();
    public static native long nativeGetPlayTime();
    public static native void nativeSetBottomInset(int inset);
    public static native int nativeGetBottomInset();
    public static native boolean nativeGetIsAutoFillOn();
    public static native boolean nativeGetIsAssistantHintDisplayed();
}
