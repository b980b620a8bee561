/*
 * Maps file names to retained textures, loading on a miss. A load tries the atlas first and falls
 * back to a separate texture when the atlas declines the image. Callers get plain pointers, so one
 * who keeps a texture past its removal from the cache must hold a reference.
 */
#include "engine/render/TextureCache.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

// Failures are not stored, so a later call for the same path tries the file again.
Texture2D* TextureCache::addImage(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.get();
    RefPtr<Texture2D> texture;
    if (atlasEnabled_) {
        RefPtr<Image> image = Image::createWithPNGFile(path);
        if (!image) return nullptr;
        texture = atlas_.addImage(image.get(), path);
    }
    // Reached with the atlas off or the image declined. The file is decoded again here, which
    // leaves the texture with its path as the source for a reload.
    if (!texture) {
        texture = makeRef<Texture2D>();
        if (!texture->initWithFile(path)) return nullptr;
    }
    textures_[path] = texture;
    return texture.get();
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference. Dropping a region frees no room in its page,
        // which the atlas still holds.
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Both steps are needed: regions and the atlas each hold references to the pages.
void TextureCache::removeAllTextures() {
    textures_.clear();
    atlas_.clear();
}

}  // namespace eng
