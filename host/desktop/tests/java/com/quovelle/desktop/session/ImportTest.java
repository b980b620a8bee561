package com.quovelle.desktop.session;

import com.quovelle.desktop.DesktopCore;
import com.quovelle.desktop.device.HostDevice;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.Map;

/**
 * "Open…": a document anywhere is imported through the core, under the identity the core gives
 * it, as the very same bytes; the open game is left alone; what cannot be a puzzle, or whose
 * identity names no safe directory, is refused with a reason and writes nothing.
 */
public final class ImportTest {
    public static void main(String[] args) throws Exception {
        Path work = Paths.get(args[0]);
        Path puzzles = Paths.get(System.getProperty("navora.puzzles"));
        deleteTree(work);
        Path data = Files.createDirectories(work.resolve("data"));
        Path outside = Files.createDirectories(work.resolve("elsewhere"));
        System.loadLibrary("navora");

        CoreSession session = new CoreSession(data, Paths.get(System.getProperty("navora.assets")),
                new PuzzleCatalog(puzzles), new HostSettings(data), System.out);
        session.start(HostDevice.profileNamed("phone"), 320, 480, 1.8e9);
        check(session.openPuzzle("fleet-06x06") == null, "the bundled puzzle opens");
        session.frame();
        float[] p = session.cellPoint(1, 1);
        session.touchBegin(0, p[0], p[1]);
        session.frame();
        session.touchEnd(0, p[0], p[1]);
        session.frame();
        check(cell(session, 7) == CellValue.WATER, "a tap made water");

        // A document outside the bundle, with a name of its own.
        byte[] original = Files.readAllBytes(puzzles.resolve("fleet-08x08/caf.xml"));
        Path document = outside.resolve("my puzzle.xml");
        Files.write(document, original);
        PuzzleCatalog.Imported imported = PuzzleCatalog.importDocument(document);
        check(imported.error() == null, "imported: " + imported.error());
        Map<String, Object> answer = Json.object(DesktopCore.nativeImportPuzzle(document.toString()));
        Path copy = Paths.get((String) answer.get("directory")).resolve("caf.xml");
        check(copy.startsWith(data.toAbsolutePath()), "the copy lies in the data directory: " + copy);
        check(copy.getParent().getFileName().toString().equals(imported.id()), "its directory is its identity");
        check(Arrays.equals(Files.readAllBytes(copy), original), "the copy is the document, byte for byte");
        check(session.state().get("id").equals("NAV06000001") && cell(session, 7) == CellValue.WATER,
                "importing left the open puzzle and its move alone");
        check(session.openPuzzle(imported.id()) == null, "the imported puzzle opens by its identity");
        check(session.state().get("id").equals(imported.id()), "and is the open one");

        // Refusals, each with its reason and nothing written.
        String notXml = "this is not a puzzle";
        String unsafe = new String(original, StandardCharsets.UTF_8)
                .replaceFirst("<serialNumber>[^<]*</serialNumber>", "<serialNumber>/../../escape</serialNumber>");
        String[][] cases = {{"not-xml.xml", notXml, "not a puzzle document"},
                            {"unsafe.xml", unsafe, "names no directory"}};
        for (String[] c : cases) {
            Path bad = outside.resolve(c[0]);
            Files.write(bad, c[1].getBytes(StandardCharsets.UTF_8));
            PuzzleCatalog.Imported refused = PuzzleCatalog.importDocument(bad);
            check(refused.error() != null && refused.error().contains(c[2]), c[0] + " refused: " + refused.error());
            check(session.openPuzzle(bad.toString()) != null, c[0] + " does not open");
        }
        check(!Files.exists(work.resolve("escape")) && !Files.exists(data.resolve("escape")), "nothing escaped the data directory");

        // What is no file to read says what it is, and is never read (a FIFO would block).
        Path fifo = outside.resolve("fifo.xml");
        check(new ProcessBuilder("mkfifo", fifo.toString()).start().waitFor() == 0, "a FIFO is made");
        Path loop = outside.resolve("loop.xml");
        Files.createSymbolicLink(loop, loop);
        String[][] notFiles = {{fifo.toString(), "is not a regular file (a device, a FIFO or a socket)"},
                               {"/dev/zero", "is not a regular file (a device, a FIFO or a socket)"},
                               {outside.toString(), "is a directory, not a puzzle document"},
                               {loop.toString(), "is a link that leads to no file"}};
        for (String[] c : notFiles) {
            String why = session.openPuzzle(c[0]);
            check(why != null && why.startsWith(c[0] + " " + c[1]),
                    "Open… of " + c[0] + " says why: " + why);
        }
        check(session.state().get("id").equals(imported.id()), "the open puzzle stays open");

        // A puzzle another process has open is refused with that reason; the open one stays.
        Path small = data.resolve("navora/puzzles/NAV060000/NAV06000001");
        check(Files.isDirectory(small), "the bundled puzzle's directory is there");
        // The other process says when it holds the lock, and holds it until it is stopped.
        Process holder = new ProcessBuilder("flock", small.toString(), "sh", "-c", "echo locked; exec cat").start();
        java.io.BufferedReader said = new java.io.BufferedReader(
                new java.io.InputStreamReader(holder.getInputStream(), StandardCharsets.UTF_8));
        check("locked".equals(said.readLine()), "the other process holds the puzzle's directory");
        String refusal = session.openPuzzle("NAV06000001");
        holder.getOutputStream().close();
        holder.destroy();
        holder.waitFor();
        check(("cannot open NAV06000001: the puzzle directory " + small + " is open in another process").equals(refusal),
                "a puzzle open elsewhere is refused: " + refusal);
        check(session.state().get("id").equals(imported.id()), "the puzzle that was open comes back");

        // An identity that is no UTF-8 text cannot be named by this host: refused, and no
        // directory is left behind.
        byte[] odd = new String(original, StandardCharsets.ISO_8859_1)
                .replaceFirst("<serialNumber>[^<]*</serialNumber>", "<serialNumber>0\u00ff\u00c3(</serialNumber>")
                .getBytes(StandardCharsets.ISO_8859_1);
        Path oddDocument = outside.resolve("odd.xml");
        Files.write(oddDocument, odd);
        java.util.List<Path> before = listTree(data);
        PuzzleCatalog.Imported oddImport = PuzzleCatalog.importDocument(oddDocument);
        check(oddImport.error() != null && oddImport.error().contains("not UTF-8 text"),
                "an identity that is no UTF-8: " + oddImport.error());
        check(listTree(data).equals(before), "no directory was made for it");
        PuzzleCatalog.Imported missing = PuzzleCatalog.importDocument(outside.resolve("missing.xml"));
        check(missing.error() != null && missing.error().startsWith("cannot read"), "a missing file: " + missing.error());
        session.close();
        System.out.println("ImportTest: ok");
        System.exit(0);
    }

    private static int cell(CoreSession session, int index) {
        return ((Double) ((java.util.List<?>) session.state().get("cells")).get(index)).intValue();
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            System.err.println("ImportTest: FAILED: " + what);
            System.exit(1);
        }
    }

    private static java.util.List<Path> listTree(Path root) throws java.io.IOException {
        try (java.util.stream.Stream<Path> paths = Files.walk(root)) {
            return paths.sorted().collect(java.util.stream.Collectors.toList());
        }
    }

    private static void deleteTree(Path root) throws java.io.IOException {
        if (!Files.exists(root)) return;
        try (java.util.stream.Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(java.util.Comparator.reverseOrder())::iterator) Files.delete(p);
        }
    }
}
