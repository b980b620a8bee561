#pragma once
// A node with a colour and an opacity. Sprites, colour layers and custom-drawn nodes (an
// error cross, say) derive from it; a subclass draws in draw() with getDisplayColor4F().
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace eng {

class NodeRGBA : public Node {
public:
    static RefPtr<NodeRGBA> create();
    // Initialisation hook of subclasses; true when the node can be used.
    virtual bool init() { return true; }

    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // 0 transparent .. 255 opaque.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Colour and opacity as four floats of 0 to 1 (not premultiplied).
    Color4F getDisplayColor4F() const {
        return Color4F(color_.r / 255.0f, color_.g / 255.0f, color_.b / 255.0f, opacity_ / 255.0f);
    }

private:
    Color3B color_ = colors::kWhite;
    uint8_t opacity_ = 255;
};

}  // namespace eng
