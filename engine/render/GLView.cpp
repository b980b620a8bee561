/*
 * Fits a design area into the frame and converts between design points and frame pixels. Setting
 * the design size, or the frame size once a policy is set, runs updateDesignResolution, which
 * derives the scales and the viewport rectangle that the viewport, scissor and conversion methods
 * read. Going to pixels multiplies by the scale and adds the rectangle's origin; going back does
 * the reverse. The context methods here create nothing in GL and only keep the flag and
 * GLStateCache in step with the platform.
 */
#include "engine/render/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

RefPtr<GLView>& sharedView() {
    static RefPtr<GLView> view;
    return view;
}

}  // namespace

GLView* GLView::getSharedOpenGLView() {
    RefPtr<GLView>& view = sharedView();
    if (!view) view = makeRef<GLView>();
    return view.get();
}

// After a null view is set, the next getSharedOpenGLView makes a plain one.
void GLView::setSharedOpenGLView(GLView* view) { sharedView() = view; }

bool GLView::createContext() {
    // The platform made the context current before calling in; only our caches are stale.
    GLStateCache::invalidate();
    hasContext_ = true;
    return true;
}

void GLView::destroyContext() {
    // Moves to a new generation, so programs made before this are rebuilt on their next use and
    // their old names are not deleted.
    GLStateCache::contextLost();
    hasContext_ = false;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    if (policy_ != kResolutionUnknown) {
        updateDesignResolution();
    } else {
        viewPortRect_ = Rect(0, 0, width, height);
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

Size GLView::getDesignResolutionSize() const {
    return policy_ == kResolutionUnknown ? frameSize_ : designSize_;
}

void GLView::updateDesignResolution() {
    // Avoids dividing by zero while either size is still unset; points then equal pixels.
    if (frameSize_.width <= 0 || frameSize_.height <= 0 || designSize_.width <= 0 ||
        designSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        viewPortRect_ = Rect(0, 0, frameSize_.width, frameSize_.height);
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        // Design 480x320 in a 960x720 frame gives scales 2 and 2.25. This policy takes 2.25, so
        // the area is 1080 pixels wide and starts at x = -60; kResolutionShowAll takes 2, so it is
        // 640 high with bars of 40 above and below.
        case kResolutionNoBorder:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case kResolutionShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        // The design width given by the caller is overwritten. Design 480x320 in a 1280x720 frame
        // has scale 2.25 and becomes 569 wide (568.9 rounded up), so the area reaches both frame
        // edges. A later resize starts from the height, which is kept.
        case kResolutionFixedHeight:
            scaleX_ = scaleY_;
            designSize_.width = std::ceil(frameSize_.width / scaleX_);
            break;
        case kResolutionFixedWidth:
            scaleY_ = scaleX_;
            designSize_.height = std::ceil(frameSize_.height / scaleY_);
            break;
        default:
            break;
    }
    const float w = designSize_.width * scaleX_;
    const float h = designSize_.height * scaleY_;
    viewPortRect_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    // Only this policy cuts the design area. In the 960x720 example 426.7 of 480 points are
    // visible, starting at x = 26.7.
    if (policy_ == kResolutionNoBorder) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return getDesignResolutionSize();
}

Point GLView::getVisibleOrigin() const {
    if (policy_ == kResolutionNoBorder) {
        const Size visible = getVisibleSize();
        return Point((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
    }
    return Point();
}

void GLView::setViewPortInPoints(float x, float y, float width, float height) {
    // Sprites already queued must be drawn under the old viewport.
    Renderer::getInstance()->flush();
    glViewport(static_cast<GLint>(x * scaleX_ + viewPortRect_.origin.x),
               static_cast<GLint>(y * scaleY_ + viewPortRect_.origin.y),
               static_cast<GLsizei>(width * scaleX_), static_cast<GLsizei>(height * scaleY_));
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    GLStateCache::enableScissor(static_cast<int>(x * scaleX_ + viewPortRect_.origin.x),
                                static_cast<int>(y * scaleY_ + viewPortRect_.origin.y),
                                static_cast<int>(width * scaleX_),
                                static_cast<int>(height * scaleY_));
}

Point GLView::convertViewToDesign(const Point& p) const {
    // The rectangle is y up and the point y down, but the area is centred, so the margin is the
    // same from either edge and one origin serves both.
    return Point((p.x - viewPortRect_.origin.x) / scaleX_, (p.y - viewPortRect_.origin.y) / scaleY_);
}

Point GLView::convertDesignToView(const Point& p) const {
    return Point(p.x * scaleX_ + viewPortRect_.origin.x, p.y * scaleY_ + viewPortRect_.origin.y);
}

RefPtr<Image> GLView::readPixels() const {
    if (!hasContext()) return nullptr;
    const int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
    if (w <= 0 || h <= 0) return nullptr;
    // Brings queued sprites into the frame buffer before it is read.
    Renderer::getInstance()->flush();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // Rows must follow each other without padding to match the w * h * 4 buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // A screen shows no transparency; the frame buffer's alpha is a by-product of blending.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    RefPtr<Image> image = makeRef<Image>();
    if (!image->initWithRGBAData(std::move(pixels), w, h, false)) return nullptr;
    // GL rows start at the bottom of the screen.
    image->flipVertical();
    return image;
}

}  // namespace eng
