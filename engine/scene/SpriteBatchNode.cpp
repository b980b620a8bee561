/*
 * Builds a batch around one texture and admits only sprites that share it. Both create functions
 * return null when there is no texture to use.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace eng {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    RefPtr<SpriteBatchNode> batch = makeRef<SpriteBatchNode>();
    if (!batch->initWithTexture(texture, capacity)) return nullptr;
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture) return false;
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

// The cast gives null for a null child as well as for a node that is no Sprite, so one test
// refuses both. Textures are compared by pointer, not by content. A refused child is only logged.
void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || sprite->getTexture() != texture_.get()) {
        log(LOG_ERROR, "engine", "a sprite batch node takes only sprites of its own texture");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace eng
