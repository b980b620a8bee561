/*
 * Owns one GL texture name, or stands for a rectangle of another texture, and keeps what is needed
 * to fill it again in a new context. The init methods go through upload(), except initAsRegion(),
 * which only points at a page; they record their source after success, and reload() chooses from
 * that record. A name counts as valid only together with the context generation it was made in. A
 * process-wide set of live objects lets a recovery reach them without their owners.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <set>

#include "engine/platform/Log.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/GLStateCache.h"

namespace eng {
namespace {

// The set holds plain pointers and no references, so being listed does not keep a texture alive.
std::set<Texture2D*>& liveTextures() {
    // Never destroyed: textures held by other process-wide objects (the texture cache and its
    // atlas pages) leave the set from their destructors, which may run after this one's.
    static std::set<Texture2D*>* live = new std::set<Texture2D*>();
    return *live;
}

}  // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

// A region's own name is 0, so its destruction leaves the page's GL texture alone and merely drops
// a reference to the page.
Texture2D::~Texture2D() {
    liveTextures().erase(this);
    releaseName();
}

// The result is a copy, so textures made or destroyed during a walk do not disturb its iterators.
// The pointers are not retained: one goes stale if its texture loses the last reference meanwhile.
std::vector<Texture2D*> Texture2D::getLiveTextures() {
    return std::vector<Texture2D*>(liveTextures().begin(), liveTextures().end());
}

// A region answers for its page, since its own name stays 0.
bool Texture2D::isNameCurrent() const {
    if (page_) return page_->isNameCurrent();
    return name_ != 0 && generation_ == GLStateCache::getContextGeneration();
}

void Texture2D::releaseName() {
    // A name from a lost context may now stand for another texture: only delete our own.
    if (name_ && generation_ == GLStateCache::getContextGeneration()) {
        GLStateCache::deleteTexture(name_);
    }
    name_ = 0;
}

// Sets the parameters of whichever texture is bound, so callers bind theirs first.
void Texture2D::applyFilter() {
    const GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Makes a new GL texture each time instead of refilling the old one. The size checks come before
// releaseName(), so a refused size leaves the previous texture, its size and its version as they
// were. Null pixels are allowed and give storage with undefined contents.
bool Texture2D::upload(const uint8_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // A limit still at 0 means the query gave no answer; the check is then skipped.
    if (maxSide > 0 && (width > maxSide || height > maxSide)) {
        log(LOG_ERROR, "engine", "texture of %d x %d exceeds the GL limit %d", width, height, maxSide);
        return false;
    }
    releaseName();
    glGenTextures(1, &name_);
    // Name and generation are set together: releaseName() and isNameCurrent() compare the
    // generation to tell whether the name is still this object's.
    generation_ = GLStateCache::getContextGeneration();
    ++version_;
    GLStateCache::bindTexture2D(name_);
    // Rows are tightly packed. An alignment of 8 left set elsewhere would make GL expect padding
    // after each row of odd width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // OpenGL ES 2 samples a texture whose sides are not powers of two as black unless it is
    // clamped to the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed for every new name: GL's default minifying filter wants mipmaps, and only level 0 is
    // filled here. It also brings back the filtering chosen before a reload.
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

// With no reload image set later, reload() has nothing to use for this source and returns false.
bool Texture2D::initWithImage(Image* image) {
    if (!image || !upload(image->getData(), image->getWidth(), image->getHeight())) return false;
    premultiplied_ = image->isPremultipliedAlpha();
    source_ = Source::Image;
    return true;
}

// The copy is both what gets uploaded and what becomes the reload image, so the caller may free
// its pixels on return. updateRegion() writes into the same copy.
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

// The text and font are stored rather than the drawn pixels; reload() draws them again.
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

bool Texture2D::initAsRegion(Texture2D* page, int x, int y, int width, int height,
                             const std::string& path) {
    // A page that is itself a region is refused, so the chain is never more than one level deep
    // and region offsets need no adding up.
    if (!page || page->getAtlasPage() || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > page->getPixelsWide() || y + height > page->getPixelsHigh()) {
        return false;
    }
    // Any GL texture this object had is given up first; from here on the retained page supplies
    // the name.
    releaseName();
    page_ = page;
    regionX_ = x;
    regionY_ = y;
    width_ = width;
    height_ = height;
    premultiplied_ = page->hasPremultipliedAlpha();
    source_ = Source::Region;
    path_ = path;
    return true;
}

// Shifts the rectangle by the region's origin and divides by the size of the real GL texture. For
// a 100 x 50 region at (10, 2) in a 1024 x 1024 page, its full rectangle gives u from 10/1024 to
// 110/1024 and v from 2/1024 to 52/1024. A texture with no size yet gives 0 to 1 instead of a
// division by zero.
void Texture2D::getTexCoords(const Rect& rect, float* u0, float* v0, float* u1, float* v1) const {
    const Texture2D* gl = page_ ? page_.get() : this;
    const float ox = page_ ? static_cast<float>(regionX_) : 0.0f;
    const float oy = page_ ? static_cast<float>(regionY_) : 0.0f;
    const float tw = static_cast<float>(gl->width_), th = static_cast<float>(gl->height_);
    if (tw <= 0 || th <= 0) {
        *u0 = *v0 = 0;
        *u1 = *v1 = 1;
        return;
    }
    *u0 = (ox + rect.origin.x) / tw;
    *u1 = (ox + rect.origin.x + rect.size.width) / tw;
    *v0 = (oy + rect.origin.y) / th;
    *v1 = (oy + rect.origin.y + rect.size.height) / th;
}

// Regions are refused: pixels are changed through the page, which owns both the GL texture and the
// copy.
bool Texture2D::updateRegion(int x, int y, int width, int height, const uint8_t* pixels) {
    if (page_ || !pixels || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > width_ ||
        y + height > height_) {
        return false;
    }
    // setReloadImage() accepts an image of any size, but the offsets below count in rows of
    // width_, so a copy of another size is left untouched.
    if (reloadImage_ && reloadImage_->getWidth() == width_ && reloadImage_->getHeight() == height_) {
        uint8_t* dst = reloadImage_->getData();
        for (int row = 0; row < height; ++row) {
            // The source rows are packed at the rectangle's width, the destination rows at the
            // texture's. In a texture 1024 wide, row 1 of a rectangle at (8, 0) starts at byte
            // (1024 + 8) * 4 = 4128.
            std::copy(pixels + static_cast<size_t>(row) * width * 4,
                      pixels + static_cast<size_t>(row + 1) * width * 4,
                      dst + (static_cast<size_t>(y + row) * width_ + x) * 4);
        }
    }
    // The kept copy was changed first, so making the whole texture again from it already includes
    // the new rectangle.
    if (!isNameCurrent()) return reload();
    // Binding through the cache first draws the sprites queued with the old pixels.
    GLStateCache::bindTexture2D(name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return true;
}

// The choice is remembered even without a GL texture, and upload() applies it later. On a region
// it reaches the page, and so every other region of that page.
void Texture2D::setAntiAliasTexParameters() {
    if (page_) {
        page_->setAntiAliasTexParameters();
        return;
    }
    linear_ = true;
    if (!name_) return;
    GLStateCache::bindTexture2D(name_);
    applyFilter();
}

void Texture2D::setAliasTexParameters() {
    if (page_) {
        page_->setAliasTexParameters();
        return;
    }
    linear_ = false;
    if (!name_) return;
    GLStateCache::bindTexture2D(name_);
    applyFilter();
}

// Retains the image; null takes the override away, and reload() goes back to the recorded source.
void Texture2D::setReloadImage(Image* image) { reloadImage_ = image; }

// Tries the reload image first, then the recorded source. upload() sets the size again, so a file
// or image whose dimensions changed changes this texture's too.
bool Texture2D::reload() {
    // A region has no GL texture of its own: its page is made again from the page's copy.
    if (page_) return true;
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
        case Source::Region:
        case Source::None:
            break;
    }
    log(LOG_WARN, "engine", "a texture of %d x %d has nothing to be made again from", width_,
        height_);
    return false;
}

}  // namespace eng
