package com.quovelle.desktop.device;

import java.util.List;

/**
 * The device the desktop host plays: its profile (size, density, tablet or not), how it is
 * turned, and where the core's calls to the host end up. The host classes the core calls
 * (GenAppUtils, GenPuzzleActivity) answer from here.
 */
public final class HostDevice {
    /** The game family's name: the core's log tag and the puzzle directories' component. */
    public static final String FAMILY_NAME = "navora";

    /** The display's rotation codes the core reads: upright, and turned a quarter. */
    public static final int ROTATION_UPRIGHT = 0;
    public static final int ROTATION_QUARTER_TURN = 1;

    /** A device the host can pretend to be. Sides are pixels as the device is held upright. */
    public record Profile(String name, int width, int height, float density, boolean tablet) {
        @Override
        public String toString() {
            return name + " " + width + " x " + height + " @" + (int) density + (tablet ? " tablet" : " phone");
        }

        /** The profile in a player's words, for the Device menu. */
        public String label() {
            String kind = tablet ? "Tablet" : "Phone";
            String held = width > height ? ", held sideways" : "";
            String sharp = density > 1 ? ", sharp screen" : "";
            return kind + held + sharp + " (" + width + " × " + height + ")";
        }
    }

    public static final List<Profile> PROFILES = List.of(
            new Profile("phone", 320, 480, 1f, false),
            new Profile("phone-hd", 640, 960, 2f, false),
            new Profile("tablet", 768, 1024, 1f, true),
            new Profile("tablet-landscape", 1024, 768, 1f, true));

    public static Profile profileNamed(String name) {
        for (Profile profile : PROFILES) {
            if (profile.name().equals(name)) return profile;
        }
        return null;
    }

    /** What the core's host calls report to. Called on the engine's thread. */
    public interface Listener {
        void puzzleChanged(int code);

        void toast(String text);

        void cursorTip();
    }

    private static final HostDevice INSTANCE = new HostDevice();

    public static HostDevice get() {
        return INSTANCE;
    }

    private volatile Profile profile = PROFILES.get(0);
    private volatile int surfaceWidth = PROFILES.get(0).width();
    private volatile int surfaceHeight = PROFILES.get(0).height();
    private volatile Listener listener;

    private HostDevice() {}

    public Profile profile() {
        return profile;
    }

    public void setProfile(Profile profile) {
        this.profile = profile;
    }

    public void setListener(Listener listener) {
        this.listener = listener;
    }

    /** The surface as it is now: the core's orientation answer follows its shape. */
    public void setSurfaceSize(int width, int height) {
        surfaceWidth = width;
        surfaceHeight = height;
    }

    /**
     * The display's rotation code: phones and tablets here are upright in portrait; the
     * landscape tablet profile is such a tablet turned a quarter.
     */
    public int rotationCode() {
        return surfaceWidth > surfaceHeight ? ROTATION_QUARTER_TURN : ROTATION_UPRIGHT;
    }

    public void puzzleChanged(int code) {
        Listener l = listener;
        if (l != null) l.puzzleChanged(code);
    }

    public void toast(String text) {
        Listener l = listener;
        if (l != null && text != null && !text.isEmpty()) l.toast(text);
    }

    public void cursorTip() {
        Listener l = listener;
        if (l != null) l.cursorTip();
    }
}
