// The texture operations of QVGenGuiUtils: value strips drawn in the engine, shapes drawn by
// the host through QVGenGuiImage.
#include <cmath>
#include <string>

#include "engine/render/RenderTexture.h"
#include "engine/render/TextureReloader.h"
#include "engine/scene/Sprite.h"
#include "generic/gui/QVGenGuiImage.h"
#include "generic/gui/QVGenGuiUtils.h"

namespace {

// Side of a slice or of the strip: ceil, then truncated to an int, never negative.
int wholeSide(float v) {
    // Written as a negated test so that NaN also gives 0 instead of reaching the cast.
    if (!(v > 0)) return 0;
    const double up = std::ceil(static_cast<double>(v));
    // The cap is tested before the cast, because converting a double outside the int range is
    // undefined. 12.2 gives 13 and 70000 gives 65535.
    return up >= 65535.0 ? 65535 : static_cast<int>(up);
}

// Side of a host-drawn shape. The fraction is dropped, so 12.9 gives 12 where wholeSide gives 13,
// and 0.5 gives 0. NaN and negative values give 0 as well.
int truncatedSide(float v) {
    if (!(v > 0)) return 0;
    return v >= 65535.0f ? 65535 : static_cast<int>(v);
}

// A texture made from the image, rebuilt from it after a lost GL context.
eng::RefPtr<eng::Texture2D> textureFromImage(QVGenGuiImage* image) {
    eng::RefPtr<eng::Texture2D> texture = eng::makeRef<eng::Texture2D>();
    // Registration with the reloader comes after this check, so a texture that failed to
    // initialise is not registered.
    if (!texture->initWithImage(image)) return nullptr;
    eng::TextureReloader::addImageTexture(texture.get(), image);
    return texture;
}

// The common path of the text and shape functions below: `init` fills a new image through one of
// its initWith calls, and the image becomes a texture. `init` runs before this function returns
// and is not kept, which is why the callers' lambdas can capture their arguments by reference.
template <class Init>
eng::RefPtr<eng::Texture2D> hostTexture(Init init) {
    eng::RefPtr<QVGenGuiImage> image = eng::makeRef<QVGenGuiImage>();
    // A false result from the image ends here, and the caller of the texture function gets null.
    if (!init(image.get())) return nullptr;
    return textureFromImage(image.get());
}

// The text of one entry of a value strip: a string object itself, an integer object in
// decimal; nothing for anything else.
bool entryText(const eng::Ref* entry, std::string* text) {
    if (const auto* s = dynamic_cast<const eng::String*>(entry)) {
        *text = s->getString();
        return true;
    }
    if (const auto* i = dynamic_cast<const eng::Integer*>(entry)) {
        *text = std::to_string(i->getValue());
        return true;
    }
    // A null entry also ends here, since dynamic_cast of a null pointer gives null. `text` is left
    // as it was.
    return false;
}

// Builds the font for a whole strip. A given definition supplies alignment, colour, shadow and
// stroke, but its name, size and dimensions are replaced by the arguments; without one the text is
// centred and white.
eng::FontDefinition stripFont(const eng::Size& cellSize, const eng::String* fontName,
                              float fontSize, const eng::FontDefinition* definition) {
    eng::FontDefinition font;
    if (definition) {
        font = *definition;
    } else {
        font.alignment = eng::TextAlignment::Center;
        font.vertAlignment = eng::VerticalTextAlignment::Center;
        font.fontFillColor = eng::colors::kWhite;
        font.shadow = eng::FontShadow();
        font.stroke = eng::FontStroke();
    }
    // Set after the branch so that it overrides the definition too; a null name becomes an empty
    // string.
    font.fontName = fontName ? fontName->getString() : std::string();
    // Sizes outside the range between 0 and 4096, and NaN, become 0, which keeps the cast in
    // range. 14.7 becomes 14.
    font.fontSize = fontSize > 0 && fontSize < 4096 ? static_cast<int>(fontSize) : 0;
    // The text box keeps the unrounded cell size while slices are rounded up: a width of 20.5
    // gives a 20.5 box in a slice of 21.
    font.dimensions = cellSize;
    return font;
}

}  // namespace

// Draws the entries from left to right into one render target and returns the target's texture.
// Both sides of a cell are rounded up first, so three entries of 20.2 by 30 give a strip of 63 by
// 30.
eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureForValues(const eng::Array* values,
                                                            const eng::Size& cellSize,
                                                            const eng::String* fontName,
                                                            float fontSize, bool /*flag*/,
                                                            const eng::FontDefinition* definition) {
    const size_t count = values ? values->count() : 0;
    const int slice = wholeSide(cellSize.width);
    // Multiplied in 64 bits, because a slice can be 65535 wide and a large count would overflow an
    // int before the limit below is tested.
    const long long stripWidth = static_cast<long long>(slice) * static_cast<long long>(count);
    const int height = wholeSide(cellSize.height);
    // The limit applies to the whole strip, not to one slice: 90 slices of 700 make 63000 and
    // pass, 100 make 70000 and give null.
    if (count == 0 || slice == 0 || height == 0 || stripWidth > 65535) return nullptr;

    const eng::FontDefinition font = stripFont(cellSize, fontName, fontSize, definition);
    eng::RefPtr<eng::RenderTexture> target =
        eng::RenderTexture::create(static_cast<int>(stripWidth), height);
    if (!target) return nullptr;
    // The clear to transparent is what a slice shows when its entry draws nothing. There is no
    // return between here and end(), so a failing entry cannot leave the target open.
    target->beginWithClear(0, 0, 0, 0);
    int x = 0;
    for (const eng::RefPtr<eng::Ref>& entry : values->objects()) {
        std::string text;
        // An entry without text, or whose texture or sprite cannot be made, leaves its slice blank
        // and does not fail the strip.
        if (entryText(entry.get(), &text)) {
            eng::RefPtr<eng::Texture2D> textTexture = eng::makeRef<eng::Texture2D>();
            if (textTexture->initWithString(text, font)) {
                eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(textTexture.get());
                if (sprite) {
                    // With the anchor at the lower-left corner, the position below is the left
                    // edge of the slice.
                    sprite->setAnchorPoint(eng::Point(0, 0));
                    sprite->setPosition(eng::Point(static_cast<float>(x), 0));
                    // Drawn upside down, so the texture's first row is the top of the strip.
                    sprite->setFlipY(true);
                    // The sprite belongs to no scene, so it is visited by hand; between begin and
                    // end this draws into the target.
                    sprite->visit();
                }
            }
        }
        // Advances for skipped entries as well, so that entry i starts at i times the slice: with
        // a slice of 21, entry 2 starts at 42.
        x += slice;
    }
    // Drawing must be finished before the target's texture is handed out and its pixels are copied
    // below.
    target->end();

    // The local target is released on return, so the result holds a reference to the texture
    // itself.
    eng::RefPtr<eng::Texture2D> texture(target->getTexture());
    texture->setPremultipliedAlpha(true);
    texture->setAntiAliasTexParameters();
    // A drawn strip has no source image, so its pixels are read back for the reloader to rebuild
    // it after a lost GL context. If no copy comes back, the texture is still returned, only
    // unregistered.
    eng::RefPtr<eng::Image> copy = target->newImage();
    if (copy) eng::TextureReloader::addImageTexture(texture.get(), copy.get());
    return texture;
}

// Turns consecutive numbers into decimal strings and leaves the drawing to textureForValues: first
// 5 and count 3 give the entries 5, 6 and 7.
eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureForValuesRange(int first, int count,
                                                                 const eng::Size& cellSize,
                                                                 const eng::String* fontName,
                                                                 float fontSize, bool flag,
                                                                 const eng::FontDefinition* definition) {
    // A slice is at least one pixel wide, so more than 65535 entries could not fit the strip
    // limit; refusing here avoids building the list.
    if (count <= 0 || count > 65535) return nullptr;
    eng::RefPtr<eng::Array> values = eng::Array::createWithCapacity(static_cast<size_t>(count));
    // Counted in 64 bits so that a range running past the largest int does not overflow: first
    // 2147483647 with count 2 ends at 2147483648.
    for (long long v = first; v < static_cast<long long>(first) + count; ++v)
        values->addObject(eng::String::create(std::to_string(v)).get());
    return textureForValues(values.get(), cellSize, fontName, fontSize, flag, definition);
}

// The arguments reach the image unchanged and in the same order; nothing is truncated or checked
// here.
eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureTextInRect(const eng::String* textA,
                                                             const eng::String* textB, int a,
                                                             int alignment, int b, int c,
                                                             const eng::Color4F& first,
                                                             const eng::Color4F& second) {
    return hostTexture([&](QVGenGuiImage* image) {
        return image->initWithTextInRect(textA, textB, a, alignment, b, c, first, second);
    });
}

// Takes no alignment, and `c` comes after the colours here, whereas textureTextInRect has it
// before them.
eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureTextCenteredInRect(const eng::String* textA,
                                                                     const eng::String* textB,
                                                                     int a, int b,
                                                                     const eng::Color4F& first,
                                                                     const eng::Color4F& second,
                                                                     int c) {
    return hostTexture([&](QVGenGuiImage* image) {
        return image->initWithTextCenteredInRect(textA, textB, a, b, first, second, c);
    });
}

eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureRoundedRect(float width, float height,
                                                              float radiusX, float radiusY,
                                                              const eng::Color4F& first,
                                                              const eng::Color4F& second,
                                                              float lineWidth) {
    return hostTexture([&](QVGenGuiImage* image) {
        // The image takes the radii before the sides, the reverse of this function's own order.
        // Only the sides are truncated: a width of 40.9 is passed as 40, a radius of 4.5 stays
        // 4.5.
        return image->initWithRoundedRect(radiusX, radiusY, truncatedSide(width),
                                          truncatedSide(height), first, second, lineWidth);
    });
}

// Handles its arguments exactly as textureRoundedRect does; only the image call differs.
eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureRoundedRectAlt(float width, float height,
                                                                 float radiusX, float radiusY,
                                                                 const eng::Color4F& first,
                                                                 const eng::Color4F& second,
                                                                 float lineWidth) {
    return hostTexture([&](QVGenGuiImage* image) {
        return image->initWithRoundedRectAlt(radiusX, radiusY, truncatedSide(width),
                                             truncatedSide(height), first, second, lineWidth);
    });
}

eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureCircleInRect(float width, float height, float r,
                                                               const eng::Color4F& first,
                                                               const eng::Color4F& second,
                                                               float lineWidth) {
    return hostTexture([&](QVGenGuiImage* image) {
        // `r` goes first and keeps its fraction: 10.5 with sides of 21.9 arrives as 10.5, 21, 21.
        return image->initWithCircle(r, truncatedSide(width), truncatedSide(height), first, second,
                                     lineWidth);
    });
}

// Same parameters and truncation as textureCircleInRect, so a caller can switch between the two
// without changing its arguments.
eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureCircleGradientInRect(float width, float height,
                                                                       float r,
                                                                       const eng::Color4F& first,
                                                                       const eng::Color4F& second,
                                                                       float lineWidth) {
    return hostTexture([&](QVGenGuiImage* image) {
        return image->initWithCircleGradient(r, truncatedSide(width), truncatedSide(height), first,
                                             second, lineWidth);
    });
}

eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureXInRect(float width, float height, float s,
                                                          const eng::Color4F& color,
                                                          float lineWidth) {
    return hostTexture([&](QVGenGuiImage* image) {
        // `s` is passed ahead of the sides and is not truncated.
        return image->initWithX(s, truncatedSide(width), truncatedSide(height), color, lineWidth);
    });
}

eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureStarInRect(float width, float height,
                                                             const eng::Color4F& color) {
    return hostTexture([&](QVGenGuiImage* image) {
        // A side below 1 reaches the image as 0; if the image refuses it, the result is null.
        return image->initWithStar(truncatedSide(width), truncatedSide(height), color);
    });
}

eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureLineInRect(const eng::Size& size,
                                                             const eng::Point& from,
                                                             const eng::Point& to,
                                                             float lineWidth,
                                                             const eng::Color4F& color) {
    return hostTexture([&](QVGenGuiImage* image) {
        // The size is passed whole, so fractional sides reach the image, unlike the separate width
        // and height of the shapes above.
        return image->initWithLine(size, from, to, lineWidth, color);
    });
}

// Takes the same arguments in the same order as textureLineInRect and differs only in the image
// call.
eng::RefPtr<eng::Texture2D> QVGenGuiUtils::textureLineInRectAlt(const eng::Size& size,
                                                                const eng::Point& from,
                                                                const eng::Point& to,
                                                                float lineWidth,
                                                                const eng::Color4F& color) {
    return hostTexture([&](QVGenGuiImage* image) {
        return image->initWithLineAlt(size, from, to, lineWidth, color);
    });
}
