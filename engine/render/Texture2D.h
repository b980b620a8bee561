#pragma once
// A GL texture of RGBA8 pixels. It remembers what made it (a file, an image, pixel data, a
// text with its font, or an empty render target) so that it can be made again in a new GL
// context (see TextureReloader).
#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/FontDefinition.h"
#include "engine/render/Image.h"

namespace eng {

class Texture2D : public Ref {
public:
    enum class Source { None, File, Image, Data, Text, RenderTarget, Region };

    Texture2D();
    ~Texture2D() override;

    // From a PNG file (through FileUtils' search paths); the file is read again on reload.
    bool initWithFile(const std::string& path);
    // From an image's pixels. The image is not kept: register it with TextureReloader when
    // the texture must survive a context loss.
    bool initWithImage(Image* image);
    // From width * height RGBA8 pixels, rows from the top; a copy is kept for the reload.
    bool initWithData(const void* pixels, int width, int height, bool premultipliedAlpha);
    // Text drawn with FreeType in the font definition's box (see FontRasterizer).
    bool initWithString(const std::string& text, const FontDefinition& definition);
    // Uninitialised pixels, as a drawing target (RenderTexture).
    bool initAsRenderTarget(int width, int height);
    // The rectangle (x, y, width, height) of `page`, in texels from its top-left corner, as a
    // texture of its own (an image packed into an atlas page, see TextureAtlas): size,
    // content size and texel coordinates are the rectangle's, the GL name is the page's.
    // `path` is the file the pixels came from.
    bool initAsRegion(Texture2D* page, int x, int y, int width, int height, const std::string& path);

    // For a region, the page's GL texture.
    GLuint getName() const { return page_ ? page_->getName() : name_; }
    // True when the GL texture exists and belongs to the current context.
    bool isNameCurrent() const;
    // The atlas page a region lies in; null for a texture of its own.
    Texture2D* getAtlasPage() const { return page_.get(); }
    // Where a region lies in its page, in texels from the page's top-left corner.
    Point getRegionOrigin() const { return Point(static_cast<float>(regionX_), static_cast<float>(regionY_)); }
    // GL texture coordinates (0..1, v from the top row) of a rectangle given in this
    // texture's texels from its top-left corner.
    void getTexCoords(const Rect& rect, float* u0, float* v0, float* u1, float* v1) const;
    // Replaces a rectangle of the texture's pixels (RGBA8, rows from the top), in GL and in
    // the copy kept for a reload.
    bool updateRegion(int x, int y, int width, int height, const uint8_t* pixels);
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool premultiplied) { premultiplied_ = premultiplied; }
    Source getSource() const { return source_; }
    // Grows each time the GL texture is made (again): holders of GL objects tied to the
    // name, such as a render texture's frame buffer, know when to make theirs again.
    unsigned getVersion() const { return version_; }
    const std::string& getFilePath() const { return path_; }

    // Linear filtering (the default) or nearest. A region changes its page's filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Makes the GL texture again from its source in the current context. The image given by
    // setReloadImage wins over every other source.
    bool reload();
    // Deletes the GL texture when it belongs to the current context and forgets its name
    // (the size and source stay for the next reload).
    void releaseName();
    void setReloadImage(Image* image);
    Image* getReloadImage() const { return reloadImage_.get(); }

    // Every texture alive now (for the reload after a context loss).
    static std::vector<Texture2D*> getLiveTextures();

private:
    bool upload(const uint8_t* pixels, int width, int height);
    void applyFilter();

    GLuint name_ = 0;
    unsigned generation_ = 0;
    unsigned version_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    bool linear_ = true;
    Source source_ = Source::None;
    std::string path_;
    std::string text_;
    FontDefinition font_;
    RefPtr<Image> reloadImage_;
    RefPtr<Texture2D> page_;
    int regionX_ = 0;
    int regionY_ = 0;
};

}  // namespace eng
