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
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * "My puzzles": every puzzle the player can reach, by its title, with its size, level, progress
 * and play time, most recently played first. It reads the puzzle documents the data directory
 * keeps (imported, generated, opened) with the player's saves beside them, and adds the bundled
 * and catalogued documents not played yet. Reads files only; any thread.
 */
public final class PuzzleLibrary {
    /** One puzzle: `open` is what CoreSession.openPuzzle takes (an identity or a document). */
    public record Entry(String id, String title, int rows, int cols, int level, boolean solved, int openCells,
                        long playSeconds, long lastPlayed, String open) {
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

    /** A puzzle document and its save (null: none); null when the document is not a puzzle. */
    static Entry read(Path caf, Path save, String open) {
        try {
            Document doc = parse(caf);
            Element header = first(doc.getDocumentElement(), "header");
            Element code = first(header, "code");
            Element dims = first(first(doc.getDocumentElement(), "data"), "dimensions");
            if (code == null || dims == null) return null;
            String serial = text(first(header, "serialNumber"));
            String id = code.getAttribute("family") + code.getAttribute("variant") + serial;
            String title = null;
            int level = 0;
            NodeList properties = header.getElementsByTagName("*");
            for (int i = 0; i < properties.getLength(); i++) {
                Element p = (Element) properties.item(i);
                if (p.getTagName().equals("text") && p.getAttribute("name").equals("name")) title = p.getTextContent().trim();
                if (p.getTagName().equals("numeric") && p.getAttribute("name").equals("difficulty")) {
                    level = parseInt(p.getAttribute("value"));
                }
            }
            int cols = parseInt(dims.getAttribute("width")), rows = parseInt(dims.getAttribute("height"));
            // The cells a player fills: every cell not given.
            String[] source = text(first(first(doc.getDocumentElement(), "data"), "source")).trim().split("\\s+");
            int open0 = 0;
            for (String v : source) open0 += v.startsWith("-") || v.isEmpty() ? 0 : 1;
            int openCells = open0;
            boolean solved = false;
            long seconds = 0, last = 0;
            if (save != null && Files.isRegularFile(save)) {
                Document s = parse(save);
                Element sh = first(s.getDocumentElement(), "header");
                Element time = first(sh, "time");
                Element flags = first(sh, "flags");
                seconds = time == null ? 0 : parseInt(time.getAttribute("total"));
                solved = flags != null && flags.getAttribute("solved").equals("true");
                last = Files.getLastModifiedTime(save).toMillis();
                Element played = first(first(s.getDocumentElement(), "data"), "source");
                if (played != null) {
                    openCells = 0;
                    for (String v : text(played).trim().split("\\s+")) openCells += v.equals("0") ? 1 : 0;
                }
                if (solved) openCells = 0;
            }
            if (title == null || title.isEmpty()) title = id;
            return new Entry(id, title, rows, cols, level, solved, openCells, seconds, last, open != null ? open : id);
        } catch (Exception e) {
            return null;
        }
    }

    private static Document parse(Path file) throws Exception {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setNamespaceAware(false);
        factory.setExpandEntityReferences(false);
        factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
        return factory.newDocumentBuilder().parse(file.toFile());
    }

    private static Element first(Element parent, String tag) {
        if (parent == null) return null;
        for (org.w3c.dom.Node n = parent.getFirstChild(); n != null; n = n.getNextSibling()) {
            if (n instanceof Element && ((Element) n).getTagName().equals(tag)) return (Element) n;
        }
        return null;
    }

    private static String text(Element e) {
        return e == null ? "" : e.getTextContent();
    }

    private static int parseInt(String s) {
        try {
            return Integer.parseInt(s.trim());
        } catch (NumberFormatException e) {
            return 0;
        }
    }
}
