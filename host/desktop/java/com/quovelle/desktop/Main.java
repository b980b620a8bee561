package com.quovelle.desktop;

import com.quovelle.desktop.device.HostDevice;
import com.quovelle.desktop.script.Script;
import com.quovelle.desktop.script.ScriptRunner;
import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import com.quovelle.desktop.session.PuzzleCatalog;
import com.quovelle.desktop.window.DesktopWindow;
import java.awt.GraphicsEnvironment;
import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/** The desktop host: a window to play in, or a headless script run, or the demo. */
public final class Main {
    static final String USAGE = String.join("\n",
            "usage: navora-desktop [OPTIONS]",
            "  (no mode)          open the window (the demo when there is no display)",
            "  --script FILE      run a script headless; \"-\" reads standard input",
            "  --demo             play the bundled 10 x 10 puzzle to the solved state, headless",
            "  --measure-fps S    window: draw unpaced for S seconds, print the frame rate, close",
            "  --data-dir DIR     the writable directory (default ~/.local/share/navora-desktop;",
            "                     the demo uses a fresh one unless given)",
            "  --out DIR          where screenshots of scripts go (default: the current directory;",
            "                     the demo's: navora-demo)",
            "  --device NAME      device profile: phone, phone-hd, tablet, tablet-landscape",
            "  --assets DIR       the core's images and fonts   --puzzles DIR   the bundled puzzles",
            "  --catalog DIR      a catalogue directory (navora-gen --batch N --dir DIR) the chooser",
            "                     lists beside the bundled puzzles; kept for the next runs (\"\" for none)",
            "");

    private static final class Options {
        String script;
        boolean demo;
        Double measureSeconds;
        Path dataDir;
        Path outDir;
        String device;
        Path assets = pathProperty("navora.assets", "assets");
        Path puzzles = pathProperty("navora.puzzles", "puzzles");
        String catalog;
    }

    private Main() {}

    public static void main(String[] args) {
        Options options;
        try {
            options = parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println("navora-desktop: " + e.getMessage());
            System.err.print(USAGE);
            System.exit(2);
            return;
        }
        System.loadLibrary("navora");
        int status;
        try {
            if (options.script != null || options.demo) {
                status = runHeadless(options);
            } else if (GraphicsEnvironment.isHeadless()) {
                System.out.println("navora-desktop: no display, so the demo runs instead of the window");
                options.demo = true;
                status = runHeadless(options);
            } else {
                try {
                    runWindow(options);
                    return;  // the window ends the process when it closes
                } catch (java.awt.AWTError | java.awt.HeadlessException e) {
                    System.out.println("navora-desktop: the display cannot be used (" + e.getMessage() + "), so the demo runs instead");
                    options.demo = true;
                    status = runHeadless(options);
                }
            }
        } catch (Script.ScriptError e) {
            System.err.println("navora-desktop: " + e.getMessage());
            status = 1;
        } catch (IOException e) {
            System.err.println("navora-desktop: " + e.getMessage());
            status = 1;
        }
        System.exit(status);
    }

    private static Options parse(String[] args) {
        Options o = new Options();
        for (int i = 0; i < args.length; i++) {
            String arg = args[i];
            switch (arg) {
                case "--demo": o.demo = true; break;
                case "--script": o.script = value(args, ++i, arg); break;
                case "--measure-fps": {
                    String seconds = value(args, ++i, arg);
                    if (!Script.isNumber(seconds) || Double.parseDouble(seconds) <= 0) throw new IllegalArgumentException(arg + " takes seconds");
                    o.measureSeconds = Double.parseDouble(seconds);
                    break;
                }
                case "--data-dir": o.dataDir = Paths.get(value(args, ++i, arg)); break;
                case "--out": o.outDir = Paths.get(value(args, ++i, arg)); break;
                case "--device": o.device = value(args, ++i, arg); break;
                case "--assets": o.assets = Paths.get(value(args, ++i, arg)); break;
                case "--puzzles": o.puzzles = Paths.get(value(args, ++i, arg)); break;
                case "--catalog": o.catalog = value(args, ++i, arg); break;
                case "--help": case "-h":
                    System.out.print(USAGE);
                    System.exit(0);
                    break;
                default: throw new IllegalArgumentException("unknown argument " + arg);
            }
        }
        if (o.device != null && HostDevice.profileNamed(o.device) == null) throw new IllegalArgumentException("no device profile " + o.device);
        if (o.demo && o.script != null) throw new IllegalArgumentException("--demo or --script, not both");
        return o;
    }

    private static String value(String[] args, int index, String option) {
        if (index >= args.length) throw new IllegalArgumentException(option + " needs a value");
        return args[index];
    }

    private static Path pathProperty(String name, String fallback) {
        return Paths.get(System.getProperty(name, fallback));
    }

    static Path defaultDataDir() {
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && !xdg.isEmpty()) return Paths.get(xdg, "navora-desktop");
        return Paths.get(System.getProperty("user.home"), ".local", "share", "navora-desktop");
    }

    // --- headless ------------------------------------------------------------------------

    private static int runHeadless(Options o) throws IOException {
        Path temporaryDataDir = null;
        List<String> text;
        String source;
        if (o.demo) {
            source = "demo";
            text = readLines(Main.class.getResourceAsStream("demo.nav"));
            if (o.outDir == null) o.outDir = Paths.get("navora-demo");
            // The demo starts from a puzzle never played: a data directory of its own.
            if (o.dataDir == null) {
                o.dataDir = Files.createTempDirectory("navora-demo-data-");
                temporaryDataDir = o.dataDir;
            }
        } else if (o.script.equals("-")) {
            source = "stdin";
            text = readLines(System.in);
        } else {
            source = o.script;
            try {
                text = Files.readAllLines(Paths.get(o.script), StandardCharsets.UTF_8);
            } catch (IOException e) {
                throw new IOException("cannot read the script " + o.script + " (" + e + ")", e);
            }
        }
        Script script = Script.parse(source, text);
        Path dataDir = o.dataDir != null ? o.dataDir : defaultDataDir();
        Path outDir = o.outDir != null ? o.outDir : Paths.get(".");
        Files.createDirectories(dataDir);
        Files.createDirectories(outDir);
        HostSettings settings = new HostSettings(dataDir);
        HostDevice.Profile profile = HostDevice.profileNamed(o.device != null ? o.device : "phone");
        PuzzleCatalog catalog = PuzzleCatalog.fromSettings(o.puzzles, o.catalog, settings);
        CoreSession session = new CoreSession(dataDir, o.assets, catalog, settings, System.out);
        ScriptRunner runner = new ScriptRunner(session, profile, outDir, System.out);
        if (o.demo) System.out.println("demo: screenshots go to " + outDir.toAbsolutePath());
        try {
            runner.run(script);
        } finally {
            runner.finish();
        }
        if (o.demo) System.out.println("demo: done; the screenshots are in " + outDir.toAbsolutePath());
        if (temporaryDataDir != null) deleteTree(temporaryDataDir);
        return 0;
    }

    private static void deleteTree(Path root) throws IOException {
        try (java.util.stream.Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(java.util.Comparator.reverseOrder())::iterator) Files.deleteIfExists(p);
        }
    }

    private static List<String> readLines(InputStream in) throws IOException {
        if (in == null) throw new IOException("the demo script is missing from the host's classes");
        List<String> lines = new ArrayList<>();
        try (BufferedReader reader = new BufferedReader(new InputStreamReader(in, StandardCharsets.UTF_8))) {
            for (String line; (line = reader.readLine()) != null; ) lines.add(line);
        }
        return lines;
    }

    // --- window --------------------------------------------------------------------------

    private static void runWindow(Options o) throws IOException {
        Path dataDir = o.dataDir != null ? o.dataDir : defaultDataDir();
        boolean measuring = o.measureSeconds != null;
        DesktopWindow window = DesktopWindow.open(dataDir, o.assets, o.puzzles, o.catalog, o.device, measuring,
                () -> System.exit(0));
        if (measuring) window.measureFrameRate(o.measureSeconds);
    }
}
