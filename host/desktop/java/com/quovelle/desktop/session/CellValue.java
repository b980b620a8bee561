package com.quovelle.desktop.session;

/** The values of a cell in the core's state ("cells"), as the puzzle documents hold them. */
public final class CellValue {
    /** Nothing placed. */
    public static final int EMPTY = 0;
    /** Water placed by the player. */
    public static final int WATER = 1;
    /** A ship part placed by the player. */
    public static final int SHIP = 2;
    /** Water given from the start. */
    public static final int GIVEN_WATER = -1;
    /** A ship part given from the start. */
    public static final int GIVEN_SHIP = -2;

    private CellValue() {}
}
