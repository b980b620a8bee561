#pragma once
// A textured rectangle: the whole texture or a sub-rectangle of it, tinted by its colour and
// faded by its opacity, optionally mirrored. Its content size is the rectangle's size and its
// anchor is its centre unless set otherwise. Sprites hand their quads to the Renderer, which
// merges consecutive sprites of one texture and blend function into one draw call.
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/NodeRGBA.h"

namespace eng {

class Sprite : public NodeRGBA {
public:
    // An image file through the texture cache; null when it cannot be loaded.
    static RefPtr<Sprite> create(const std::string& file);
    // A rectangle of the file, in texels from its top-left corner.
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect);

    Sprite();

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Keeps the texture rectangle; the blend function follows the texture's alpha kind.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // In texels from the texture's top-left corner; also sets the content size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The quad in the current model-view space (for the renderer and tests).
    V3F_C4B_T2F_Quad makeQuad() const;
    void draw() override;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
    RefPtr<GLProgram> program_;
};

}  // namespace eng
