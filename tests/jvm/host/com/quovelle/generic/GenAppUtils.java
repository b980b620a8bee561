package com.quovelle.generic;

import android.graphics.Point;
import java.util.ArrayList;
import java.util.List;

// The application services of the test host: a phone of 320 x 480 pixels at density 1.
public final class GenAppUtils {
    private GenAppUtils() {}

    public static String familyName = "navora";
    public static final List<String> toasts = new ArrayList<>();
    public static final List<String> localizedKeys = new ArrayList<>();

    public static String getFamilyName() { return familyName; }
    public static boolean isDeviceTablet() { return false; }
    public static void toastMessage(String text) { toasts.add(text); }
    public static String getLocalizedString(String key) { localizedKeys.add(key); return key; }
    public static float getDeviceDensity() { return 1.0f; }
    public static Point getDeviceSize() { return new Point(320, 480); }

    public static native boolean isRuntimeArch64();
}
