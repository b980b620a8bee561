package com.quovelle.desktop.session;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.List;
import java.util.Properties;

/**
 * What the desktop host keeps between runs in its data directory: the player's settings (also
 * written into the core's user defaults), the current puzzle, the device profile and whether
 * it is turned, and the catalogue directory. Written atomically (a temporary file renamed over the old one).
 */
public final class HostSettings {
    public static final String LEFT_HANDED = "Settings-LeftHanded";
    public static final String AUTOFILL = "Settings-Autofill";
    public static final String COMPLETED_LINES = "Settings-CompletedLines";
    /** Conflicts and given cells marked by shape as well as colour: on unless the player turns it off. */
    public static final String CONFLICT_MARKS = "Settings-ConflictMarks";
    public static final List<String> PLAYER_SETTINGS = List.of(AUTOFILL, COMPLETED_LINES, LEFT_HANDED, CONFLICT_MARKS);

    private static final String PUZZLE = "puzzle";
    private static final String PROFILE = "profile";
    private static final String ROTATED = "rotated";
    private static final String CATALOG = "catalog";
    private static final String WINDOW = "window";

    private final Path file;
    private final Properties values = new Properties();

    public HostSettings(Path dataDir) {
        file = dataDir.resolve("desktop-host.properties");
        if (Files.isRegularFile(file)) {
            try (InputStream in = Files.newInputStream(file)) {
                values.load(in);
            } catch (IOException | IllegalArgumentException e) {
                System.err.println("navora-desktop: " + file + " unreadable, starting with defaults (" + e.getMessage() + ")");
                values.clear();
            }
        }
    }

    /** The script and setting names of the player settings. */
    public static String keyForName(String name) {
        switch (name) {
            case "autofill": case "auto-fill": return AUTOFILL;
            case "completed-lines": return COMPLETED_LINES;
            case "left-handed": return LEFT_HANDED;
            case "conflict-marks": return CONFLICT_MARKS;
            default: return null;
        }
    }

    public boolean getBool(String key) {
        return Boolean.parseBoolean(values.getProperty(key, key.equals(CONFLICT_MARKS) ? "true" : "false"));
    }

    public void setBool(String key, boolean value) {
        values.setProperty(key, Boolean.toString(value));
        save();
    }

    public String getPuzzle() {
        return values.getProperty(PUZZLE, "");
    }

    public void setPuzzle(String id) {
        values.setProperty(PUZZLE, id);
        save();
    }

    public String getProfile() {
        return values.getProperty(PROFILE, "");
    }

    public boolean getRotated() {
        return getBool(ROTATED);
    }

    public void setDevice(String profile, boolean rotated) {
        values.setProperty(PROFILE, profile);
        values.setProperty(ROTATED, Boolean.toString(rotated));
        save();
    }

    /** The board's size in the window the player left (width, height), or null for none kept. */
    public int[] getWindowSize() {
        String[] parts = values.getProperty(WINDOW, "").split("x");
        if (parts.length != 2) return null;
        try {
            int w = Integer.parseInt(parts[0].trim()), h = Integer.parseInt(parts[1].trim());
            return w >= 200 && h >= 200 && w <= 10000 && h <= 10000 ? new int[] {w, h} : null;
        } catch (NumberFormatException e) {
            return null;
        }
    }

    public void setWindowSize(int width, int height) {
        values.setProperty(WINDOW, width + "x" + height);
        save();
    }

    /** The catalogue directory the chooser lists beside the bundled puzzles ("" for none). */
    public String getCatalog() {
        return values.getProperty(CATALOG, "");
    }

    public void setCatalog(String directory) {
        values.setProperty(CATALOG, directory);
        save();
    }

    private void save() {
        try {
            Files.createDirectories(file.getParent());
            Path temporary = file.resolveSibling(file.getFileName() + ".tmp");
            try (OutputStream out = Files.newOutputStream(temporary)) {
                values.store(out, "navora desktop host");
            }
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            System.err.println("navora-desktop: cannot write " + file + ": " + e.getMessage());
        }
    }
}
