package com.quovelle.desktop.window;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.concurrent.Callable;
import java.util.concurrent.FutureTask;
import java.util.function.BooleanSupplier;
import java.util.stream.Stream;
import javax.swing.SwingUtilities;

/** What the real-window tests share: waiting on the window, asking Swing, a clean work folder. */
final class WindowTestSupport {
    /** How long a test waits for the window before it fails. */
    static final long LIMIT_MILLIS = 30000;

    private WindowTestSupport() {}

    /** Polls the condition until it holds; a window answers in its own time, so there is no clock to advance. */
    static void waitFor(String what, BooleanSupplier condition) throws InterruptedException {
        long end = System.currentTimeMillis() + LIMIT_MILLIS;
        while (!condition.getAsBoolean()) {
            if (System.currentTimeMillis() > end) throw new AssertionError("timed out waiting for " + what);
            Thread.sleep(20);
        }
    }

    /** The task's answer, computed on Swing's event thread. */
    static <T> T onSwing(Callable<T> task) {
        FutureTask<T> future = new FutureTask<>(task);
        SwingUtilities.invokeLater(future);
        try {
            return future.get();
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    /** Stops the test program with the test's name and what did not hold. */
    static void check(String test, boolean condition, String what) {
        if (!condition) {
            System.err.println(test + ": FAILED: " + what);
            System.exit(1);
        }
    }

    /** Leaves the folder there and empty. */
    static void emptyDirectory(Path root) throws IOException {
        if (Files.exists(root)) {
            try (Stream<Path> paths = Files.walk(root)) {
                for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
            }
        }
        Files.createDirectories(root);
    }
}
