#include "engine/render/TextureReloader.h"

#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"

namespace eng {

void TextureReloader::addImageTexture(Texture2D* texture, Image* image) {
    if (texture) texture->setReloadImage(image);
}

int TextureReloader::reloadAllTextures() {
    int failed = 0;
    const std::vector<Texture2D*> live = Texture2D::getLiveTextures();
    // All names go first, then every texture is made again: when the context was replaced
    // without notice, an old name deleted late could otherwise hit a texture just rebuilt.
    for (Texture2D* texture : live) texture->releaseName();
    for (Texture2D* texture : live) {
        if (!texture->reload()) ++failed;
    }
    return failed;
}

int TextureReloader::reloadAll() {
    GLStateCache::invalidate();
    ShaderCache::getInstance()->reloadDefaultShaders();
    drawInit();
    return reloadAllTextures();
}

}  // namespace eng
