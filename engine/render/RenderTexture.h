#pragma once
// Drawing into a texture instead of the screen. Between begin() and end() everything drawn
// (nodes visited, primitives) lands in the texture, with (0, 0) at its lower-left corner and
// one point per pixel.
//
// The texture's first row is the bottom of what was drawn, as for any GL drawing target. To
// get a texture whose first row is the top (like an image file), draw the content flipped.
#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

class RenderTexture : public Ref {
public:
    ~RenderTexture() override;

    static RefPtr<RenderTexture> create(int width, int height);
    bool initWithSize(int width, int height);

    void begin();
    // begin(), then every pixel set to the colour.
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void end();

    Texture2D* getTexture() const { return texture_.get(); }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    // A copy of the content. Rows are in the texture's order (the first row is the texture's
    // first row), so a texture made from the image equals this one; with `asPicture` the rows
    // are turned so that the image looks like what was drawn.
    RefPtr<Image> newImage(bool asPicture = false);
    // The content as it looks, as a PNG file.
    bool saveToPNG(const std::string& path);

private:
    bool ensureFramebuffer();
    void releaseFramebuffer();

    RefPtr<Texture2D> texture_;
    GLuint framebuffer_ = 0;
    unsigned framebufferTextureVersion_ = 0;
    unsigned generation_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {0, 0, 0, 0};
    bool drawing_ = false;
};

}  // namespace eng
