package com.quovelle.desktop.session;

import com.quovelle.desktop.DesktopCore;
import com.quovelle.desktop.device.HostDevice;
import com.quovelle.engine.EngineRenderer;
import com.quovelle.generic.GenPuzzleActivity;
import com.quovelle.navora.NavPuzzleActivity;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.Map;

/**
 * The host's side of the game, as a phone app has it: it starts the core on a surface, names
 * the current puzzle, passes on actions and settings, runs the lifecycle and hears the change
 * codes. Every method belongs on the engine thread, the one thread that makes native calls
 * into the engine; the static generator methods (makePuzzle, defaultFleet, shipLengths) run the
 * pure generator only and may be called from any thread.
 */
public final class CoreSession implements HostDevice.Listener {
    /** The frame interval of the core: 40 frames per second. */
    public static final double FRAME_SECONDS = 0.025;

    /** What the window (or a script) wants to know as it happens. Called on the engine thread. */
    public interface Observer {
        default void changeCode(int code) {}

        default void toast(String text) {}

        default void cursorTip() {}
    }

    private final Path dataDir;
    private final Path assetsDir;
    private final PuzzleCatalog catalog;
    private final HostSettings settings;
    private final PrintStream log;
    private Observer observer = new Observer() {};
    private final Thread owner = Thread.currentThread();

    private boolean started;
    private boolean manualClock;
    private boolean paused;
    private boolean surfaceAlive;
    private int width;
    private int height;
    private String puzzleId = "";

    /** Show solution solved the open board: no congratulations for it. */
    private boolean solutionShown;

    public CoreSession(Path dataDir, Path assetsDir, PuzzleCatalog catalog, HostSettings settings, PrintStream log) {
        this.dataDir = dataDir;
        this.assetsDir = assetsDir;
        this.catalog = catalog;
        this.settings = settings;
        this.log = log;
    }

    public void setObserver(Observer observer) {
        this.observer = observer == null ? new Observer() {} : observer;
    }

    /** Every puzzle the player can reach ("My puzzles"), the open one's save written first. */
    public java.util.List<PuzzleLibrary.Entry> myPuzzles() {
        if (started && !paused) {
            // The open puzzle's progress and time go to its save as on a pause.
            pause();
            resume();
        }
        return PuzzleLibrary.list(dataDir, catalog);
    }

    public HostSettings settings() {
        return settings;
    }

    public PuzzleCatalog catalog() {
        return catalog;
    }

    public boolean isStarted() {
        return started;
    }

    private String saveError = "";

    public boolean isPaused() {
        return paused;
    }

    public boolean isSurfaceAlive() {
        return surfaceAlive;
    }

    public int width() {
        return width;
    }

    public int height() {
        return height;
    }

    public String puzzleId() {
        return puzzleId;
    }

    // --- start and surface -------------------------------------------------------------

    /**
     * Starts the core on a surface of width x height: paths, the player's settings, the puzzle
     * of the last run, and the renderer's first init. With a manual clock the engine's time
     * moves only with {@link #frame()}.
     */
    public void start(HostDevice.Profile profile, int width, int height, Double manualClockStart) {
        checkThread();
        if (started) throw new IllegalStateException("the core is started already");
        HostDevice device = HostDevice.get();
        device.setProfile(profile);
        device.setListener(this);
        if (manualClockStart != null) {
            EngineRenderer.nativeUseManualClock(manualClockStart);
            manualClock = true;
        }
        String writable = dataDir.toAbsolutePath().toString();
        EngineRenderer.nativeSetPaths(writable.endsWith("/") ? writable : writable + "/",
                assetsDir.toAbsolutePath().toString());
        for (String key : HostSettings.PLAYER_SETTINGS) EngineRenderer.nativeSetBoolForKey(key, settings.getBool(key));
        puzzleId = settings.getPuzzle();
        GenPuzzleActivity.nativeSetPuzzle(puzzleId);
        this.width = width;
        this.height = height;
        device.setSurfaceSize(width, height);
        started = true;
        EngineRenderer.nativeInit(width, height);
        surfaceAlive = true;
    }

    /** The window or the script changed the surface's size (or turned the device). */
    public void resize(int newWidth, int newHeight) {
        checkStarted();
        if (newWidth <= 0 || newHeight <= 0) return;
        width = newWidth;
        height = newHeight;
        HostDevice.get().setSurfaceSize(width, height);
        if (surfaceAlive) EngineRenderer.nativeOnSurfaceChanged(width, height);
    }

    public void rotate() {
        resize(height, width);
    }

    /**
     * One frame at 40 frames per second; on a manual clock the time is moved first. Like a
     * phone's renderer, nothing is drawn while the application is in the background or has
     * no surface (the time still passes).
     */
    public void frame() {
        checkStarted();
        if (manualClock) EngineRenderer.nativeAdvanceClock(FRAME_SECONDS);
        if (!surfaceAlive || paused) return;
        EngineRenderer.nativeRender();
    }

    public boolean readFrame(int[] argb) {
        return surfaceAlive && EngineRenderer.nativeReadFrame(argb);
    }

    public boolean saveFrame(Path png) {
        checkStarted();
        try {
            if (png.toAbsolutePath().getParent() != null) Files.createDirectories(png.toAbsolutePath().getParent());
        } catch (java.io.IOException e) {
            return false;
        }
        return surfaceAlive && EngineRenderer.nativeSaveFrame(png.toAbsolutePath().toString());
    }

    public void loseSurface() {
        checkStarted();
        if (!surfaceAlive) return;
        EngineRenderer.nativeOnSurfaceDestroyed();
        surfaceAlive = false;
    }

    public void restoreSurface() {
        checkStarted();
        if (surfaceAlive) return;
        EngineRenderer.nativeInit(width, height);
        surfaceAlive = true;
    }

    // --- lifecycle ---------------------------------------------------------------------

    /** To the background: the clock stops and the documents are written. */
    public void pause() {
        checkStarted();
        if (paused) return;
        EngineRenderer.nativeOnPause();
        paused = true;
        Object error = state().get("saveError");
        saveError = error == null ? "" : error.toString();
    }

    /** Why the last pause could not write the save and its history; empty when it wrote them. */
    public String saveError() {
        return saveError;
    }

    public void resume() {
        checkStarted();
        if (!paused) return;
        EngineRenderer.nativeOnResume();
        paused = false;
    }

    /** Closing: the documents are written first, then the surface goes. */
    public void close() {
        if (!started) return;
        checkThread();
        pause();
        loseSurface();
    }

    // --- puzzles -----------------------------------------------------------------------

    /**
     * Opens a puzzle by bundled name, by the path of a document (both imported into the data
     * directory first), or by identity. Null when it opened, else why not.
     */
    public String openPuzzle(String named) {
        checkStarted();
        String id = named;
        PuzzleCatalog.Bundled bundled = catalog.bundledNamed(named);
        Path path = bundled != null ? bundled.document() : asDocumentPath(named);
        String notADocument = bundled != null || path != null ? null : whyNoDocument(named);
        if (notADocument != null) return notADocument;
        if (path != null) {
            PuzzleCatalog.Imported imported = PuzzleCatalog.importDocument(path);
            if (imported.error() != null) return imported.error();
            id = imported.id();
        }
        if (id.equals(puzzleId) && id.equals(stateText("id"))) return null;
        String previous = puzzleId;
        switchPuzzle(id);
        if (id.equals(stateText("id"))) {
            settings.setPuzzle(id);
            return null;
        }
        // Refused, or nothing by that name: the puzzle that was open comes back.
        String refused = stateText("openRefusal");
        if (!previous.isEmpty()) switchPuzzle(previous);
        if (!refused.isEmpty()) return "cannot open " + id + ": " + refused;
        return "no puzzle " + id + " in " + dataDir + " (import it first)";
    }

    /**
     * As a phone does when the player picks another puzzle: the open one is written on the way
     * to the background, and the surface comes again with the new current puzzle.
     */
    private void switchPuzzle(String id) {
        solutionShown = false;
        boolean wasPaused = paused;
        pause();
        GenPuzzleActivity.nativeSetPuzzle(id);
        puzzleId = id;
        if (surfaceAlive) {
            EngineRenderer.nativeInit(width, height);
        } else {
            restoreSurface();
        }
        if (!wasPaused) resume();
    }

    /**
     * Why something at the path `named` is no document to open (a directory, a FIFO, a device,
     * a link that leads nowhere); null when nothing is there, and `named` is taken as an
     * identity.
     */
    private static String whyNoDocument(String named) {
        try {
            Path path = Paths.get(named);
            if (!Files.exists(path, java.nio.file.LinkOption.NOFOLLOW_LINKS)) return null;
            if (Files.isDirectory(path)) return named + " is a directory, not a puzzle document";
            if (Files.isSymbolicLink(path) && !Files.exists(path)) {
                return named + " is a link that leads to no file (a loop, or its target is gone)";
            }
            return named + " is not a regular file (a device, a FIFO or a socket), not a puzzle document";
        } catch (java.nio.file.InvalidPathException e) {
            return null;
        }
    }

    private static Path asDocumentPath(String named) {
        try {
            Path path = Paths.get(named);
            return Files.isRegularFile(path) ? path : null;
        } catch (java.nio.file.InvalidPathException e) {
            return null;
        }
    }

    // --- actions and questions ---------------------------------------------------------

    public void undo() {
        checkStarted();
        GenPuzzleActivity.nativeUndo();
    }

    public void redo() {
        checkStarted();
        GenPuzzleActivity.nativeRedo();
    }

    public void restart() {
        checkStarted();
        solutionShown = false;
        GenPuzzleActivity.nativeRestart();
    }

    public void showSolution() {
        checkStarted();
        solutionShown = true;
        GenPuzzleActivity.nativeSolve();
    }

    /** Whether the board was solved by Show solution (since it was last opened or restarted). */
    public boolean wasSolutionShown() {
        return solutionShown;
    }

    /** Shows the errors on the board; answers how many there are (-1 without a puzzle). */
    public int check() {
        checkStarted();
        GenPuzzleActivity.nativeShowErrors();
        return GenPuzzleActivity.nativeGetErrorsCount();
    }

    public void fixErrors() {
        checkStarted();
        GenPuzzleActivity.nativeFixErrors();
    }

    public void togglePencilMarks() {
        checkStarted();
        NavPuzzleActivity.nativePencilMarksToggle();
    }

    public boolean isPencilMarks() {
        checkStarted();
        return NavPuzzleActivity.nativeIsPencilMarks();
    }

    public boolean hasUndo() {
        return started && GenPuzzleActivity.nativeHasUndo();
    }

    public boolean hasRedo() {
        return started && GenPuzzleActivity.nativeHasRedo();
    }

    public boolean isSolved() {
        return started && GenPuzzleActivity.nativeIsSolved();
    }

    public boolean isCleared() {
        return started && GenPuzzleActivity.nativeIsCleared();
    }

    public int errorsCount() {
        return started ? GenPuzzleActivity.nativeGetErrorsCount() : -1;
    }

    public long playTime() {
        return started ? GenPuzzleActivity.nativeGetPlayTime() : 0;
    }

    public boolean isAutoFillOn() {
        return started && GenPuzzleActivity.nativeGetIsAutoFillOn();
    }

    /** Writes a player setting into the core's user defaults, tells the core, and keeps it. */
    public void setSetting(String key, boolean value) {
        checkStarted();
        settings.setBool(key, value);
        EngineRenderer.nativeSetBoolForKey(key, value);
        GenPuzzleActivity.nativeSettingsChanged();
    }

    /** The open puzzle's state as JSON: see DesktopCore.nativeStateJson. */
    public String stateJson() {
        checkStarted();
        return DesktopCore.nativeStateJson();
    }

    public Map<String, Object> state() {
        return Json.object(stateJson());
    }

    private String stateText(String key) {
        Object value = state().get(key);
        return value == null ? "" : value.toString();
    }

    /** The centre of a cell in view pixels, or null when the board does not show it. */
    public float[] cellPoint(int row, int col) {
        checkStarted();
        return DesktopCore.nativeCellViewPoint(row, col);
    }

    /** The middle of a ship of `length` in the ships panel, in view pixels, or null. */
    public float[] panelShipPoint(int length) {
        checkStarted();
        return DesktopCore.nativePanelShipViewPoint(length);
    }

    /**
     * The core's explained hint for the board as it is now (a wrong cell first), as JSON (see
     * DesktopCore.nativeHintJson).
     */
    public String hintJson() {
        checkStarted();
        return DesktopCore.nativeHintJson();
    }

    /** What "New puzzle…" made: the imported puzzle, or why the generator made none. */
    public record Generated(String id, String name, int grade, long seed, String error) {}

    /**
     * Makes a puzzle of rows x cols with the ship lengths of `fleet` (null: the size's default)
     * at `level` from `seed` with the core's generator, imports it under its identity and opens
     * it, all on the engine thread. The error is the generator's own message when it refuses.
     */
    public Generated newPuzzle(int rows, int cols, int[] fleet, int level, long seed) {
        checkStarted();
        return opened(Json.object(DesktopCore.nativeGeneratePuzzle(rows, cols, fleet, level, seed)), seed);
    }

    /** What the generator made on a thread of the window's own: the cells, or why none. */
    public record Made(int rows, int cols, int grade, long seed, int[] fleet, int[] source, String error) {}

    /**
     * Runs the core's generator only (nothing written, nothing opened), on any thread: the
     * window calls it on its generator thread so the engine thread goes on drawing.
     */
    public static Made makePuzzle(int rows, int cols, int[] fleet, int level, long seed) {
        Map<String, Object> answer = Json.object(DesktopCore.nativeMakePuzzle(rows, cols, fleet, level, seed));
        Object error = answer.get("error");
        if (error != null) return new Made(rows, cols, 0, seed, fleet, null, error.toString());
        return new Made(rows, cols, ((Double) answer.get("grade")).intValue(), seed, ints(answer.get("fleet")),
                ints(answer.get("source")), null);
    }

    /** The ship lengths of the generator's default fleet for rows x cols; any thread. */
    public static int[] defaultFleet(int rows, int cols) {
        return DesktopCore.nativeDefaultFleet(rows, cols);
    }

    /** Writes what {@link #makePuzzle} made into the data directory under its identity and opens it. */
    public Generated keepMadePuzzle(Made made) {
        checkStarted();
        if (made.error() != null) return new Generated(null, null, 0, made.seed(), made.error());
        return opened(Json.object(DesktopCore.nativeKeepMadePuzzle(made.rows(), made.cols(), made.grade(), made.seed(),
                made.fleet(), made.source())), made.seed());
    }

    private Generated opened(Map<String, Object> answer, long seed) {
        Object error = answer.get("error");
        if (error != null) return new Generated(null, null, 0, seed, error.toString());
        String id = (String) answer.get("id");
        String problem = openPuzzle(id);
        if (problem != null) return new Generated(id, null, 0, seed, problem);
        return new Generated(id, (String) answer.get("name"), ((Double) answer.get("grade")).intValue(), seed, null);
    }

    /**
     * Ship lengths as a player types them: whole numbers separated by commas or spaces
     * ("4, 3, 3, 2"). Null when the text holds anything else or no number at all; whether
     * they fit the board is the generator's to say.
     */
    public static int[] shipLengths(String text) {
        String trimmed = text.trim();
        if (trimmed.isEmpty()) return null;
        String[] words = trimmed.split("\\s*[,\\s]\\s*");
        int[] lengths = new int[words.length];
        for (int i = 0; i < words.length; i++) {
            if (!words[i].matches("[0-9]{1,4}")) return null;
            lengths[i] = Integer.parseInt(words[i]);
        }
        return lengths;
    }

    private static int[] ints(Object list) {
        List<?> values = (List<?>) list;
        int[] out = new int[values.size()];
        for (int i = 0; i < out.length; i++) out[i] = ((Double) values.get(i)).intValue();
        return out;
    }

    public int drawCallsLastFrame() {
        return DesktopCore.nativeDrawCallsLastFrame();
    }

    // --- touches -----------------------------------------------------------------------

    /** One key press (NavPuzzleActivity's key codes); true when the board used it. */
    public boolean key(int code, boolean shift) {
        if (!started || !surfaceAlive) return false;
        return NavPuzzleActivity.nativeKey(code, shift);
    }

    /** The secondary (right) button down or up: the touches begun while it is down lay water. */
    public void secondaryButton(boolean down) {
        if (!started) return;
        NavPuzzleActivity.nativeSecondaryButton(down);
    }

    public void touchBegin(int id, float x, float y) {
        checkStarted();
        EngineRenderer.nativeTouchesBegin(id, x, y);
    }

    public void touchMove(int[] ids, float[] xs, float[] ys) {
        checkStarted();
        EngineRenderer.nativeTouchesMove(ids, xs, ys);
    }

    public void touchEnd(int id, float x, float y) {
        checkStarted();
        EngineRenderer.nativeTouchesEnd(id, x, y);
    }

    public void touchCancel(int[] ids, float[] xs, float[] ys) {
        checkStarted();
        EngineRenderer.nativeTouchesCancel(ids, xs, ys);
    }

    // --- what the core tells the host --------------------------------------------------

    @Override
    public void puzzleChanged(int code) {
        log.println("code " + code + ": " + ChangeCode.describe(code));
        observer.changeCode(code);
    }

    @Override
    public void toast(String text) {
        log.println("toast: " + text);
        observer.toast(text);
    }

    @Override
    public void cursorTip() {
        observer.cursorTip();
    }

    private void checkStarted() {
        checkThread();
        if (!started) throw new IllegalStateException("the core is not started");
    }

    private void checkThread() {
        if (Thread.currentThread() != owner) {
            throw new IllegalStateException("native calls belong on the engine thread, not " + Thread.currentThread().getName());
        }
    }
}
