/*
 * Holds a picture as tightly packed 8-bit RGBA rows, and reads and writes it as PNG through
 * libpng. Decoding brings the file's pixel format to RGBA and then premultiplies; saving works on
 * a copy and divides the alpha out again. The members are assigned only after decoding or checking
 * has succeeded, so a failed init leaves the image as it was. premultiplied_ records how the
 * stored colours are meant and has to change together with them. libpng reports errors by jumping
 * back to the setjmp in the calling method.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

// Guards against images whose size alone would exhaust memory.
constexpr int kMaxSide = 16384;

// Borrows the bytes, which must stay alive until decoding ends.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->offset + length > reader->size) {
        // png_error jumps to the setjmp in initWithPNGData and does not come back, so the copy
        // below never runs past the data.
        png_error(png, "truncated PNG data");
        return;
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The bytes are already in the vector. A null callback would make libpng use its stdio flush,
// which takes the io pointer for a FILE.
void flushNothing(png_structp) {}

void warnQuietly(png_structp, png_const_charp) {}

}  // namespace

RefPtr<Image> Image::createWithPNGFile(const std::string& path) {
    RefPtr<Image> image = makeRef<Image>();
    if (!image->initWithPNGFile(path)) return nullptr;
    return image;
}

// The fill is stored as given and marked as not premultiplied, so a translucent fill keeps its
// full colour until premultiplyAlpha runs.
RefPtr<Image> Image::create(int width, int height, const Color4B& fill) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    RefPtr<Image> image = makeRef<Image>();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
    image->initWithRGBAData(std::move(pixels), width, height, false);
    return image;
}

bool Image::initWithPNGFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    std::string content;
    if (!files->getContents(full, &content)) {
        log(LOG_ERROR, "engine", "cannot read image %s", path.c_str());
        return false;
    }
    if (!initWithPNGData(reinterpret_cast<const uint8_t*>(content.data()), content.size())) {
        log(LOG_ERROR, "engine", "cannot decode image %s", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithPNGData(const uint8_t* data, size_t size) {
    // The size test comes first because the signature test reads 8 bytes. They are not consumed:
    // the reader starts at offset 0 and libpng reads them again.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnQuietly);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Both live outside the setjmp scope so a decoding error can free them.
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    MemoryReader reader{data, size, 0};
    // An error in a libpng call below lands here a second time with a nonzero value; the return
    // then frees the vectors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The size comes from the file's header and is checked before memory for the pixels is taken
    // from it.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // Whatever the file holds becomes 8-bit RGBA.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Transparency stored as a palette table or a key colour becomes a real alpha channel, which
    // is why the filler below is skipped when this chunk is present.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Adds opaque alpha where the file has none: an 8-bit gray pixel of 90 becomes 90, 90, 90 and
    // then 90, 90, 90, 255.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Must follow all the conversion requests; it updates info so that png_get_rowbytes gives the
    // size of a converted row.
    png_read_update_info(png, info);
    // The row pointers below are spaced width * 4 bytes apart, so a row of another size would
    // overrun its place or leave gaps.
    if (png_get_rowbytes(png, info) != width * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    pixels.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    // The pointers lead into pixels, which must not be resized until the image has been read.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    // Reads on to the end of the file, so data cut off after the last row still fails the load.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    pixels_ = std::move(pixels);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    // Must be cleared first: on a reused image the flag may still be true, and premultiplyAlpha
    // would then return without touching the new pixels.
    premultiplied_ = false;
    premultiplyAlpha();
    return true;
}

bool Image::initWithRGBAData(std::vector<uint8_t> pixels, int width, int height,
                             bool premultiplied) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    // Indexing elsewhere relies on this exact size.
    if (pixels.size() != static_cast<size_t>(width) * height * 4) return false;
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    return true;
}

// The buffer must hold at least width * height * 4 bytes, which cannot be checked from a pointer.
bool Image::initWithRGBAData(const uint8_t* pixels, int width, int height, bool premultiplied) {
    if (!pixels || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    std::vector<uint8_t> copy(pixels, pixels + static_cast<size_t>(width) * height * 4);
    return initWithRGBAData(std::move(copy), width, height, premultiplied);
}

void Image::premultiplyAlpha() {
    // A second pass would darken translucent pixels again.
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. Alpha
        // 255 leaves a colour unchanged and alpha 0 makes it 0.
        for (int c = 0; c < 3; ++c) pixels_[i + c] = static_cast<uint8_t>((pixels_[i + c] * a + 127) / 255);
    }
    premultiplied_ = true;
}

// Returns the bytes as stored, so colours of a premultiplied image come back premultiplied. A
// point outside gives a default colour.
Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Stores the colour unchanged; for a premultiplied image the caller must pass it already
// multiplied. Points outside are ignored.
void Image::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::flipVertical() {
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows in pairs; with height 5 these are 0 and 4, then 1 and 3, and the middle row
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* top = &pixels_[y * rowBytes];
        uint8_t* bottom = &pixels_[(height_ - 1 - y) * rowBytes];
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
}

bool Image::saveToPNG(const std::string& path, bool opaque) const {
    if (width_ <= 0 || height_ <= 0) return false;
    std::vector<uint8_t> straight(pixels_);
    for (size_t i = 0; i + 3 < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        // Alpha 0 has no colour to recover and would divide by zero, and alpha 255 needs no
        // change. With opaque the premultiplied colours are kept, which looks like the image drawn
        // over black.
        if (premultiplied_ && a > 0 && a < 255 && !opaque) {
            for (int c = 0; c < 3; ++c) {
                // The stored 100 at alpha 128 gives 25564 / 128 = 199, so a colour that began as
                // 200 can come back one off.
                const unsigned v = (straight[i + c] * 255u + a / 2) / a;
                // A colour larger than its alpha would overflow a byte: 200 at alpha 100 gives 510
                // and is held at 255.
                straight[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
        }
        if (opaque) straight[i + 3] = 255;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnQuietly);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> encoded;
    std::vector<png_bytep> rows(height_);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &encoded, writeToVector, flushNothing);
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) rows[y] = straight.data() + static_cast<size_t>(y) * width_ * 4;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The file is written only once encoding has finished, so a libpng error leaves whatever is at
    // path untouched.
    return FileUtils::getInstance()->writeFileAtomically(path, encoded.data(), encoded.size());
}

}  // namespace eng
