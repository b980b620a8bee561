/*
 * Turns a texture region into a tinted quad for the renderer. The create functions lead through
 * the init functions to setTexture() and setTextureRect(), and return null when there is no
 * texture. Those two setters fix the blend function, the region and the content size; draw() then
 * has makeQuad() build the corners from that state and the current model-view matrix.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    if (!sprite->initWithFile(file)) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    if (!sprite->initWithFile(file, rect)) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    if (!sprite->initWithTexture(texture)) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    if (!sprite->initWithTexture(texture, rect)) return nullptr;
    return sprite;
}

Sprite::Sprite() { setAnchorPoint(Point(0.5f, 0.5f)); }

// Leaves the sprite without a texture and with an empty rectangle, so draw() skips it until both
// are set.
bool Sprite::init() {
    texture_ = nullptr;
    setTextureRect(Rect());
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

// Picks the blend function afresh on each call, so a custom one must be set with setBlendFunc()
// after this.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    blend_ = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::alphaNonPremultiplied()
                                                          : BlendFunc::alphaPremultiplied();
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

V3F_C4B_T2F_Quad Sprite::makeQuad() const {
    const float w = rect_.size.width, h = rect_.size.height;
    float u0 = 0, u1 = 1, t0 = 0, t1 = 1;
    // Texture rows run from the top of the picture; a region maps into its atlas page.
    if (texture_) texture_->getTexCoords(rect_, &u0, &t0, &u1, &t1);
    // A flip swaps texture coordinates only; the corners, and with them the content size and
    // anchor, stay put.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(t0, t1);

    const Color3B& c = getColor();
    const uint8_t o = getOpacity();
    uint8_t r = c.r, g = c.g, b = c.b;
    // Premultiplied blending expects colour already scaled by alpha, so the tint is scaled here;
    // otherwise the blend function applies alpha. Adding 127 rounds to nearest: colour 200 at
    // opacity 128 gives (25600 + 127) / 255 = 100.
    if (!texture_ || texture_->hasPremultipliedAlpha()) {
        r = static_cast<uint8_t>((c.r * o + 127) / 255);
        g = static_cast<uint8_t>((c.g * o + 127) / 255);
        b = static_cast<uint8_t>((c.b * o + 127) / 255);
    }
    const Mat4& mv = MatrixStack::getInstance()->top(MatrixMode::ModelView);
    auto vertex = [&](float x, float y, float u, float t) {
        V3F_C4B_T2F v;
        mv.transformPoint(x, y, &v.x, &v.y, &v.z);
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = o;
        v.u = u;
        v.v = t;
        return v;
    };
    // Corners go top-left, bottom-left, top-right, bottom-right. Local y grows upwards, so y = h
    // takes t0, the top of the region unless flipped.
    return V3F_C4B_T2F_Quad{vertex(0, h, u0, t0), vertex(0, 0, u0, t1), vertex(w, h, u1, t0),
                            vertex(w, 0, u1, t1)};
}

void Sprite::draw() {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    // The shader is looked up on the first draw and kept; a failed lookup draws nothing and is
    // tried again at the next draw.
    if (!program_) {
        program_ = ShaderCache::getInstance()->programForKey(ShaderCache::kShaderPositionTextureColor);
        if (!program_) return;
    }
    Renderer::getInstance()->drawQuad(texture_->getName(), blend_, program_.get(), makeQuad());
}

}  // namespace eng
