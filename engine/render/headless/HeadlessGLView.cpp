/*
 * Creates and owns an OpenGL ES 2 context with a pbuffer as its drawing surface, on an EGL display
 * shared by all views. Creation runs in order: display and config, context, pbuffer, make current,
 * and only then the base class's setup and the viewport, which need a current context. A resize
 * replaces just the pbuffer. Failures are logged and kept as the view's last error.
 */
#include "engine/render/headless/HeadlessGLView.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"

namespace eng {
namespace {

// One display for the process: initialising EGL again for every view is slow and some
// drivers do not like terminating while others still use it.
EGLDisplay sharedDisplay(std::string* error) {
    // The outcome of the first attempt is final for the process: a failure is remembered with its
    // text and given to later callers without trying again.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static bool tried = false;
    static std::string failure;
    if (tried) {
        if (display == EGL_NO_DISPLAY && error) *error = failure;
        return display;
    }
    tried = true;
    // Asking without a display returns the client extensions, or null where EGL does not support
    // such a query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        failure = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless missing)";
        if (error) *error = failure;
        return EGL_NO_DISPLAY;
    }
    // An extension's function is looked up at run time, as the EGL library need not export it for
    // linking.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        failure = "eglGetPlatformDisplayEXT is not available";
        if (error) *error = failure;
        return EGL_NO_DISPLAY;
    }
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
        char text[96];
        std::snprintf(text, sizeof(text), "eglInitialize on the surfaceless platform failed (0x%x)",
                      eglGetError());
        failure = text;
        if (error) *error = failure;
        return EGL_NO_DISPLAY;
    }
    // Stored only once initialised, so a display that failed to start is never handed out.
    display = d;
    return display;
}

}  // namespace

RefPtr<HeadlessGLView> HeadlessGLView::create(int width, int height) {
    RefPtr<HeadlessGLView> view = makeRef<HeadlessGLView>();
    // The size must be known before createContext(), which sizes the pbuffer from it. The base
    // setter is enough, as there is no pbuffer to replace yet.
    view->GLView::setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (!view->createContext()) return nullptr;
    return view;
}

bool HeadlessGLView::isAnyContextCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

// Inside a destructor the call resolves to this class's version. The shared display stays
// initialised for other views.
HeadlessGLView::~HeadlessGLView() {
    if (context_ != EGL_NO_CONTEXT) destroyContext();
}

// eglGetError() reports on the latest EGL call of this thread, so this must run before any other
// EGL call is made.
void HeadlessGLView::fail(const char* what) {
    char text[160];
    std::snprintf(text, sizeof(text), "%s failed (EGL error 0x%x)", what, eglGetError());
    setLastError(text);
    log(LOG_ERROR, "engine", "%s", text);
}

// A set display_ also means that config_ is valid; later calls rely on this and return at once.
bool HeadlessGLView::ensureDisplay() {
    if (display_ != EGL_NO_DISPLAY) return true;
    std::string error;
    display_ = sharedDisplay(&error);
    if (display_ == EGL_NO_DISPLAY) {
        setLastError(error);
        log(LOG_ERROR, "engine", "%s", error.c_str());
        return false;
    }
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                 EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 0, EGL_STENCIL_SIZE, 0,
                                 EGL_NONE};
    EGLint count = 0;
    // The call can succeed and still match nothing, hence the test of the count.
    if (!eglChooseConfig(display_, attributes, &config_, 1, &count) || count < 1) {
        fail("eglChooseConfig (RGBA8 pbuffer, OpenGL ES 2)");
        // Reset so that the next call chooses a config again instead of taking the early return
        // with none.
        display_ = EGL_NO_DISPLAY;
        return false;
    }
    return true;
}

bool HeadlessGLView::createSurface() {
    const Size& frame = getFrameSize();
    // A side below 1 becomes 1, so a view with an empty frame still has a surface to make current.
    // Fractions are cut off: 640.7 gives 640.
    const EGLint width = frame.width >= 1 ? static_cast<EGLint>(frame.width) : 1;
    const EGLint height = frame.height >= 1 ? static_cast<EGLint>(frame.height) : 1;
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config_, attributes);
    if (surface_ == EGL_NO_SURFACE) {
        fail("eglCreatePbufferSurface");
        return false;
    }
    return true;
}

// With a context already there, this only makes it current again; its resources are kept.
bool HeadlessGLView::createContext() {
    if (context_ != EGL_NO_CONTEXT) return makeCurrent();
    if (!ensureDisplay()) return false;
    // The bound API is per thread and decides what kind of context eglCreateContext() makes; other
    // code on the thread may have bound desktop OpenGL.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        fail("eglBindAPI(OpenGL ES)");
        return false;
    }
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, attributes);
    if (context_ == EGL_NO_CONTEXT) {
        fail("eglCreateContext (OpenGL ES 2)");
        return false;
    }
    if (!createSurface() || !makeCurrent()) {
        // The context exists by now, so a failed surface or switch must undo it; otherwise
        // hasContext() would report a half-made view as ready.
        destroyContext();
        return false;
    }
    // Whatever the engine remembered belonged to another context.
    GLView::createContext();
    const Size& frame = getFrameSize();
    glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    return true;
}

// Unbinds first, because EGL puts off destroying a context or surface while it is current. The
// display and config stay, so createContext() can be called again.
void HeadlessGLView::destroyContext() {
    if (display_ != EGL_NO_DISPLAY) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    }
    surface_ = EGL_NO_SURFACE;
    context_ = EGL_NO_CONTEXT;
    GLView::destroyContext();
}

bool HeadlessGLView::makeCurrent() {
    if (context_ == EGL_NO_CONTEXT) return false;
    // The pbuffer serves for both drawing and reading, so glReadPixels() sees what was just drawn.
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        fail("eglMakeCurrent");
        return false;
    }
    return true;
}

void HeadlessGLView::swapBuffers() {
    // A pbuffer has one buffer: finishing makes the frame readable.
    if (context_ != EGL_NO_CONTEXT) glFinish();
}

void HeadlessGLView::setFrameSize(float width, float height) {
    // A copy, since getFrameSize() returns a reference and the next line changes the size behind
    // it.
    const Size old = getFrameSize();
    GLView::setFrameSize(width, height);
    if (context_ == EGL_NO_CONTEXT || (old.width == width && old.height == height)) return;
    // The old pbuffer is released before it is destroyed, while the context lives on with its
    // textures and programs.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    surface_ = EGL_NO_SURFACE;
    // If no new pbuffer can be made, surface_ stays empty and createSurface() has already recorded
    // the error.
    if (createSurface()) makeCurrent();
}

}  // namespace eng
