package com.quovelle.desktop.session;

import com.quovelle.desktop.DesktopCore;
import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * The puzzles the chooser lists: every folder of the bundle directory that holds a "caf.xml"
 * (the puzzles shipped with the host), and the same of a catalogue directory when one is
 * given (as `navora-gen --batch N --dir DIR` writes it).
 */
public final class PuzzleCatalog {
    /** A puzzle the chooser lists: its folder's name and its document. */
    public record Bundled(String name, Path document) {}

    /** What importing a document gave: its identity and name, or why it failed. */
    public record Imported(String id, String name, String error) {}

    private final Path bundleDir;
    private volatile Path catalogDir;

    public PuzzleCatalog(Path bundleDir) {
        this(bundleDir, null);
    }

    public PuzzleCatalog(Path bundleDir, Path catalogDir) {
        this.bundleDir = bundleDir;
        this.catalogDir = catalogDir;
    }

    /**
     * The bundled puzzles and a catalogue: the directory given (then kept in the settings for
     * the next runs; "" forgets it), else the one kept.
     */
    public static PuzzleCatalog fromSettings(Path bundleDir, String catalogDir, HostSettings settings) {
        if (catalogDir != null) settings.setCatalog(catalogDir.isEmpty() ? "" : Paths.get(catalogDir).toAbsolutePath().toString());
        String kept = settings.getCatalog();
        return new PuzzleCatalog(bundleDir, kept.isEmpty() ? null : Paths.get(kept));
    }

    /** The catalogue directory, or null when none was given. */
    public Path catalogDir() {
        return catalogDir;
    }

    /** Lists another catalogue directory (null: none). */
    public void setCatalogDir(Path directory) {
        catalogDir = directory;
    }

    public List<Bundled> bundled() {
        return listed(bundleDir);
    }

    /** The catalogue's puzzles by folder name (empty without a catalogue). */
    public List<Bundled> catalogued() {
        return listed(catalogDir);
    }

    private static List<Bundled> listed(Path dir) {
        List<Bundled> found = new ArrayList<>();
        if (dir == null || !Files.isDirectory(dir)) return found;
        try (DirectoryStream<Path> folders = Files.newDirectoryStream(dir)) {
            for (Path folder : folders) {
                Path document = folder.resolve("caf.xml");
                if (Files.isRegularFile(document)) found.add(new Bundled(folder.getFileName().toString(), document));
            }
        } catch (IOException e) {
            System.err.println("navora-desktop: cannot list " + dir + ": " + e.getMessage());
        }
        found.sort((a, b) -> a.name().compareTo(b.name()));
        return found;
    }

    /** A bundled puzzle by folder name, else a catalogued one. */
    public Bundled bundledNamed(String name) {
        for (Bundled b : bundled()) {
            if (b.name().equals(name)) return b;
        }
        for (Bundled b : catalogued()) {
            if (b.name().equals(name)) return b;
        }
        return null;
    }

    /** Imports through the core (engine thread only). */
    public static Imported importDocument(Path document) {
        Map<String, Object> answer = Json.object(DesktopCore.nativeImportPuzzle(document.toAbsolutePath().toString()));
        Object error = answer.get("error");
        if (error != null) return new Imported(null, null, error.toString());
        return new Imported((String) answer.get("id"), (String) answer.get("name"), null);
    }
}
