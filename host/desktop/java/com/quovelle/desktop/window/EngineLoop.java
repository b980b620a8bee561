package com.quovelle.desktop.window;

import com.quovelle.desktop.session.CoreSession;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.function.Consumer;

/**
 * The window's GL thread, as a phone's renderer thread: it owns every native call. It starts
 * the core, then renders 40 frames a second, reads each frame back for the window, and between
 * frames runs what the Swing thread posted (input, actions, resizes, lifecycle), in order.
 */
final class EngineLoop implements Runnable {
    /** Frame pacing; a measuring run draws as fast as it can instead. */
    static final long FRAME_NANOS = (long) (CoreSession.FRAME_SECONDS * 1e9);

    /** Timing of the loop's frames: render, read back, paint. */
    static final class FrameStats {
        long frames;
        long renderNanos;
        long readNanos;
        long paintNanos;
        long startNanos = System.nanoTime();

        /** Draw calls of the last frame drawn. */
        int drawCalls;

        String summary(String profile, int width, int height) {
            double seconds = (System.nanoTime() - startNanos) / 1e9;
            double perFrame = frames == 0 ? 0 : 1e-6 / frames;
            return String.format(java.util.Locale.ROOT,
                    "frame rate %s %dx%d: %.1f frames per second over %d frames (render %.2f ms, read back %.2f ms, paint %.2f ms per frame; %d draw calls)",
                    profile, width, height, frames / Math.max(seconds, 1e-9), frames,
                    renderNanos * perFrame, readNanos * perFrame, paintNanos * perFrame, drawCalls);
        }
    }

    /** Where frames go: the window's panel. Called on the engine thread with the frame's pixels. */
    interface FrameSink {
        void frame(int[] argb, int width, int height);
    }

    private final BlockingQueue<Runnable> tasks = new LinkedBlockingQueue<>();
    private final Callable<CoreSession> sessionMaker;
    private final Consumer<CoreSession> starter;
    private final FrameSink sink;
    private final boolean unpaced;
    private volatile boolean running = true;
    private CoreSession session;
    private int[] pixels = new int[0];
    private final FrameStats stats = new FrameStats();
    private final CompletableFuture<Void> started = new CompletableFuture<>();
    private final CompletableFuture<Void> stopped = new CompletableFuture<>();
    private Thread thread;
    private volatile Consumer<CoreSession> afterFrame;
    /** Frames drawn since the loop started, readable from any thread (the stats are the engine thread's). */
    private volatile long framesDrawn;

    /**
     * `sessionMaker` and `starter` run on the engine thread: the session belongs to it.
     * With `unpaced` the loop does not wait between frames (measuring).
     */
    EngineLoop(Callable<CoreSession> sessionMaker, Consumer<CoreSession> starter, FrameSink sink, boolean unpaced) {
        this.sessionMaker = sessionMaker;
        this.starter = starter;
        this.sink = sink;
        this.unpaced = unpaced;
    }

    void startThread() {
        thread = new Thread(this, "navora-gl");
        thread.start();
        try {
            started.get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException e) {
            throw new IllegalStateException("the core did not start: " + e.getCause(), e.getCause());
        }
    }

    /** Runs `task` on the engine thread before the next frame. */
    void post(Consumer<CoreSession> task) {
        tasks.add(() -> task.accept(session));
    }

    /** Runs `task` on the engine thread and waits for its answer. Never from the engine thread. */
    <T> T call(java.util.function.Function<CoreSession, T> task) {
        if (Thread.currentThread() == thread) return task.apply(session);
        CompletableFuture<T> answer = new CompletableFuture<>();
        tasks.add(() -> {
            try {
                answer.complete(task.apply(session));
            } catch (RuntimeException | Error e) {
                answer.completeExceptionally(e);
            }
        });
        try {
            return answer.get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted");
        } catch (ExecutionException e) {
            if (e.getCause() instanceof RuntimeException) throw (RuntimeException) e.getCause();
            throw new IllegalStateException(e.getCause());
        }
    }

    /** Closes the core (documents written, surface gone) and ends the thread; waits for both. */
    void stop() {
        if (!running) return;
        tasks.add(() -> {
            try {
                session.close();
            } finally {
                running = false;
            }
        });
        try {
            stopped.get(30, TimeUnit.SECONDS);
        } catch (Exception e) {
            System.err.println("navora-desktop: the engine thread did not stop: " + e);
        }
    }

    /** Runs on the engine thread after each frame is drawn, before the frame goes to the window. */
    void setAfterFrame(Consumer<CoreSession> hook) {
        afterFrame = hook;
    }

    /** Frames drawn since the loop started; any thread, never waits. */
    long framesDrawn() {
        return framesDrawn;
    }

    FrameStats stats() {
        return stats;
    }

    void resetStats() {
        tasks.add(() -> {
            stats.frames = 0;
            stats.renderNanos = stats.readNanos = stats.paintNanos = 0;
            stats.startNanos = System.nanoTime();
        });
    }

    /** Paint time measured by the window, counted with the frame that was painted. */
    void addPaintNanos(long nanos) {
        stats.paintNanos += nanos;
    }

    @Override
    public void run() {
        try {
            session = sessionMaker.call();
            starter.accept(session);
            started.complete(null);
        } catch (Throwable e) {
            started.completeExceptionally(e);
            stopped.complete(null);
            return;
        }
        long next = System.nanoTime();
        try {
            while (running) {
                runTasks();
                if (!running) break;
                if (session.isSurfaceAlive() && !session.isPaused()) {
                    drawFrame();
                } else {
                    // Nothing to draw: wait for the next task instead of spinning.
                    Runnable task = tasks.poll(FRAME_NANOS, TimeUnit.NANOSECONDS);
                    if (task != null) runTask(task);
                    next = System.nanoTime();
                    continue;
                }
                if (!unpaced) {
                    // Until the next frame is due, run what the window posts as it comes.
                    next += FRAME_NANOS;
                    long wait;
                    while (running && (wait = next - System.nanoTime()) > 0) {
                        Runnable task = tasks.poll(wait, TimeUnit.NANOSECONDS);
                        if (task != null) runTask(task);
                    }
                    if (System.nanoTime() - next > FRAME_NANOS) next = System.nanoTime();  // fell behind: no rush to catch up
                }
            }
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (RuntimeException e) {
            System.err.println("navora-desktop: the engine thread stopped: " + e);
            e.printStackTrace();
        } finally {
            stopped.complete(null);
        }
    }

    private void runTasks() {
        Runnable task;
        while (running && (task = tasks.poll()) != null) runTask(task);
    }

    /** A task that fails is reported and the loop goes on: one bad action must not stop the game. */
    private static void runTask(Runnable task) {
        try {
            task.run();
        } catch (RuntimeException | LinkageError e) {
            System.err.println("navora-desktop: an action failed: " + e);
            e.printStackTrace();
        }
    }

    private void drawFrame() {
        long t0 = System.nanoTime();
        session.frame();
        long t1 = System.nanoTime();
        int width = session.width();
        int height = session.height();
        if (pixels.length != width * height) pixels = new int[width * height];
        boolean read = session.readFrame(pixels);
        long t2 = System.nanoTime();
        stats.frames++;
        framesDrawn++;
        stats.drawCalls = session.drawCallsLastFrame();
        stats.renderNanos += t1 - t0;
        stats.readNanos += t2 - t1;
        Consumer<CoreSession> hook = afterFrame;
        if (hook != null) hook.accept(session);
        if (read) sink.frame(pixels, width, height);
    }
}
