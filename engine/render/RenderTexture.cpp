/*
 * Redirects drawing into a texture by attaching it to a frame buffer, and reads the result back as
 * an image. begin() saves the bound frame buffer and viewport in the object and pushes both matrix
 * stacks; end() undoes all of it, so the two must pair up, and render textures begun inside one
 * another must end in reverse order. The shared quad queue is flushed at each switch of target,
 * since queued quads land wherever GL points at the flush. The frame buffer is checked before use
 * and made again when the context or the texture has changed.
 */
#include "engine/render/RenderTexture.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"

namespace eng {

RenderTexture::~RenderTexture() {
    // Ending first restores the earlier target, viewport and matrices, which would otherwise stay
    // redirected after the object is gone.
    if (drawing_) end();
    releaseFramebuffer();
}

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    RefPtr<RenderTexture> rt = makeRef<RenderTexture>();
    if (!rt->initWithSize(width, height)) return nullptr;
    return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    texture_ = makeRef<Texture2D>();
    if (!texture_->initAsRenderTarget(width, height)) {
        texture_ = nullptr;
        return false;
    }
    width_ = width;
    height_ = height;
    if (!ensureFramebuffer()) return false;
    // Starts transparent rather than with whatever the memory held.
    beginWithClear(0, 0, 0, 0);
    end();
    return true;
}

void RenderTexture::releaseFramebuffer() {
    // The name is deleted only in the context generation that created it; in a later one the same
    // number may belong to another object.
    if (framebuffer_ && generation_ == GLStateCache::getContextGeneration()) {
        glDeleteFramebuffers(1, &framebuffer_);
    }
    framebuffer_ = 0;
    framebufferTextureVersion_ = 0;
}

bool RenderTexture::ensureFramebuffer() {
    if (!texture_) return false;
    // After a new context (or a reloaded texture) the old frame buffer is gone or points at a
    // dead name.
    if (framebuffer_ && generation_ == GLStateCache::getContextGeneration() &&
        framebufferTextureVersion_ == texture_->getVersion()) {
        return true;
    }
    if (framebufferTextureVersion_ != texture_->getVersion()) {
        // The texture was made again, normally in a new context: the old frame buffer's name
        // is not ours to delete (it may already stand for another render texture's).
        framebuffer_ = 0;
    }
    releaseFramebuffer();
    // Creation can happen while another target is bound, so that binding is put back before the
    // status is judged.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    generation_ = GLStateCache::getContextGeneration();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           texture_->getName(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log(LOG_ERROR, "engine", "render texture frame buffer incomplete (0x%x)", status);
        releaseFramebuffer();
        return false;
    }
    // Recorded only on success, so that after a failure the next call tries again.
    framebufferTextureVersion_ = texture_->getVersion();
    return true;
}

void RenderTexture::begin() {
    if (drawing_) return;
    // Must run before the binding and the projection change: quads queued so far belong to the
    // earlier target and are drawn with the projection in force at the flush.
    Renderer::getInstance()->flush();
    if (!ensureFramebuffer()) return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    MatrixStack* stack = MatrixStack::getInstance();
    stack->push(MatrixMode::Projection);
    // One unit per pixel with the origin at the lower left: for a width of 200, x = 50 maps to 50
    // * 2 / 200 - 1 = -0.5.
    stack->load(MatrixMode::Projection,
                Mat4::orthographic(0, static_cast<float>(width_), 0, static_cast<float>(height_),
                                   -1024, 1024));
    stack->push(MatrixMode::ModelView);
    stack->loadIdentity(MatrixMode::ModelView);
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // When begin() could not set up the frame buffer, drawing_ stays false and the clear is
    // skipped, so the target bound at that moment is not wiped.
    if (!drawing_) return;
    // Quads queued earlier are drawn now and then erased; left in the queue they would appear on
    // top of the cleared surface.
    Renderer::getInstance()->flush();
    GLfloat previous[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

void RenderTexture::end() {
    if (!drawing_) return;
    // The queue has to go out while the texture is still bound and this object's projection is
    // still on the stack.
    Renderer::getInstance()->flush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
               previousViewport_[3]);
    MatrixStack* stack = MatrixStack::getInstance();
    stack->pop(MatrixMode::ModelView);
    stack->pop(MatrixMode::Projection);
    drawing_ = false;
}

RefPtr<Image> RenderTexture::newImage(bool asPicture) {
    if (!texture_ || !ensureFramebuffer()) return nullptr;
    // Between begin() and end() this brings quads still in the queue into the texture before the
    // pixels are read.
    Renderer::getInstance()->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    RefPtr<Image> image = makeRef<Image>();
    if (!image->initWithRGBAData(std::move(pixels), width_, height_,
                                 texture_->hasPremultipliedAlpha())) {
        return nullptr;
    }
    // glReadPixels returns the bottom row first, whereas a picture starts with its top row.
    if (asPicture) image->flipVertical();
    return image;
}

bool RenderTexture::saveToPNG(const std::string& path) {
    RefPtr<Image> image = newImage(true);
    return image && image->saveToPNG(path);
}

}  // namespace eng
