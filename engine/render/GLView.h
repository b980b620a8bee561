#pragma once
// The drawing surface: its frame size in pixels, the design resolution the scene is laid out
// in and how it is fitted into the frame, the viewport, and the GL context behind it. This
// view adopts whatever context the platform made current (a phone's surface); a back end such
// as the headless EGL view makes and destroys its own.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace eng {

enum ResolutionPolicy {
    // Design size stretched to the frame, each axis on its own.
    kResolutionExactFit = 0,
    // Scaled by the larger factor: fills the frame, the design area's overflow is cut.
    kResolutionNoBorder = 1,
    // Scaled by the smaller factor: the whole design area shows, bars fill the rest.
    kResolutionShowAll = 2,
    kResolutionFixedHeight = 3,
    kResolutionFixedWidth = 4,
    kResolutionUnknown = 5,
};

class GLView : public Ref {
public:
    // The process's view; a plain adopting view until a back end installs its own.
    static GLView* getSharedOpenGLView();
    static void setSharedOpenGLView(GLView* view);

    ~GLView() override = default;

    // Makes (or adopts) the GL context and makes it current. False, with getLastError(), when
    // no context can be had.
    virtual bool createContext();
    // The context is gone: every GL name made so far is forgotten by the engine.
    virtual void destroyContext();
    virtual bool hasContext() const { return hasContext_; }
    virtual bool makeCurrent() { return hasContext(); }
    virtual void swapBuffers() {}
    virtual const std::string& getLastError() const { return lastError_; }

    const Size& getFrameSize() const { return frameSize_; }
    // Also re-fits the design resolution when one is set.
    virtual void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The frame size until a design resolution is set.
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design area that is on screen, and where it starts.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies in the frame, in pixels (y up).
    const Rect& getViewPortRect() const { return viewPortRect_; }

    // glViewport / glScissor for a rectangle in design points.
    void setViewPortInPoints(float x, float y, float width, float height);
    void setScissorInPoints(float x, float y, float width, float height);

    // A point of the view in pixels (y down, origin top-left) in design points, still y down.
    Point convertViewToDesign(const Point& viewPixels) const;
    Point convertDesignToView(const Point& designPoint) const;

    // The current frame buffer as the screen shows it (opaque), rows from the top; null
    // without a context.
    RefPtr<Image> readPixels() const;

protected:
    void setLastError(const std::string& error) { lastError_ = error; }
    void setHasContext(bool has) { hasContext_ = has; }

private:
    void updateDesignResolution();

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = kResolutionUnknown;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Rect viewPortRect_;
    bool hasContext_ = false;
    std::string lastError_;
};

}  // namespace eng
