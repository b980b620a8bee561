/*
 * Turns a UTF-8 string into one premultiplied RGBA image in two stages. Layout measures code
 * points with whole-pixel FreeType advances, wraps them into lines and settles the image size and
 * the text's place in it. Drawing then collects glyph coverage in 8-bit masks, one for the fill
 * and one for the outline, and colour comes in only when the masks are composed into pixels. Open
 * faces stay in a process-wide cache between calls and carry the current pixel size, so the size
 * has to be set before anything is measured or drawn.
 */
#include "engine/render/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextCodec.h"

namespace eng {
namespace {

// Longest side renderText accepts; a larger result gives null. At the limit the RGBA pixels take
// 4096 * 4096 * 4 bytes, or 64 MiB.
constexpr int kMaxTextureSide = 4096;

// Owns the FreeType library, the open faces and the font bytes they read. Both maps are keyed by
// the resolved path, not by the name asked for.
struct Fonts {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces;
    // FreeType reads the file lazily from this memory: it must outlive the face.
    std::map<std::string, std::string> files;

    ~Fonts() { purge(); }
    // The order matters: faces go first, while their library and file bytes still exist, then the
    // bytes, then the library. Afterwards the struct is empty but usable, since faceFor starts the
    // library again when it is null. Any FT_Face obtained earlier is dangling from here on.
    void purge() {
        for (auto& f : faces) FT_Done_Face(f.second);
        faces.clear();
        files.clear();
        if (library) FT_Done_FreeType(library);
        library = nullptr;
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

// Returns the cached face or opens it on first use; null on failure. The cache keeps ownership, so
// callers must not call FT_Done_Face on the result.
FT_Face faceFor(const std::string& name) {
    Fonts& f = fonts();
    if (!f.library && FT_Init_FreeType(&f.library) != 0) {
        f.library = nullptr;
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    // Looking up by resolved path lets two names that lead to the same file share one face.
    const std::string path = files->fullPathForFilename(name);
    auto it = f.faces.find(path);
    if (it != f.faces.end()) return it->second;
    std::string content;
    if (!files->getContents(path, &content)) {
        log(LOG_ERROR, "engine", "cannot read font %s", name.c_str());
        return nullptr;
    }
    // The bytes are moved into the map before the face is opened, because FreeType keeps the
    // pointer it is given. Map nodes do not move when other fonts are added, so that pointer stays
    // valid.
    std::string& stored = f.files[path];
    stored = std::move(content);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(f.library, reinterpret_cast<const FT_Byte*>(stored.data()),
                           static_cast<FT_Long>(stored.size()), 0, &face) != 0) {
        log(LOG_ERROR, "engine", "cannot open font %s", name.c_str());
        // With the entry dropped, a failed font leaves nothing behind and the next request reads
        // the file again.
        f.files.erase(path);
        return nullptr;
    }
    f.faces[path] = face;
    return face;
}

struct Glyph {
    uint32_t codepoint;
    int advance;  // pixels
};

int advanceOf(FT_Face face, uint32_t cp) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) return 0;
    // Advances are in 1/64 pixel, so the shift gives whole pixels: 640 becomes 10. A glyph that
    // fails to load counts as 0 wide.
    return static_cast<int>(face->glyph->advance.x >> 6);
}

// Plain sum of advances without kerning. drawLine moves its pen by the same advances, so measured
// and drawn widths agree; change both together.
int widthOf(FT_Face face, const std::vector<uint32_t>& line) {
    int w = 0;
    for (uint32_t cp : line) w += advanceOf(face, cp);
    return w;
}

// Splits at '\n'; when `maxWidth` > 0 also breaks between words that do not fit.
std::vector<std::vector<uint32_t>> breakLines(FT_Face face, const std::vector<uint32_t>& text,
                                              int maxWidth) {
    std::vector<std::vector<uint32_t>> lines;
    std::vector<uint32_t> paragraph;
    auto finishParagraph = [&]() {
        // A paragraph that fits is kept untouched, spaces included. An empty one also lands here
        // and yields an empty line, so blank lines keep their height.
        if (maxWidth <= 0 || widthOf(face, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
            return;
        }
        std::vector<uint32_t> line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t end = i;
            while (end < paragraph.size() && paragraph[end] != ' ') ++end;
            // Greedy fill: the word joins the line if the result still fits. With 10-pixel
            // characters and a maxWidth of 50, "aaa bb cc" gives "aaa" (adding "bb" would need 60)
            // and then "bb cc" (exactly 50).
            std::vector<uint32_t> candidate = line;
            if (!candidate.empty()) candidate.push_back(' ');
            candidate.insert(candidate.end(), paragraph.begin() + i, paragraph.begin() + end);
            // The check for an empty line lets a word wider than maxWidth stand on a line of its
            // own instead of pushing an empty line before it.
            if (!line.empty() && widthOf(face, candidate) > maxWidth) {
                lines.push_back(line);
                line.assign(paragraph.begin() + i, paragraph.begin() + end);
            } else {
                line = std::move(candidate);
            }
            i = end + 1;
        }
        lines.push_back(line);
    };
    for (uint32_t cp : text) {
        if (cp == '\n') {
            finishParagraph();
            paragraph.clear();
        } else if (cp != '\r') {
            paragraph.push_back(cp);
        }
    }
    // The last paragraph has no '\n' after it. This call also means there is at least one line,
    // even for empty text.
    finishParagraph();
    return lines;
}

// Adds a glyph bitmap's coverage into `cov` (max of both) at (left, top) of a w x h canvas.
void blitCoverage(std::vector<uint8_t>& cov, int w, int h, const FT_Bitmap& bitmap, int left,
                  int top) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= h) continue;
        const uint8_t* src = bitmap.buffer + row * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < 0 || x >= w) continue;
            uint8_t& d = cov[static_cast<size_t>(y) * w + x];
            // Taking the maximum keeps overlapping neighbours, such as wide outlines, from adding
            // up to a darker seam or overflowing the byte.
            d = std::max(d, src[col]);
        }
    }
}

// Draws one glyph into `cov`: its plain shape without a stroker, its grown shape with one. A glyph
// that cannot be loaded is skipped. FT_LOAD_NO_BITMAP asks for outlines, which the stroker needs.
void renderLayer(FT_Face face, FT_Stroker stroker, uint32_t cp, std::vector<uint8_t>& cov, int w,
                 int h, int penX, int baseline) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return;
    if (stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Takes the outside border (the 0) and replaces the glyph with it (the 1). The result is
        // the whole letter grown outwards, not a ring, which is why the fill must be composed over
        // it later.
        FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
        // FreeType's `top` counts upwards from the baseline while rows go down, hence the
        // subtraction: baseline 20 and top 14 start at row 6.
        blitCoverage(cov, w, h, bg->bitmap, penX + bg->left, baseline - bg->top);
    }
    // Both conversions above replace `glyph` in place, so this one call frees whichever form it
    // has by now.
    FT_Done_Glyph(glyph);
}

// Box blur, twice, of the given radius: cheap and close enough to a gaussian for a shadow.
std::vector<uint8_t> blur(const std::vector<uint8_t>& in, int w, int h, int radius) {
    if (radius <= 0) return in;
    std::vector<uint8_t> a = in, b(in.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum = 0, n = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < w) sum += a[static_cast<size_t>(y) * w + xx];
                    // Cells outside the image count as zero but still enter the divisor, so
                    // coverage fades at the borders: with radius 1, a fully covered row gives (0 +
                    // 255 + 255) / 3 = 170 in its first column.
                    ++n;
                }
                b[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(sum / n);
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum = 0, n = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < h) sum += b[static_cast<size_t>(yy) * w + x];
                    ++n;
                }
                // Rows went from `a` to `b` and columns go back, so each pass ends with its result
                // in `a`. With radius 1, a lone 255 becomes 85 across three columns, then 28 over
                // a 3 x 3 square after the first pass.
                a[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(sum / n);
            }
        }
    }
    return a;
}

// Source-over of a premultiplied colour with coverage onto a premultiplied pixel.
void compose(uint8_t* px, const Color3B& c, unsigned alpha) {
    if (alpha == 0) return;
    // `alpha` must not exceed 255, or this unsigned subtraction wraps. Adding 127 below rounds to
    // nearest: a 255 component at alpha 128 over an empty pixel gives 32767 / 255 = 128.
    const unsigned inv = 255 - alpha;
    px[0] = static_cast<uint8_t>((c.r * alpha + px[0] * inv + 127) / 255);
    px[1] = static_cast<uint8_t>((c.g * alpha + px[1] * inv + 127) / 255);
    px[2] = static_cast<uint8_t>((c.b * alpha + px[2] * inv + 127) / 255);
    px[3] = static_cast<uint8_t>((255 * alpha + px[3] * inv + 127) / 255);
}

// A stroker drawing outlines `size` pixels wide with round caps and joins.
FT_Stroker makeStroker(float size) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(fonts().library, &stroker);
    // The radius is in 1/64 pixel, so 1.5 pixels become 96. The library must already be running,
    // which a successful faceFor ensures; the caller frees the stroker with FT_Stroker_Done.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(size * 64.0f), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    return stroker;
}

// The larger coverage of the two masks, cell by cell.
std::vector<uint8_t> maxOf(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::vector<uint8_t> out(a.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) out[i] = std::max(a[i], b[i]);
    return out;
}

// The shadow of `base` (the text's coverage), moved by the offset and blurred, composed in
// black into `pixels`.
void composeShadow(std::vector<uint8_t>* pixels, const std::vector<uint8_t>& base, int width,
                   int height, int shadowDx, int shadowDy, int blurRadius, float opacity) {
    std::vector<uint8_t> shade(base.size(), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Offsets are y up; the image's rows go down.
            const int sx = x - shadowDx, sy = y + shadowDy;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
            shade[static_cast<size_t>(y) * width + x] = base[static_cast<size_t>(sy) * width + sx];
        }
    }
    shade = blur(shade, width, height, blurRadius);
    for (size_t i = 0; i < shade.size(); ++i) {
        compose(&(*pixels)[i * 4], colors::kBlack, static_cast<unsigned>(shade[i] * opacity + 0.5f));
    }
}

// One line's glyphs from the pen position on: their fill, and their outline with a stroker.
void drawLine(FT_Face face, FT_Stroker stroker, const std::vector<uint32_t>& line, int penX,
              int baseline, int width, int height, std::vector<uint8_t>* fill,
              std::vector<uint8_t>* outline) {
    for (uint32_t cp : line) {
        renderLayer(face, nullptr, cp, *fill, width, height, penX, baseline);
        // Without a stroke the outline mask is an empty vector, so it may only be written when
        // there is a stroker.
        if (stroker) renderLayer(face, stroker, cp, *outline, width, height, penX, baseline);
        penX += advanceOf(face, cp);
    }
}

// The image of the masks: the shadow (with a positive opacity), then the outline, then the fill.
RefPtr<Image> composeImage(const std::vector<uint8_t>& fill, const std::vector<uint8_t>& outline,
                           int width, int height, const FontDefinition& def, int shadowDx,
                           int shadowDy, int blurRadius, float shadowOpacity) {
    std::vector<uint8_t> pixels(fill.size() * 4, 0);
    if (shadowOpacity > 0) {
        // The shadow is cast by the stroked shape when there is an outline, so both masks must
        // have the same size.
        composeShadow(&pixels, outline.empty() ? fill : maxOf(fill, outline), width, height,
                      shadowDx, shadowDy, blurRadius, shadowOpacity);
    }
    for (size_t i = 0; i < outline.size(); ++i) compose(&pixels[i * 4], def.stroke.strokeColor, outline[i]);
    for (size_t i = 0; i < fill.size(); ++i) compose(&pixels[i * 4], def.fontFillColor, fill[i]);
    RefPtr<Image> image = makeRef<Image>();
    // compose leaves colours already multiplied by alpha, which the final `true` tells the image.
    if (!image->initWithRGBAData(std::move(pixels), width, height, true)) return nullptr;
    return image;
}

}  // namespace

void FontRasterizer::purgeFonts() { fonts().purge(); }

RefPtr<Image> FontRasterizer::renderText(const std::string& text, const FontDefinition& def) {
    FT_Face face = faceFor(def.fontName);
    if (!face) return nullptr;
    const int pixelSize = std::max(1, def.fontSize);
    // A width of 0 means the same as the height. The face is shared by every text in this font, so
    // the size is set on each call, before any measuring.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;

    const bool stroke = def.stroke.strokeEnabled && def.stroke.strokeSize > 0;
    const bool shadow = def.shadow.shadowEnabled;
    // Rounded up so a fractional stroke has room: 1.5 pixels reserve 2 on each side of the text.
    const int strokeMargin = stroke ? static_cast<int>(std::ceil(def.stroke.strokeSize)) : 0;
    const int blurRadius = shadow ? static_cast<int>(std::ceil(std::max(0.0f, def.shadow.shadowBlur))) : 0;
    const int shadowDx = shadow ? static_cast<int>(std::lround(def.shadow.shadowOffset.width)) : 0;
    const int shadowDy = shadow ? static_cast<int>(std::lround(def.shadow.shadowOffset.height)) : 0;

    // Each axis is decided on its own: 0 means sized from the text, so a box may fix the width and
    // leave the height free.
    const int boxW = def.dimensions.width > 0 ? static_cast<int>(std::ceil(def.dimensions.width)) : 0;
    const int boxH = def.dimensions.height > 0 ? static_cast<int>(std::ceil(def.dimensions.height)) : 0;

    const std::u32string decoded = utf8ToCodePoints(text);
    const std::vector<uint32_t> codepoints(decoded.begin(), decoded.end());
    const auto lines = breakLines(face, codepoints, boxW > 0 ? boxW - 2 * strokeMargin : 0);
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // FreeType gives the descender as negative below the baseline; negated, -320 becomes 5 pixels.
    const int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
    const int lineHeight = std::max(1, static_cast<int>(face->size->metrics.height >> 6));
    // Three lines of height 20 with ascender 15, descender 5 and a stroke margin of 2 need 2 * 20
    // + 15 + 5 + 4 = 64 rows.
    const int textH = (static_cast<int>(lines.size()) - 1) * lineHeight + ascender + descender +
                      2 * strokeMargin;
    std::vector<int> lineWidths;
    for (const auto& line : lines) lineWidths.push_back(widthOf(face, line) + 2 * strokeMargin);
    const int textW = lineWidths.empty() ? 0 : std::max(0, *std::max_element(lineWidths.begin(), lineWidths.end()));
    // Only auto-sized axes grow by this; a given box keeps its size and the shadow is cut at its
    // edges.
    const int shadowExtraX = shadow ? std::abs(shadowDx) + blurRadius : 0;
    const int shadowExtraY = shadow ? std::abs(shadowDy) + blurRadius : 0;
    const int width = boxW > 0 ? boxW : textW + shadowExtraX;
    const int height = boxH > 0 ? boxH : textH + shadowExtraY;
    // Checked before the masks are allocated. Empty text with no box, stroke or shadow has width 0
    // and ends here.
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        return nullptr;
    }

    // Offsets that keep a shadow falling left or up inside an auto-sized image.
    const int originX = (boxW == 0 && shadowDx < 0) ? -shadowDx + blurRadius : 0;
    const int originY = (boxH == 0 && shadowDy > 0) ? shadowDy + blurRadius : 0;
    // Alignment works in this area, which leaves out the shadow's extra room, so a shadow does not
    // pull the text off centre.
    const int areaW = boxW > 0 ? boxW : textW;
    const int areaH = boxH > 0 ? boxH : textH;
    int top = originY;
    // Text taller than the box makes this negative; the rows that fall outside are dropped in
    // blitCoverage.
    if (def.vertAlignment == VerticalTextAlignment::Center) top += (areaH - textH) / 2;
    if (def.vertAlignment == VerticalTextAlignment::Bottom) top += areaH - textH;

    std::vector<uint8_t> fill(static_cast<size_t>(width) * height, 0);
    std::vector<uint8_t> outline;
    FT_Stroker stroker = nullptr;
    if (stroke) {
        outline.assign(fill.size(), 0);
        stroker = makeStroker(def.stroke.strokeSize);
    }
    for (size_t li = 0; li < lines.size(); ++li) {
        int penX = originX + strokeMargin;
        if (def.alignment == TextAlignment::Center) penX += (areaW - lineWidths[li]) / 2;
        if (def.alignment == TextAlignment::Right) penX += areaW - lineWidths[li];
        // With top 18, margin 2, ascender 15 and line height 20, the baselines are 35, 55 and 75.
        const int baseline = top + strokeMargin + ascender + static_cast<int>(li) * lineHeight;
        drawLine(face, stroker, lines[li], penX, baseline, width, height, &fill, &outline);
    }
    if (stroker) FT_Stroker_Done(stroker);

    // The cap at 1 keeps the shadow's alpha within the 255 that compose relies on; composeImage
    // skips the shadow at zero or below.
    const float shadowOpacity = shadow ? std::min(1.0f, def.shadow.shadowOpacity) : 0.0f;
    return composeImage(fill, outline, width, height, def, shadowDx, shadowDy, blurRadius,
                        shadowOpacity);
}

}  // namespace eng
