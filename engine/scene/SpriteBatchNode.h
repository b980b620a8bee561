#pragma once
// A parent for many sprites of one texture. Its sprites are drawn one after another with
// nothing between them, so the renderer sends them in one draw call. Sprites of another
// texture (or other nodes) are refused.
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    static RefPtr<SpriteBatchNode> create(const std::string& file,
                                          unsigned capacity = kDefaultCapacity);
    static RefPtr<SpriteBatchNode> createWithTexture(Texture2D* texture,
                                                     unsigned capacity = kDefaultCapacity);

    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    // How many sprites it expects (room is reserved for them; more are still taken).
    unsigned getCapacity() const { return capacity_; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

private:
    RefPtr<Texture2D> texture_;
    unsigned capacity_ = kDefaultCapacity;
};

}  // namespace eng
