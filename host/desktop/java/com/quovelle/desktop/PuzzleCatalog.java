package com.quovelle.desktop;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * The puzzles the chooser lists: every folder of the bundle directory that holds a "caf.xml"
 * (the puzzles shipped with the host), and the same of a catalogue directory when one is
 * given (as `navora-gen --batch N --dir DIR` writes it).
 */
final class PuzzleCatalog {
    static final class Bundled {
        final String name;
        final Path document;

        Bundled(String name, Path document) {
            this.name = name;
            this.document = document;
        }
    }

    /** What importing a document gave: its identity and name, or why it failed. */
    static final class Imported {
        final String id;
        final String name;
        final String error;

        Imported(String id, String name, String error) {
            this.id = id;
            this.name = name;
            this.error = error;
        }
    }

    private final Path bundleDir;
    private volatile Path catalogDir;

    PuzzleCatalog(Path bundleDir) {
        this(bundleDir, null);
    }

    PuzzleCatalog(Path bundleDir, Path catalogDir) {
        this.bundleDir = bundleDir;
        this.catalogDir = catalogDir;
    }

    /** The catalogue directory, or null when none was given. */
    Path catalogDir() {
        return catalogDir;
    }

    /** Lists another catalogue directory (null: none). */
    void setCatalogDir(Path directory) {
        catalogDir = directory;
    }

    List<Bundled> bundled() {
        return listed(bundleDir);
    }

    /** The catalogue's puzzles by folder name (empty without a catalogue). */
    List<Bundled> catalogued() {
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
        found.sort((a, b) -> a.name.compareTo(b.name));
        return found;
    }

    /** A bundled puzzle by folder name, else a catalogued one. */
    Bundled bundledNamed(String name) {
        for (Bundled b : bundled()) {
            if (b.name.equals(name)) return b;
        }
        for (Bundled b : catalogued()) {
            if (b.name.equals(name)) return b;
        }
        return null;
    }

    /** Imports through the core (engine thread only). */
    static Imported importDocument(Path document) {
        Map<String, Object> answer = Json.object(DesktopCore.nativeImportPuzzle(document.toAbsolutePath().toString()));
        Object error = answer.get("error");
        if (error != null) return new Imported(null, null, error.toString());
        return new Imported((String) answer.get("id"), (String) answer.get("name"), null);
    }
}
