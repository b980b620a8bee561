/*
 * Passes the host's calls on to the director, its touch input and the shared GL view, and keeps a
 * little process-wide state of its own: the view it made, the maker for it, a manual clock and a
 * lost-surface flag. surfaceDestroyed sets that flag and a successful prepareSurface clears it; in
 * between, touch begins, moves and ends are dropped. Where no context is current and no own view
 * exists yet, setOffscreenViewMaker has to come before prepareSurface. Nothing here is locked, so
 * calls must stay on one thread.
 */
#include "engine/EngineRenderer.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include "engine/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/sched/Clock.h"

namespace eng {
namespace {

const char* const kTag = "engine";

EngineRenderer::OffscreenViewMaker offscreenMaker = nullptr;

// The view the engine made for itself, kept across a surface loss so that the director's view
// stays the same object and only its context is made again.
RefPtr<GLView>& ownView() {
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of other files.
    static RefPtr<GLView> view;
    return view;
}

ManualClock& manualClock() {
    static ManualClock clock;
    return clock;
}
// Tells whether manualClock() is the installed clock; it changes together with Clock::setCurrent
// in useManualClock and reset.
bool clockIsManual = false;
// Between a surface's loss and the next prepared surface nothing is shown, so no touch can
// mean a cell the player sees.
bool surfaceGone = false;

}  // namespace

void EngineRenderer::setOffscreenViewMaker(OffscreenViewMaker maker) { offscreenMaker = maker; }

void EngineRenderer::setPaths(const std::string& writablePath, const std::string& assetsPath) {
    FileUtils* files = FileUtils::getInstance();
    if (writablePath.empty()) {
        log(LOG_ERROR, kTag, "empty writable path refused; documents stay in %s",
            files->getWritablePath().empty() ? "(none)" : files->getWritablePath().c_str());
    } else {
        files->setWritablePath(writablePath);
        // Dropped only after the new path is set, so that the next instance reads its values from
        // the new directory.
        UserDefault::destroyInstance();
    }
    if (!assetsPath.empty()) files->setSearchPaths({assetsPath});
}

bool EngineRenderer::acceptsSurfaceSize(int width, int height) {
    // One limit serves both sides: it starts at kMaxSurfaceSide and shrinks to the smaller
    // viewport dimension. With a viewport limit of 4096 x 8192 it becomes 4096, so a 1000 x 5000
    // surface is refused.
    int largest = kMaxSurfaceSide;
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        // Zeros survive if the query writes nothing, and the tests below then leave the limit
        // alone.
        GLint dims[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
        if (dims[0] > 0 && dims[0] < largest) largest = dims[0];
        if (dims[1] > 0 && dims[1] < largest) largest = dims[1];
    }
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        log(LOG_ERROR, kTag, "surface of %d x %d refused", width, height);
        return false;
    }
    return true;
}

// Tries three sources in order: a context that is already current, the view made earlier, then the
// offscreen maker. The size is checked first, so a refused size changes no state, and each failing
// path leaves surfaceGone as it was.
bool EngineRenderer::prepareSurface(int width, int height) {
    if (!acceptsSurfaceSize(width, height)) return false;
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        // The host's surface (or our own view, still alive): adopt what is current.
        GLView* view = GLView::getSharedOpenGLView();
        // createContext runs only when the shared view has no context yet.
        const bool ready = view->hasContext() || view->createContext();
        if (ready) surfaceGone = false;
        return ready;
    }
    if (RefPtr<GLView> view = ownView()) {
        // Our context was lost with the surface: the same view makes a new one.
        if (view->hasContext() ? view->makeCurrent() : view->createContext()) {
            surfaceGone = false;
            return true;
        }
        log(LOG_ERROR, kTag, "the GL context could not be made again: %s",
            view->getLastError().c_str());
        return false;
    }
    if (!offscreenMaker) {
        log(LOG_ERROR, kTag, "no GL context is current and this build cannot make one");
        return false;
    }
    RefPtr<GLView> view = offscreenMaker(width, height);
    if (!view) {
        log(LOG_ERROR, kTag, "no GL context of %d x %d could be made", width, height);
        return false;
    }
    // Held here as well as shared, so that after a surface loss the second branch finds this same
    // object instead of calling the maker again.
    ownView() = view;
    GLView::setSharedOpenGLView(view.get());
    surfaceGone = false;
    return true;
}

void EngineRenderer::surfaceDestroyed() {
    // Touches under way end with the surface; later ones wait for the next.
    Director::getInstance()->getTouchInput()->cancelAllTouches();
    // Set after the cancellation, which goes straight to the touch input and is not held up by
    // this flag.
    surfaceGone = true;
    // A phone's surface takes its context with it; the engine only forgets its names.
    GLView* view = Director::getInstance()->getOpenGLView();
    // The director may have no view while the engine's own still exists; its context has to go
    // too.
    if (!view) view = ownView().get();
    if (view && view->hasContext()) view->destroyContext();
}

void EngineRenderer::renderFrame() { Director::getInstance()->mainLoop(); }

// Touches are cancelled before the director stops, and the application hook runs last, when the
// engine is already paused. Without an application only the hook is skipped.
void EngineRenderer::pause() {
    Director* director = Director::getInstance();
    director->getTouchInput()->cancelAllTouches();
    director->pause();
    if (Application* application = Application::getInstance())
        application->applicationDidEnterBackground();
}

void EngineRenderer::resume() {
    Director::getInstance()->resume();
    if (Application* application = Application::getInstance())
        application->applicationWillEnterForeground();
}

// The flag starts out false, so touches are accepted even before the first prepareSurface.
bool EngineRenderer::acceptsTouches() {
    if (!surfaceGone) return true;
    log(LOG_WARN, kTag, "touch ignored: the surface is gone");
    return false;
}

void EngineRenderer::touchesBegin(int id, float x, float y) {
    if (!acceptsTouches()) return;
    Director::getInstance()->getTouchInput()->touchesBegin(id, x, y);
}

void EngineRenderer::touchesEnd(int id, float x, float y) {
    if (!acceptsTouches()) return;
    Director::getInstance()->getTouchInput()->touchesEnd(id, x, y);
}

void EngineRenderer::touchesMove(const int32_t* ids, const float* xs, const float* ys,
                                 size_t count) {
    // The count is tested first, so an empty batch logs no warning.
    if (count == 0 || !acceptsTouches()) return;
    Director::getInstance()->getTouchInput()->touchesMove(ids, xs, ys, count);
}

void EngineRenderer::touchesCancel(const int32_t* ids, const float* xs, const float* ys,
                                   size_t count) {
    // Unlike the other touch calls, this one does not ask acceptsTouches: a cancel is passed on
    // even while the surface is gone.
    if (count == 0) return;
    Director::getInstance()->getTouchInput()->touchesCancel(ids, xs, ys, count);
}

void EngineRenderer::useManualClock(double startSeconds) {
    manualClock().set(startSeconds);
    Clock::setCurrent(&manualClock());
    clockIsManual = true;
    // Without this the next frame would measure from a time of the previous clock to startSeconds,
    // a step that means nothing.
    Director::getInstance()->restartFrameClock();
}

void EngineRenderer::advanceClock(double seconds) {
    if (!clockIsManual) {
        log(LOG_WARN, kTag, "advanceClock ignored: the system clock runs");
        return;
    }
    manualClock().advance(seconds);
}

bool EngineRenderer::isClockManual() { return clockIsManual; }

bool EngineRenderer::saveFrame(const std::string& pngPath) {
    if (pngPath.empty()) {
        log(LOG_ERROR, kTag, "saveFrame: no path");
        return false;
    }
    if (!Director::getInstance()->saveFrameToPNG(pngPath)) {
        log(LOG_ERROR, kTag, "saveFrame: no frame written to %s", pngPath.c_str());
        return false;
    }
    return true;
}

int EngineRenderer::frameWidth() {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view ? static_cast<int>(view->getFrameSize().width) : 0;
}

int EngineRenderer::frameHeight() {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view ? static_cast<int>(view->getFrameSize().height) : 0;
}

bool EngineRenderer::readFrame(int32_t* argb, size_t count) {
    // The handle keeps the image, and with it the bytes read below, alive until the copy is done.
    RefPtr<Image> frame = Director::getInstance()->readFrame();
    if (!frame) {
        log(LOG_ERROR, kTag, "readFrame: there is no frame");
        return false;
    }
    // Both sides are widened before multiplying, so the product is not computed in int.
    const size_t pixels = static_cast<size_t>(frame->getWidth()) * static_cast<size_t>(frame->getHeight());
    // Checked before the first write, so a failed call leaves the caller's buffer untouched. A
    // larger buffer is fine; words past the frame keep their values.
    if (!argb || count < pixels) {
        log(LOG_ERROR, kTag, "readFrame: %zu words cannot hold %d x %d pixels", argb ? count : 0,
            frame->getWidth(), frame->getHeight());
        return false;
    }
    const uint8_t* rgba = frame->getData();
    for (size_t i = 0; i < pixels; ++i, rgba += 4) {
        // Reorders bytes stored as R, G, B, A into one word: 11 22 33 FF (hex) becomes 0xFF112233.
        // The bytes are widened to unsigned first, because shifting an alpha of 255 by 24 would
        // not fit a signed int.
        const uint32_t word = (uint32_t{rgba[3]} << 24) | (uint32_t{rgba[0]} << 16) |
                              (uint32_t{rgba[1]} << 8) | uint32_t{rgba[2]};
        argb[i] = static_cast<int32_t>(word);
    }
    return true;
}

void EngineRenderer::reset() {
    if (RefPtr<GLView> view = ownView()) {
        // The context is destroyed while the handle still holds the view; the references are
        // dropped afterwards.
        if (view->hasContext()) view->destroyContext();
    }
    ownView() = nullptr;
    GLView::setSharedOpenGLView(nullptr);
    offscreenMaker = nullptr;
    Clock::setCurrent(nullptr);
    clockIsManual = false;
    surfaceGone = false;
}

}  // namespace eng
