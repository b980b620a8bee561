package com.quovelle.generic;

import android.graphics.Point;
import com.quovelle.desktop.device.HostDevice;

/** Device facts and small services the core asks of the host (on the engine's thread). */
public class GenAppUtils {
    public static String getFamilyName() {
        return HostDevice.FAMILY_NAME;
    }

    public static boolean isDeviceTablet() {
        return HostDevice.get().profile().tablet();
    }

    public static void toastMessage(String text) {
        HostDevice.get().toast(text);
    }

    /** No translations on the desktop: every key is its own English text. */
    public static String getLocalizedString(String key) {
        return key;
    }

    public static float getDeviceDensity() {
        return HostDevice.get().profile().density();
    }

    /** The screen's pixel sides as the device was started (the core asks once). */
    public static Point getDeviceSize() {
        HostDevice.Profile profile = HostDevice.get().profile();
        return new Point(profile.width(), profile.height());
    }

    public static native boolean isRuntimeArch64();
}
