#pragma once
// The engine's side of the host's renderer: what the host's GL thread calls between the
// renderer's initialisation and resize (which the game's shell handles) — paths, the GL
// surface and its loss, frames, touches, the application's pause and resume, a scripted clock
// and the read-back of frames.
//
// Threading: every operation runs on the host's GL thread, the engine's only thread; nothing
// here takes a lock.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace eng {

class GLView;

class EngineRenderer {
public:
    EngineRenderer() = delete;

    // Makes a GL view with its own context of the given size, current on the calling thread;
    // null when it cannot. A desktop or headless build installs one; a phone build brings its
    // surface's context and needs none.
    using OffscreenViewMaker = RefPtr<GLView> (*)(int width, int height);
    static void setOffscreenViewMaker(OffscreenViewMaker maker);

    // The writable directory (documents, user defaults) and the asset directory searched for
    // images and fonts. An empty writable path is refused (logged) and the previous one kept;
    // an empty asset path leaves the search paths as they are. The user defaults are read
    // again from the new writable directory.
    static void setPaths(const std::string& writablePath, const std::string& assetsPath);

    // Before the renderer initialisation: makes sure the shared GL view has a current context.
    // A context the host made current is adopted; without one the engine makes its own
    // (through the offscreen maker) of that size, or brings back the one it made before and
    // lost. False (logged) when there is no context to be had.
    static bool prepareSurface(int width, int height);
    // A surface of this size can be drawn into: both sides at least 1 and at most what the GL
    // can draw (kMaxSurfaceSide, and the current context's viewport limit). False (logged)
    // otherwise; the caller then leaves the surface as it was. A host that reports a bogus
    // size must not make the engine allocate a frame no renderer can hold.
    static bool acceptsSurfaceSize(int width, int height);
    static constexpr int kMaxSurfaceSide = 16384;
    // The surface and its context are gone: a view with its own context destroys it; every GL
    // name the engine holds is forgotten until the next prepareSurface. Live touches are
    // cancelled, and touches until then are ignored (logged): nothing of the board is shown.
    static void surfaceDestroyed();

    // One frame: calls and actions advanced by the clock's time since the last frame, then
    // drawing.
    static void renderFrame();

    // The application goes to the background: live touches are cancelled, the director stops
    // advancing, then the application's background hook runs. Resume: the director runs again
    // (counting no time for the pause), then the foreground hook.
    static void pause();
    static void resume();

    // View pixels, y down; dispatched at once.
    // False (logged) while there is no surface.
    static bool acceptsTouches();
    static void touchesBegin(int id, float x, float y);
    static void touchesEnd(int id, float x, float y);
    static void touchesMove(const int32_t* ids, const float* xs, const float* ys, size_t count);
    static void touchesCancel(const int32_t* ids, const float* xs, const float* ys, size_t count);

    // Scripted, repeatable runs: from now on the engine's clock (touch times, play time, frame
    // time) stands at `startSeconds` and moves only by advanceClock. The next frame counts no
    // time.
    static void useManualClock(double startSeconds);
    // Moves the manual clock; ignored (logged) while the system clock runs.
    static void advanceClock(double seconds);
    static bool isClockManual();

    // The last rendered frame as an opaque PNG file. False without a frame or when the file
    // cannot be written.
    static bool saveFrame(const std::string& pngPath);
    // The last rendered frame's size in pixels (0 x 0 without a surface).
    static int frameWidth();
    static int frameHeight();
    // Copies the last rendered frame into `argb` as 0xAARRGGBB words, top row first. False
    // (nothing written) without a frame or when `count` is below width x height.
    static bool readFrame(int32_t* argb, size_t count);

    // Tests: destroys the engine's own view and its context, forgets the shared view, the
    // offscreen maker and the manual clock (the system clock runs again).
    static void reset();
};

}  // namespace eng
