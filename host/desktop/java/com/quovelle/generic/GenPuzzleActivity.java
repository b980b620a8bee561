package com.quovelle.generic;

import com.quovelle.desktop.device.HostDevice;

/**
 * The puzzle activity of the host: the entry points the host calls on the core, and the
 * static methods the core calls back (on the engine's thread).
 */
public class GenPuzzleActivity {
    // --- called by the core ------------------------------------------------------------

    public static void onNativeAlertCursorTip() {
        HostDevice.get().cursorTip();
    }

    /** The rotation code 0 to 3 of the device. */
    public static int getNativeDeviceOrientation() {
        return HostDevice.get().rotationCode();
    }

    public static void onNativePuzzleChanged(int code) {
        HostDevice.get().puzzleChanged(code);
    }

    // --- entry points of the core ------------------------------------------------------

    public static native void nativeSetPuzzle(String puzzleId);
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
