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
 * it is turned, the window size the player chose, the catalogue directory, and what "New
 * puzzle…" was asked last. Written atomically (a temporary file renamed over the old one).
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
    private static final String NEW_ROWS = "new-puzzle.rows";
    private static final String NEW_COLS = "new-puzzle.cols";
    private static final String NEW_LEVEL = "new-puzzle.level";
    /** The typed ship lengths ("4,3,3,2"), or "default" for the size's own fleet. */
    private static final String NEW_FLEET = "new-puzzle.fleet";

    /** What "New puzzle…" was asked last: a null fleet is the size's default. */
    public record NewPuzzleChoice(int rows, int cols, int level, int[] fleet) {}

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

    /** No window size chosen: the next run sizes the window for its board. */
    public void forgetWindowSize() {
        if (values.remove(WINDOW) != null) save();
    }

    /**
     * The size, level and fleet of the last "New puzzle…", each within what the dialog offers
     * (rows and columns `minSide` to `maxSide`, levels 1 to `maxLevel`); null when none is kept
     * or a value cannot be read, so the dialog starts from its defaults.
     */
    public NewPuzzleChoice getNewPuzzle(int minSide, int maxSide, int maxLevel) {
        Integer rows = intWithin(NEW_ROWS, minSide, maxSide);
        Integer cols = intWithin(NEW_COLS, minSide, maxSide);
        Integer level = intWithin(NEW_LEVEL, 1, maxLevel);
        String fleetText = values.getProperty(NEW_FLEET, "").trim();
        if (rows == null || cols == null || level == null || fleetText.isEmpty()) return null;
        int[] fleet = null;
        if (!fleetText.equals("default")) {
            fleet = CoreSession.shipLengths(fleetText);
            if (fleet == null) return null;
        }
        return new NewPuzzleChoice(rows, cols, level, fleet);
    }

    public void setNewPuzzle(NewPuzzleChoice choice) {
        values.setProperty(NEW_ROWS, Integer.toString(choice.rows()));
        values.setProperty(NEW_COLS, Integer.toString(choice.cols()));
        values.setProperty(NEW_LEVEL, Integer.toString(choice.level()));
        StringBuilder fleet = new StringBuilder();
        if (choice.fleet() == null) {
            fleet.append("default");
        } else {
            for (int length : choice.fleet()) fleet.append(fleet.length() == 0 ? "" : ",").append(length);
        }
        values.setProperty(NEW_FLEET, fleet.toString());
        save();
    }

    private Integer intWithin(String key, int min, int max) {
        try {
            int value = Integer.parseInt(values.getProperty(key, "").trim());
            return value >= min && value <= max ? value : null;
        } catch (NumberFormatException e) {
            return null;
        }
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
