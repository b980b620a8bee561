#pragma once
// Textures of image files, one per file name: asking twice gives the same texture.
#include <map>
#include <string>

#include "engine/render/Texture2D.h"

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the PNG file `path` (loaded on first use); null when it cannot be loaded.
    Texture2D* addImage(const std::string& path);
    // The texture kept under `key`, or null.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops the textures nothing else holds any more.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace eng
