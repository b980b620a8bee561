#pragma once
// RGBA pixels, 8 bits per component, rows from the top of the picture down. PNG files are
// read and written with libpng.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace eng {

class Image : public Ref {
public:
    static RefPtr<Image> createWithPNGFile(const std::string& path);
    static RefPtr<Image> create(int width, int height, const Color4B& fill = Color4B());

    // The file through FileUtils' search paths. Its colours are multiplied by their alpha on
    // the way in (textures filter and blend premultiplied colours correctly).
    bool initWithPNGFile(const std::string& path);
    bool initWithPNGData(const uint8_t* data, size_t size);
    // Takes `pixels` (width * height * 4 bytes, rows from the top) as the image's content.
    bool initWithRGBAData(std::vector<uint8_t> pixels, int width, int height, bool premultiplied);
    // Copies width * height * 4 bytes.
    bool initWithRGBAData(const uint8_t* pixels, int width, int height, bool premultiplied);

    // Writes a PNG (colours divided by alpha again when the image is premultiplied). With
    // `opaque` every pixel is written with alpha 255, as a screen shows it.
    bool saveToPNG(const std::string& path, bool opaque = false) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getBitsPerComponent() const { return 8; }
    bool hasAlpha() const { return true; }
    bool isPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool premultiplied) { premultiplied_ = premultiplied; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataLength() const { return pixels_.size(); }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }

    // Pixel at column x, row y (row 0 at the top); zero outside the image.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);
    // Turns the rows upside down.
    void flipVertical();
    // Straight colours multiplied by their alpha (no-op when already premultiplied).
    void premultiplyAlpha();

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
};

}  // namespace eng
