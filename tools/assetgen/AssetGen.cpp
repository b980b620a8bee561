// Draws the cell images of the ship game and installs the UI font:
//   assetgen <asset directory> <TrueType font to install as fonts/Arial.ttf>
//
// The drawings are white or light grey on a transparent background so that the views can
// tint them; edges are antialiased from signed distances (one pixel of soft edge).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace {

constexpr float kPi = 3.14159265f;

// Signed distance in pixels from a point (y up, cell from 0 to size) to a shape's edge:
// negative inside.
using Shape = std::function<float(float x, float y)>;

float roundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x - cx) - halfW + radius;
    const float qy = std::fabs(y - cy) - halfH + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

enum class End { None, Up, Down, Left, Right };

// A ship part: a square body with slightly rounded corners, or a half-round end on the side
// it points to (the body runs to the opposite edge's margin).
Shape shipPart(float size, End end) {
    const float m = size * 0.07f;
    const float half = size / 2 - m;
    const float c = size / 2;
    const float corner = size * 0.08f;
    return [=](float x, float y) {
        switch (end) {
            case End::None:
                return roundedBox(x, y, c, c, half, half, corner);
            case End::Up:  // rounded top, square bottom half
                return std::min(circle(x, y, c, c, half),
                                roundedBox(x, y, c, (m + c) / 2, half, (c - m) / 2, corner * 0.5f));
            case End::Down:
                return std::min(circle(x, y, c, c, half),
                                roundedBox(x, y, c, (c + size - m) / 2, half, (c - m) / 2, corner * 0.5f));
            case End::Left:
                return std::min(circle(x, y, c, c, half),
                                roundedBox(x, y, (c + size - m) / 2, c, (c - m) / 2, half, corner * 0.5f));
            case End::Right:
                return std::min(circle(x, y, c, c, half),
                                roundedBox(x, y, (m + c) / 2, c, (c - m) / 2, half, corner * 0.5f));
        }
        return 1.0f;
    };
}

Shape ball(float size) {
    const float c = size / 2;
    return [=](float x, float y) { return circle(x, y, c, c, size * 0.40f); };
}

// Three rows of waves, each a sine stroke with round ends.
Shape waves(float size) {
    const float left = size * 0.14f, right = size * 0.86f;
    const float amplitude = size * 0.045f;
    const float wavelength = size * 0.24f;
    const float halfStroke = std::max(1.2f, size * 0.035f);
    const float rows[3] = {size * 0.28f, size * 0.50f, size * 0.72f};
    return [=](float x, float y) {
        float best = 1e9f;
        for (float y0 : rows) {
            auto curve = [&](float px) { return y0 + amplitude * std::sin(2 * kPi * (px - left) / wavelength); };
            // Nearest point on the curve, searched along x (the curve is gentle).
            const float x0 = std::clamp(x, left, right);
            float d = 1e9f;
            for (int k = -8; k <= 8; ++k) {
                const float px = std::clamp(x0 + k * size * 0.01f, left, right);
                d = std::min(d, std::hypot(x - px, y - curve(px)));
            }
            best = std::min(best, d - halfStroke);
        }
        return best;
    };
}

// Fills the shape; the body is `ink` (white unless given) at the top, fading a little towards
// the bottom when `shaded`, so that a tinted part still has some depth. Ship parts are white
// masks the view tints; water and pencil marks carry their own colour, since the view draws
// them untinted (white) on the white board.
eng::RefPtr<eng::Image> draw(int size, const Shape& shape, bool shaded,
                             eng::Color3B ink = eng::Color3B(255, 255, 255)) {
    eng::RefPtr<eng::Image> image = eng::Image::create(size, size, eng::Color4B(0, 0, 0, 0));
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Pixel centre, y up.
            const float x = col + 0.5f, y = size - (row + 0.5f);
            const float d = shape(x, y);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            float shade = 1.0f;
            if (shaded) shade = 1.0f - (40.0f / 255.0f) * (1.0f - y / size);
            auto channel = [&](uint8_t c) { return static_cast<uint8_t>(std::lround(c * shade)); };
            image->setPixel(col, row, eng::Color4B(channel(ink.r), channel(ink.g), channel(ink.b),
                                                   static_cast<uint8_t>(std::lround(coverage * 255))));
        }
    }
    return image;
}

bool save(const std::string& dir, const std::string& name, const eng::RefPtr<eng::Image>& image) {
    const std::string path = dir + "/" + name;
    if (!image || !image->saveToPNG(path)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <asset directory> <font.ttf>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string fontSource = argv[2];
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!files->createDirectory(dir + "/fonts")) {
        std::fprintf(stderr, "assetgen: cannot create %s/fonts\n", dir.c_str());
        return 1;
    }
    bool ok = true;
    ok &= save(dir, "cell_ship128.png", draw(128, shipPart(128, End::None), true));
    ok &= save(dir, "cell_ship_ball128.png", draw(128, ball(128), true));
    ok &= save(dir, "cell_ship_up128.png", draw(128, shipPart(128, End::Up), true));
    ok &= save(dir, "cell_ship_down128.png", draw(128, shipPart(128, End::Down), true));
    ok &= save(dir, "cell_ship_left128.png", draw(128, shipPart(128, End::Left), true));
    ok &= save(dir, "cell_ship_right128.png", draw(128, shipPart(128, End::Right), true));
    // Sea blue waves; the pencil marks a paler ship and the same waves.
    const eng::Color3B sea(58, 132, 196);
    ok &= save(dir, "cell_water128.png", draw(128, waves(128), false, sea));
    ok &= save(dir, "cell_ship64.png", draw(64, shipPart(64, End::None), true, eng::Color3B(120, 150, 170)));
    ok &= save(dir, "cell_water64.png", draw(64, waves(64), false, sea));
    // All opaque white, so a one-texel region anywhere inside, such as (2, 2), samples white
    // even with linear filtering.
    ok &= save(dir, "sym32.png", eng::Image::create(32, 32, eng::Color4B(255, 255, 255, 255)));

    std::string font;
    if (!files->getContents(fontSource, &font) || font.empty()) {
        std::fprintf(stderr, "assetgen: cannot read the font %s (install fonts-liberation)\n",
                     fontSource.c_str());
        return 1;
    }
    if (!files->writeFileAtomically(dir + "/fonts/Arial.ttf", font)) {
        std::fprintf(stderr, "assetgen: cannot write %s/fonts/Arial.ttf\n", dir.c_str());
        return 1;
    }
    return ok ? 0 : 1;
}
