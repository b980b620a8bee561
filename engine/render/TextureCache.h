#pragma once
// Textures of image files, one per file name: asking twice gives the same texture.
//
// Small images are packed into the pages of a runtime atlas (TextureAtlas) as they are loaded:
// the texture handed out is a region of a page with the image's own size, file name and
// texels, so sprites of different files share one GL texture and one draw call.
#include <map>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"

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

    // On by default. Images loaded while it is off get textures of their own (to measure
    // what the atlas saves); images already loaded stay where they are.
    void setAtlasEnabled(bool enabled) { atlasEnabled_ = enabled; }
    bool isAtlasEnabled() const { return atlasEnabled_; }
    TextureAtlas* getAtlas() { return &atlas_; }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
    TextureAtlas atlas_;
    bool atlasEnabled_ = true;
};

}  // namespace eng
