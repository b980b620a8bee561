package com.quovelle.navora;

import com.quovelle.generic.GenPuzzleActivity;

/** The ship game's activity: pencil marks, keys and the secondary button beside the generic entry points. */
public class NavPuzzleActivity extends GenPuzzleActivity {
    /** The key codes of nativeKey. */
    public static final int KEY_LEFT = 1, KEY_RIGHT = 2, KEY_UP = 3, KEY_DOWN = 4, KEY_CYCLE = 5,
            KEY_WATER = 6, KEY_SHIP = 7, KEY_EMPTY = 8;

    public static native boolean nativeIsPencilMarks();
    public static native void nativePencilMarksToggle();
    /** One key press; true when the board used it. */
    public static native boolean nativeKey(int key, boolean shift);
    /** The secondary (right) button went down or up: touches begun while it is down lay water. */
    public static native void nativeSecondaryButton(boolean down);
}
