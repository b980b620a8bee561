package com.quovelle.desktop.session;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import com.quovelle.desktop.DesktopCore;

/**
 * "My puzzles": every puzzle the player can reach, by its title, with its size, level, difficulty
 * score, progress and play time, most recently played first. It finds the puzzle documents the
 * data directory keeps (imported, generated, opened) with the player's saves beside them, and adds
 * the bundled and catalogued documents not played yet; the core reads each. Reads files only.
 */
public final class PuzzleLibrary {
    /** One puzzle: `open` is what CoreSession.openPuzzle takes (an identity or a document). */
    public record Entry(String id, String title, int rows, int cols, int level, Integer score, boolean solved,
                        int openCells, long playSeconds, long lastPlayed, String open) {
        /** "score 46", or "no grade" when the core's solver cannot finish the puzzle from its given cells. */
        public String scoreText() {
            return score != null ? "score " + score : "no grade";
        }

        /** "solved ✓", "12 open" or "not started". */
        public String progress() {
            if (solved) return "solved ✓";
            return lastPlayed > 0 ? openCells + " open" : "not started";
        }
    }

    private PuzzleLibrary() {}

    public static List<Entry> list(Path dataDir, PuzzleCatalog catalog) {
        Map<String, Entry> byId = new LinkedHashMap<>();
        try (Stream<Path> files = Files.walk(dataDir, 6)) {
            for (Path caf : (Iterable<Path>) files.filter(p -> p.getFileName().toString().equals("caf.xml"))::iterator) {
                Entry entry = read(caf, caf.resolveSibling("save.xml"), null);
                if (entry != null) byId.put(entry.id(), entry);
            }
        } catch (IOException | java.io.UncheckedIOException e) {
            // A data directory not made yet lists the documents below only.
        }
        List<PuzzleCatalog.Bundled> documents = new ArrayList<>(catalog.bundled());
        documents.addAll(catalog.catalogued());
        for (PuzzleCatalog.Bundled document : documents) {
            Entry entry = read(document.document(), null, document.document().toString());
            if (entry != null && !byId.containsKey(entry.id())) byId.put(entry.id(), entry);
        }
        List<Entry> entries = new ArrayList<>(byId.values());
        entries.sort(Comparator.comparingLong(Entry::lastPlayed).reversed().thenComparing(Entry::title));
        return entries;
    }

    /**
     * A puzzle document and its save (null: none), as the core reads them (see
     * DesktopCore.nativePuzzleSummaryJson); null when the document is not a puzzle it can read.
     */
    static Entry read(Path caf, Path save, String open) {
        Map<String, Object> summary;
        try {
            summary = Json.object(DesktopCore.nativePuzzleSummaryJson(caf.toString(), save == null ? null : save.toString()));
        } catch (RuntimeException e) {
            return null;
        }
        if (summary == null || summary.containsKey("error") || !(summary.get("id") instanceof String id)) return null;
        Object title = summary.get("title");
        Integer score = summary.get("score") instanceof Double d ? (int) Math.round(d) : null;
        return new Entry(id, title instanceof String t && !t.isEmpty() ? t : id, number(summary, "rows"), number(summary, "cols"),
                         number(summary, "level"), score, Boolean.TRUE.equals(summary.get("solved")),
                         number(summary, "openCells"), (long) numberOf(summary.get("playSeconds")),
                         (long) numberOf(summary.get("lastPlayed")), open != null ? open : id);
    }

    private static int number(Map<String, Object> summary, String key) {
        return (int) numberOf(summary.get(key));
    }

    private static double numberOf(Object value) {
        return value instanceof Double d ? d : 0;
    }
}
