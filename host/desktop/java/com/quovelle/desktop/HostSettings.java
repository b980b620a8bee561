package com.quovelle.desktop;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * What the desktop host keeps between runs in its data directory: the player's settings (also
 * written into the core's user defaults), the current puzzle, the device profile and whether
 * it is turned, and the catalogue directory. Written atomically (a temporary file renamed over the old one).
 */
final class HostSettings {
    static final String LEFT_HANDED = "Settings-LeftHanded";
    static final String AUTOFILL = "Settings-Autofill";
    static final String COMPLETED_LINES = "Settings-CompletedLines";
    static final String[] PLAYER_SETTINGS = {AUTOFILL, COMPLETED_LINES, LEFT_HANDED};

    private static final String PUZZLE = "puzzle";
    private static final String PROFILE = "profile";
    private static final String ROTATED = "rotated";
    private static final String CATALOG = "catalog";

    private final Path file;
    private final Properties values = new Properties();

    HostSettings(Path dataDir) {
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
    static String keyForName(String name) {
        switch (name) {
            case "autofill": case "auto-fill": return AUTOFILL;
            case "completed-lines": return COMPLETED_LINES;
            case "left-handed": return LEFT_HANDED;
            default: return null;
        }
    }

    boolean getBool(String key) {
        return Boolean.parseBoolean(values.getProperty(key, "false"));
    }

    void setBool(String key, boolean value) {
        values.setProperty(key, Boolean.toString(value));
        save();
    }

    String getPuzzle() {
        return values.getProperty(PUZZLE, "");
    }

    void setPuzzle(String id) {
        values.setProperty(PUZZLE, id);
        save();
    }

    String getProfile() {
        return values.getProperty(PROFILE, "");
    }

    boolean getRotated() {
        return getBool(ROTATED);
    }

    void setDevice(String profile, boolean rotated) {
        values.setProperty(PROFILE, profile);
        values.setProperty(ROTATED, Boolean.toString(rotated));
        save();
    }

    /** The catalogue directory the chooser lists beside the bundled puzzles ("" for none). */
    String getCatalog() {
        return values.getProperty(CATALOG, "");
    }

    void setCatalog(String directory) {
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
