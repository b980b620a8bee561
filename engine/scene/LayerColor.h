#pragma once
// A layer filled with one colour. Its blend function applies to the fill (straight colours:
// source alpha, one minus source alpha, unless set otherwise).
#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    // The window's size.
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw() override;

private:
    Color3B color_;
    uint8_t opacity_ = 255;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace eng
