package com.quovelle.test;

import com.quovelle.engine.EngineRenderer;
import com.quovelle.generic.GenAppUtils;
import com.quovelle.generic.GenNativeBitmap;
import com.quovelle.generic.GenPuzzleActivity;
import java.awt.image.BufferedImage;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

// A small host driving the real library the way a phone app does: paths, settings, the puzzle,
// the surface, frames on a manual clock, touches at cell centres found on the rendered frame,
// undo, pause, a lost and regained surface, and finally the whole solution played by touches.
// Every call runs on this one thread, the host's GL thread.
//
// Arguments: the bundled puzzle document, the asset directory, a scratch directory.
public final class ShellHost {
    static final int WIDTH = 320, HEIGHT = 480;
    static final String PUZZLE_ID = "NAV06000001";
    static final int FAMILY_COLOUR = 0xFFB0DAF2;
    static final int WHITE = 0xFFFFFFFF;
    // Outside the Basic Multilingual Plane: one character, two UTF-16 units, four UTF-8 bytes.
    static final String EMOJI = "\uD83D\uDE00";

    static int failures = 0;
    static int rows, cols;
    static int[] solution;  // per cell: 2 ship, 1 water, -1 / -2 given
    static float gridLeft, gridTop, cellWidth, cellHeight;

    static void check(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.err.println("FAILED: " + what);
        } else {
            System.out.println("ok: " + what);
        }
    }

    static void frames(int count) {
        for (int i = 0; i < count; i++) {
            EngineRenderer.nativeAdvanceClock(0.025);
            EngineRenderer.nativeRender();
        }
    }

    static List<Integer> takeCodes() {
        List<Integer> codes = new ArrayList<>(GenPuzzleActivity.heardCodes);
        GenPuzzleActivity.heardCodes.clear();
        return codes;
    }

    static int[] frame() {
        int[] argb = new int[WIDTH * HEIGHT];
        check(EngineRenderer.nativeReadFrame(argb), "frame read back");
        return argb;
    }

    static int pixel(int[] frame, float x, float y) {
        return frame[Math.round(y) * WIDTH + Math.round(x)];
    }

    static float cellX(int cell) { return gridLeft + (cell % cols + 0.5f) * cellWidth; }
    static float cellY(int cell) { return gridTop + (cell / cols + 0.5f) * cellHeight; }

    static void tap(int cell) {
        float x = cellX(cell), y = cellY(cell);
        EngineRenderer.nativeTouchesBegin(1, x, y);
        frames(1);
        EngineRenderer.nativeTouchesEnd(1, x, y);
        // Past the deferred refresh of hints and panel, and far from a double tap.
        frames(30);
    }

    // Down on `from`, along its row in small steps to `to`, up.
    static void drag(int from, int to) {
        float x0 = cellX(from), y = cellY(from), x1 = cellX(to);
        EngineRenderer.nativeTouchesBegin(1, x0, y);
        frames(1);
        int steps = 12;
        for (int i = 1; i <= steps; i++) {
            float x = x0 + (x1 - x0) * i / steps;
            EngineRenderer.nativeTouchesMove(new int[] {1}, new float[] {x}, new float[] {y});
            frames(1);
        }
        EngineRenderer.nativeTouchesEnd(1, x1, y);
        frames(30);
    }

    static void readPuzzle(String document) {
        Matcher dims = Pattern.compile("<dimensions width=\"(\\d+)\" height=\"(\\d+)\"").matcher(document);
        Matcher source = Pattern.compile("<source>([^<]*)</source>").matcher(document);
        if (!dims.find() || !source.find()) throw new IllegalStateException("unreadable puzzle document");
        cols = Integer.parseInt(dims.group(1));
        rows = Integer.parseInt(dims.group(2));
        solution = Arrays.stream(source.group(1).trim().split(" ")).mapToInt(Integer::parseInt).toArray();
    }

    // The grid is the one white rectangle on the family colour: its bounds give the cells.
    static void findGrid(int[] frame) {
        int left = WIDTH, right = -1, top = HEIGHT, bottom = -1;
        for (int y = 0; y < HEIGHT; y++)
            for (int x = 0; x < WIDTH; x++)
                if (frame[y * WIDTH + x] == WHITE) {
                    left = Math.min(left, x); right = Math.max(right, x);
                    top = Math.min(top, y); bottom = Math.max(bottom, y);
                }
        check(right > left && bottom > top, "the board's white grid is on screen");
        gridLeft = left;
        gridTop = top;
        cellWidth = (right - left + 1) / (float) cols;
        cellHeight = (bottom - top + 1) / (float) rows;
        System.out.printf("grid at (%d, %d), cells %.2f x %.2f px%n", left, top, cellWidth, cellHeight);
        check(Math.abs(cellWidth - cellHeight) < 1.5f, "square cells");
    }

    static int firstEmptyCell(int after) {
        for (int i = after + 1; i < solution.length; i++) if (solution[i] > 0) return i;
        return -1;
    }

    // A ship segment (red 4) or the grey square of a lone ship cell (red 163), darker than the
    // white board and the family colour (red 176).
    static boolean showsShip(int argb) {
        return ((argb >> 16) & 0xFF) < 170;
    }

    // Ship pixels: the navy of ship segments (4, 64, 96) or the grey of a lone ship cell's
    // square, both dark or colourless; water pixels: the light blue of the waves (58, 132, 196)
    // fading into white.
    static boolean isShipPixel(int argb) {
        int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        boolean grey = Math.abs(r - g) < 12 && Math.abs(g - b) < 12 && r < 200;
        return r + g + b < 300 || grey;
    }

    static boolean isWaterPixel(int argb) {
        int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        return b > r + 40 && r + g + b >= 300;
    }

    // The share of a cell's inside (grid lines left out) whose pixels pass `test`.
    static double share(int[] frame, int cell, java.util.function.IntPredicate test) {
        int x0 = Math.round(gridLeft + (cell % cols) * cellWidth) + 3;
        int y0 = Math.round(gridTop + (cell / cols) * cellHeight) + 3;
        int x1 = Math.round(gridLeft + (cell % cols + 1) * cellWidth) - 3;
        int y1 = Math.round(gridTop + (cell / cols + 1) * cellHeight) - 3;
        int hits = 0, all = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++, all++)
                if (test.test(frame[y * WIDTH + x])) hits++;
        return all == 0 ? 0 : hits / (double) all;
    }

    static boolean looksEmpty(int[] frame, int cell) { return share(frame, cell, p -> p != WHITE) < 0.02; }
    static boolean looksLikeWater(int[] frame, int cell) {
        return share(frame, cell, ShellHost::isWaterPixel) > 0.1 && share(frame, cell, ShellHost::isShipPixel) < 0.05;
    }
    static boolean looksLikeShip(int[] frame, int cell) { return share(frame, cell, ShellHost::isShipPixel) > 0.3; }

    static void tapAt(float[] point) {
        EngineRenderer.nativeTouchesBegin(1, point[0], point[1]);
        frames(1);
        EngineRenderer.nativeTouchesEnd(1, point[0], point[1]);
        frames(30);
    }

    static int differing(int[] a, int[] b) {
        int count = 0;
        for (int i = 0; i < a.length; i++) if (a[i] != b[i]) count++;
        return count;
    }

    // The top-left ship of the panel below the board: a point inside its first sprite.
    static float[] findPanelShip(int[] frame) {
        int below = Math.round(gridTop + (rows + 1) * cellHeight);
        for (int y = below; y < HEIGHT; y++)
            for (int x = 0; x < WIDTH; x++)
                if (showsShip(frame[y * WIDTH + x])) return new float[] {x + cellWidth / 4, y + cellHeight / 4};
        return null;
    }

    static void deleteTree(Path root) throws java.io.IOException {
        if (!Files.exists(root)) return;
        try (var paths = Files.walk(root)) {
            for (Path p : paths.sorted(java.util.Comparator.reverseOrder()).toList()) Files.delete(p);
        }
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("navora");
        Path puzzle = Path.of(args[0]);
        String assets = args[1];
        Path scratch = Files.createDirectories(Path.of(args[2]));
        String document = Files.readString(puzzle, StandardCharsets.UTF_8);
        readPuzzle(document);

        // The writable directory's name holds a character outside the BMP: every document the
        // core writes lands there only if the path reached the core whole.
        Path writable = scratch.resolve("data-" + EMOJI);
        deleteTree(writable);  // every run starts as a fresh installation
        Path puzzleDir = writable.resolve(GenAppUtils.familyName).resolve("puzzles")
                .resolve(PUZZLE_ID.substring(0, PUZZLE_ID.length() - 2)).resolve(PUZZLE_ID);
        Files.createDirectories(puzzleDir);
        Files.writeString(puzzleDir.resolve("caf.xml"), document, StandardCharsets.UTF_8);

        check(GenAppUtils.isRuntimeArch64(), "64-bit runtime");
        EngineRenderer.nativeSetPaths(writable.toString(), assets);
        EngineRenderer.nativeUseManualClock(1.0e9);
        // Taps set exactly the cells they touch.
        EngineRenderer.nativeSetBoolForKey("Settings-Autofill", false);
        EngineRenderer.nativeSetBoolForKey("Settings-CompletedLines", false);
        GenPuzzleActivity.nativeSetPuzzle(PUZZLE_ID);

        // --- start ---
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        frames(10);
        List<Integer> codes = takeCodes();
        check(codes.equals(List.of(0, 5)), "start: code 0 at the end of the initialisation, 5 when the view is ready " + codes);
        check(Files.exists(writable.resolve("UserDefault.xml")), "the settings store is under the path with " + EMOJI);
        int[] start = frame();
        check(start[0] == FAMILY_COLOUR, String.format("top-left shows the family colour (%08x)", start[0]));
        findGrid(start);
        check(!GenPuzzleActivity.nativeHasUndo() && !GenPuzzleActivity.nativeIsSolved(), "fresh puzzle");

        // --- the tap cycle on one cell: water, ship, empty ---
        int cell = firstEmptyCell(-1);
        tap(cell);
        check(GenPuzzleActivity.nativeHasUndo(), "a tap is an undo step");
        int[] afterWater = frame();
        System.out.printf("water cell: %.2f water, %.2f ship%n", share(afterWater, cell, ShellHost::isWaterPixel),
                          share(afterWater, cell, ShellHost::isShipPixel));
        check(looksLikeWater(afterWater, cell), "first tap: the cell shows water");
        codes = takeCodes();
        check(codes.equals(List.of(1)), "first tap: undo became available, code 1 " + codes);
        tap(cell);
        int[] afterShip = frame();
        System.out.printf("ship cell: %.2f water, %.2f ship%n", share(afterShip, cell, ShellHost::isWaterPixel),
                          share(afterShip, cell, ShellHost::isShipPixel));
        check(looksLikeShip(afterShip, cell), "second tap: the cell shows a ship");
        check(GenPuzzleActivity.nativeHasUndo(), "still one undo step");
        EngineRenderer.nativeSaveFrame(scratch.resolve("ship.png").toString());
        tap(cell);
        check(looksEmpty(frame(), cell), "third tap: empty again");
        check(!GenPuzzleActivity.nativeHasUndo(), "the full cycle leaves no undo step");
        takeCodes();

        BufferedImage saved = ImageIO.read(scratch.resolve("ship.png").toFile());
        check(saved.getWidth() == WIDTH && saved.getHeight() == HEIGHT, "saved frame of the surface size");
        check(isShipPixel(saved.getRGB(Math.round(cellX(cell)), Math.round(cellY(cell)))), "the saved frame shows the ship");
        check((saved.getRGB(0, 0) | 0xFF000000) == FAMILY_COLOUR, "the saved frame shows the family colour");

        // --- a tap, then a drag from the tapped cell along its row: ships; then undo ---
        int rowStart = -1;
        for (int r = 0; r < rows && rowStart < 0; r++) {
            int c0 = r * cols;
            if (solution[c0] > 0 && solution[c0 + 1] > 0 && solution[c0 + 2] > 0) rowStart = c0;
        }
        check(rowStart >= 0, "a row starting with three open cells");
        tap(rowStart);
        drag(rowStart, rowStart + 2);
        int[] dragged = frame();
        EngineRenderer.nativeSaveFrame(scratch.resolve("dragged.png").toString());
        for (int k = 0; k < 3; k++)
            check(looksLikeShip(dragged, rowStart + k), "drag painted a ship in cell " + (rowStart + k));
        check(GenPuzzleActivity.nativeHasUndo(), "the drag is an undo step");
        takeCodes();
        GenPuzzleActivity.nativeUndo();
        frames(30);
        int[] undone = frame();
        for (int k = 0; k < 3; k++)
            check(looksEmpty(undone, rowStart + k), "undo emptied cell " + (rowStart + k));
        check(GenPuzzleActivity.nativeHasRedo() && !GenPuzzleActivity.nativeHasUndo(),
              "tap and drag from one cell are one undo step");
        codes = takeCodes();
        check(codes.equals(List.of(1)), "undo: availability changed, code 1 " + codes);
        // Leave one mark on the board for the documents and the surface loss.
        tap(cell);
        takeCodes();

        // --- background: the three documents ---
        EngineRenderer.nativeOnPause();
        for (String name : new String[] {"save.xml", "queue.xml", "gui.xml"})
            check(Files.exists(puzzleDir.resolve(name)), "pause wrote " + name + " under the path with " + EMOJI);
        EngineRenderer.nativeOnResume();
        frames(2);

        // --- a ship of the panel chosen: its row is highlighted with a host-drawn bitmap ---
        int[] board = frame();
        float[] panelShip = findPanelShip(board);
        check(panelShip != null, "the ships panel is on screen below the board");
        int drawnBefore = GenNativeBitmap.bitmapsDrawn;
        tapAt(panelShip);
        check(GenNativeBitmap.bitmapsDrawn > drawnBefore, "the highlight was drawn by the host (Java2D)");
        int[] placing = frame();
        check(differing(placing, board) > 0, "placing shows the highlight and the veil");
        EngineRenderer.nativeSaveFrame(scratch.resolve("placing.png").toString());
        tapAt(panelShip);  // the chosen row again: placing ends
        check(differing(frame(), board) == 0, "a second tap on the row ends placing");

        // --- surface lost and regained: same puzzle, same picture, host-drawn textures too ---
        int[] before = frame();
        long saveTime = Files.getLastModifiedTime(puzzleDir.resolve("save.xml")).toMillis();
        takeCodes();
        EngineRenderer.nativeOnSurfaceDestroyed();
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        frames(10);
        codes = takeCodes();
        check(codes.equals(List.of(5, 0)), "surface regained: code 5 from the reloaded view, then 0 " + codes);
        int[] after = frame();
        EngineRenderer.nativeSaveFrame(scratch.resolve("regained.png").toString());
        check(differing(before, after) == 0,
              "the board looks the same after the surface loss (" + differing(before, after) + " pixels differ)");
        int drawnBeforeLoss = GenNativeBitmap.bitmapsDrawn;
        tapAt(panelShip);
        int[] placingAgain = frame();
        check(differing(placing, placingAgain) == 0, "the highlight looks the same after the surface loss ("
              + differing(placing, placingAgain) + " pixels differ, "
              + (GenNativeBitmap.bitmapsDrawn - drawnBeforeLoss) + " bitmaps drawn anew)");
        tapAt(panelShip);
        check(Files.getLastModifiedTime(puzzleDir.resolve("save.xml")).toMillis() == saveTime, "no reopening, no save");
        check(GenPuzzleActivity.nativeHasUndo(), "the history survived");

        // --- restart and solve by touches ---
        GenPuzzleActivity.nativeRestart();
        frames(30);
        codes = takeCodes();
        check(codes.size() >= 1 && codes.get(0) == 3, "restart: code 3 " + codes);
        for (int i = 0; i < solution.length; i++) {
            if (solution[i] == 1) tap(i);
            else if (solution[i] == 2) { tap(i); tap(i); }
        }
        codes = takeCodes();
        check(GenPuzzleActivity.nativeIsSolved(), "the puzzle is solved");
        check(!codes.isEmpty() && codes.get(codes.size() - 1) == 2, "the last code is 2, solved " + codes);
        check(codes.stream().filter(c -> c == 2).count() == 1, "solved is reported once");
        check(GenPuzzleActivity.nativeGetPlayTime() > 0, "play time counted while playing");
        System.out.println("bitmaps drawn by the host: " + GenNativeBitmap.bitmapsDrawn);

        if (failures > 0) {
            System.err.println(failures + " checks failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }
}
