#pragma once
// Rebuilds GL resources after the GL context was lost and a new one made: every live texture
// from what made it, and the engine's programs.
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

class TextureReloader {
public:
    // The texture is made again from `image` (retained) at the next reload.
    static void addImageTexture(Texture2D* texture, Image* image);
    // Every live texture again in the current context. Returns how many failed.
    static int reloadAllTextures();
    // Invalidates the GL state cache and rebuilds the shaders, the drawing primitives' state
    // and all textures: the whole recovery after a new context.
    static int reloadAll();
};

}  // namespace eng
