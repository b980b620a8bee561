#include "engine/render/Texture2D.h"

#include <algorithm>
#include <set>

#include "engine/platform/Log.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/GLStateCache.h"

namespace eng {
namespace {

std::set<Texture2D*>& liveTextures() {
    static std::set<Texture2D*> live;
    return live;
}

}  // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    releaseName();
}

std::vector<Texture2D*> Texture2D::getLiveTextures() {
    return std::vector<Texture2D*>(liveTextures().begin(), liveTextures().end());
}

void Texture2D::releaseName() {
    // A name from a lost context may now stand for another texture: only delete our own.
    if (name_ && generation_ == GLStateCache::getContextGeneration()) {
        GLStateCache::deleteTexture(name_);
    }
    name_ = 0;
}

void Texture2D::applyFilter() {
    const GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

bool Texture2D::upload(const uint8_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (maxSide > 0 && (width > maxSide || height > maxSide)) {
        log(LOG_ERROR, "engine", "texture of %d x %d exceeds the GL limit %d", width, height, maxSide);
        return false;
    }
    releaseName();
    glGenTextures(1, &name_);
    generation_ = GLStateCache::getContextGeneration();
    ++version_;
    GLStateCache::bindTexture2D(name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    width_ = width;
    height_ = height;
    return true;
}

bool Texture2D::initWithFile(const std::string& path) {
    RefPtr<Image> image = Image::createWithPNGFile(path);
    if (!image || !upload(image->getData(), image->getWidth(), image->getHeight())) return false;
    premultiplied_ = image->isPremultipliedAlpha();
    source_ = Source::File;
    path_ = path;
    return true;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || !upload(image->getData(), image->getWidth(), image->getHeight())) return false;
    premultiplied_ = image->isPremultipliedAlpha();
    source_ = Source::Image;
    return true;
}

bool Texture2D::initWithData(const void* pixels, int width, int height, bool premultipliedAlpha) {
    RefPtr<Image> copy = makeRef<Image>();
    if (!copy->initWithRGBAData(static_cast<const uint8_t*>(pixels), width, height,
                                premultipliedAlpha)) {
        return false;
    }
    if (!upload(copy->getData(), width, height)) return false;
    premultiplied_ = premultipliedAlpha;
    source_ = Source::Data;
    reloadImage_ = copy;
    return true;
}

bool Texture2D::initWithString(const std::string& text, const FontDefinition& definition) {
    RefPtr<Image> image = FontRasterizer::renderText(text, definition);
    if (!image || !upload(image->getData(), image->getWidth(), image->getHeight())) return false;
    premultiplied_ = true;
    source_ = Source::Text;
    text_ = text;
    font_ = definition;
    return true;
}

bool Texture2D::initAsRenderTarget(int width, int height) {
    if (!upload(nullptr, width, height)) return false;
    premultiplied_ = true;
    source_ = Source::RenderTarget;
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    linear_ = true;
    if (!name_) return;
    GLStateCache::bindTexture2D(name_);
    applyFilter();
}

void Texture2D::setAliasTexParameters() {
    linear_ = false;
    if (!name_) return;
    GLStateCache::bindTexture2D(name_);
    applyFilter();
}

void Texture2D::setReloadImage(Image* image) { reloadImage_ = image; }

bool Texture2D::reload() {
    if (reloadImage_) {
        return upload(reloadImage_->getData(), reloadImage_->getWidth(), reloadImage_->getHeight());
    }
    switch (source_) {
        case Source::File: {
            RefPtr<Image> image = Image::createWithPNGFile(path_);
            return image && upload(image->getData(), image->getWidth(), image->getHeight());
        }
        case Source::Text: {
            RefPtr<Image> image = FontRasterizer::renderText(text_, font_);
            return image && upload(image->getData(), image->getWidth(), image->getHeight());
        }
        case Source::RenderTarget:
            // What was drawn into it is gone with the context; the target itself comes back.
            return upload(nullptr, width_, height_);
        case Source::Image:
        case Source::Data:
        case Source::None:
            break;
    }
    log(LOG_WARN, "engine", "a texture of %d x %d has nothing to be made again from", width_,
        height_);
    return false;
}

}  // namespace eng
