package com.quovelle.navora;

import com.quovelle.generic.GenPuzzleActivity;

/** The ship game's activity: the pencil-mark entry points beside the generic ones. */
public class NavPuzzleActivity extends GenPuzzleActivity {
    public static native boolean nativeIsPencilMarks();
    public static native void nativePencilMarksToggle();
}
