#pragma once
// The GL view without a window: an OpenGL ES 2 context on EGL's surfaceless platform (Mesa,
// software rendering) drawing into a pbuffer of the frame size. Tests, command-line renders
// and the desktop host use it; the host shows the frames it reads back.
#include <EGL/egl.h>

#include "engine/render/GLView.h"

namespace eng {

class HeadlessGLView : public GLView {
public:
    ~HeadlessGLView() override;

    // A view of the given frame size with its context made and current; null (and the reason
    // in the error log) when EGL cannot give one.
    static RefPtr<HeadlessGLView> create(int width, int height);
    // True when some GL context is current on this thread (a host that brings its own).
    static bool isAnyContextCurrent();

    bool createContext() override;
    void destroyContext() override;
    bool hasContext() const override { return context_ != EGL_NO_CONTEXT; }
    bool makeCurrent() override;
    void swapBuffers() override;
    // Makes a pbuffer of the new size (the context and its resources stay).
    void setFrameSize(float width, float height) override;

private:
    bool ensureDisplay();
    bool createSurface();
    void fail(const char* what);

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
};

}  // namespace eng
