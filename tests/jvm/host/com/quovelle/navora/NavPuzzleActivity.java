package com.quovelle.navora;

// The ship game's own native methods.
public final class NavPuzzleActivity {
    private NavPuzzleActivity() {}

    public static native boolean nativeIsPencilMarks();
    public static native void nativePencilMarksToggle();
}
