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
    for (Texture2D* texture : Texture2D::getLiveTextures()) {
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
