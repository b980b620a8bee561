// The images the build draws: they exist, have their sizes, show the shapes their names
// promise, and are rendered once into asset-sheet.png in the build tree for a person to see.
#include <string>

#include "RenderFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace {

using eng::Color4B;
using render_test::GLTest;

struct AssetCase {
    const char* name;
    int size;
};

const AssetCase kImages[] = {
    {"cell_ship128.png", 128},      {"cell_ship_ball128.png", 128}, {"cell_ship_up128.png", 128},
    {"cell_ship_down128.png", 128}, {"cell_ship_left128.png", 128}, {"cell_ship_right128.png", 128},
    {"cell_water128.png", 128},     {"cell_ship64.png", 64},        {"cell_water64.png", 64},
    {"sym32.png", 32},
};

std::string assetPath(const std::string& name) { return render_test::assetDir() + "/" + name; }

bool opaque(const eng::Image& image, float fx, float fy) {
    // fx, fy in 0..1 of the picture, y from the top.
    const int x = static_cast<int>(fx * image.getWidth());
    const int y = static_cast<int>(fy * image.getHeight());
    return image.getPixel(x, y).a > 200;
}

bool clear(const eng::Image& image, float fx, float fy) {
    const int x = static_cast<int>(fx * image.getWidth());
    const int y = static_cast<int>(fy * image.getHeight());
    return image.getPixel(x, y).a < 20;
}

TEST(GeneratedAssets, ExistWithTheirSizesAndTheFont) {
    for (const AssetCase& c : kImages) {
        SCOPED_TRACE(c.name);
        auto image = eng::Image::createWithPNGFile(assetPath(c.name));
        ASSERT_TRUE(image) << assetPath(c.name) << " was not generated";
        EXPECT_EQ(image->getWidth(), c.size);
        EXPECT_EQ(image->getHeight(), c.size);
    }
    std::string font;
    ASSERT_TRUE(eng::FileUtils::getInstance()->getContents(assetPath("fonts/Arial.ttf"), &font));
    // A TrueType file starts with version 1.0.
    ASSERT_GE(font.size(), 4u);
    EXPECT_EQ(font.substr(0, 4), std::string("\x00\x01\x00\x00", 4));
}

TEST(GeneratedAssets, ShapesReadAsWhatTheyAre) {
    auto load = [](const char* name) { return eng::Image::createWithPNGFile(assetPath(name)); };
    auto sym = load("sym32.png");
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym->getPixel(2, 2), Color4B(255, 255, 255, 255));

    for (const char* name : {"cell_ship128.png", "cell_ship64.png"}) {
        SCOPED_TRACE(name);
        auto square = load(name);
        ASSERT_TRUE(square);
        // A square with a margin: full near every corner, clear at the very edge.
        EXPECT_TRUE(opaque(*square, 0.5f, 0.5f));
        for (float fx : {0.12f, 0.88f}) {
            for (float fy : {0.12f, 0.88f}) EXPECT_TRUE(opaque(*square, fx, fy));
        }
        EXPECT_TRUE(clear(*square, 0.01f, 0.5f));
        EXPECT_TRUE(clear(*square, 0.5f, 0.99f));
    }

    auto ball = load("cell_ship_ball128.png");
    ASSERT_TRUE(ball);
    EXPECT_TRUE(opaque(*ball, 0.5f, 0.5f));
    EXPECT_TRUE(opaque(*ball, 0.5f, 0.15f));
    for (float fx : {0.15f, 0.85f}) {
        for (float fy : {0.15f, 0.85f}) EXPECT_TRUE(clear(*ball, fx, fy));
    }

    // An end is round on the side it points to and square on the other.
    struct End {
        const char* name;
        float roundX1, roundY1, roundX2, roundY2;   // corners cut by the round end
        float squareX1, squareY1, squareX2, squareY2;  // corners kept by the square end
    };
    const End ends[] = {
        {"cell_ship_up128.png", 0.12f, 0.12f, 0.88f, 0.12f, 0.12f, 0.88f, 0.88f, 0.88f},
        {"cell_ship_down128.png", 0.12f, 0.88f, 0.88f, 0.88f, 0.12f, 0.12f, 0.88f, 0.12f},
        {"cell_ship_left128.png", 0.12f, 0.12f, 0.12f, 0.88f, 0.88f, 0.12f, 0.88f, 0.88f},
        {"cell_ship_right128.png", 0.88f, 0.12f, 0.88f, 0.88f, 0.12f, 0.12f, 0.12f, 0.88f},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.name);
        auto image = load(e.name);
        ASSERT_TRUE(image);
        EXPECT_TRUE(opaque(*image, 0.5f, 0.5f));
        EXPECT_TRUE(clear(*image, e.roundX1, e.roundY1));
        EXPECT_TRUE(clear(*image, e.roundX2, e.roundY2));
        EXPECT_TRUE(opaque(*image, e.squareX1, e.squareY1));
        EXPECT_TRUE(opaque(*image, e.squareX2, e.squareY2));
    }

    for (const char* name : {"cell_water128.png", "cell_water64.png"}) {
        SCOPED_TRACE(name);
        auto water = load(name);
        ASSERT_TRUE(water);
        // Thin wave strokes over a clear background; every stroke row crosses the middle.
        int ink = 0, total = water->getWidth() * water->getHeight(), strokesAcross = 0;
        bool inStroke = false;
        for (int y = 0; y < water->getHeight(); ++y) {
            for (int x = 0; x < water->getWidth(); ++x) ink += water->getPixel(x, y).a > 128;
            const bool lit = water->getPixel(water->getWidth() / 2, y).a > 128;
            if (lit && !inStroke) ++strokesAcross;
            inStroke = lit;
        }
        EXPECT_GT(ink, total / 20);
        EXPECT_LT(ink, total / 2);
        EXPECT_EQ(strokesAcross, 3);
    }
}

class AssetSheetTest : public GLTest {};

// Draws every image twice: white on a dark ground, and tinted with the view's ship colour on
// its light-blue ground, and writes the frame to asset-sheet.png.
TEST_F(AssetSheetTest, RendersEveryAssetIntoASheet) {
    const int cell = 136;
    const int columns = static_cast<int>(sizeof(kImages) / sizeof(kImages[0]));
    view_->setFrameSize(static_cast<float>(columns * cell), static_cast<float>(2 * cell));
    glViewport(0, 0, columns * cell, 2 * cell);
    resetMatrices(columns * cell, 2 * cell);
    clear(176 / 255.0f, 218 / 255.0f, 242 / 255.0f, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, cell, columns * cell, cell);
    glClearColor(0.12f, 0.12f, 0.16f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    eng::GLStateCache::invalidate();

    auto* program =
        eng::ShaderCache::getInstance()->programForKey(eng::ShaderCache::kShaderPositionTextureColor);
    ASSERT_NE(program, nullptr);
    eng::FileUtils::getInstance()->setSearchPaths({render_test::assetDir()});
    for (int i = 0; i < columns; ++i) {
        eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(kImages[i].name);
        ASSERT_NE(texture, nullptr) << kImages[i].name;
        const float size = static_cast<float>(kImages[i].size);
        for (int row = 0; row < 2; ++row) {
            const float x = static_cast<float>(i * cell + (cell - kImages[i].size) / 2);
            const float y = static_cast<float>(row * cell + (cell - kImages[i].size) / 2);
            const Color4B tint = row == 1 ? Color4B(255, 255, 255, 255) : Color4B(4, 64, 96, 255);
            auto v = [&](float px, float py, float u, float t) {
                return eng::V3F_C4B_T2F{px, py, 0, tint.r, tint.g, tint.b, tint.a, u, t};
            };
            // The image's region of its atlas page.
            float u0, t0, u1, t1;
            texture->getTexCoords(eng::Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                            static_cast<float>(texture->getPixelsHigh())),
                                  &u0, &t0, &u1, &t1);
            eng::V3F_C4B_T2F_Quad quad{v(x, y + size, u0, t0), v(x, y, u0, t1),
                                       v(x + size, y + size, u1, t0), v(x + size, y, u1, t1)};
            eng::Renderer::getInstance()->drawQuad(texture->getName(),
                                                   eng::BlendFunc::alphaPremultiplied(), program, quad);
        }
    }
    auto image = frame();
    ASSERT_TRUE(image);
    const std::string sheet = std::string(NAVORA_BINARY_DIR) + "/asset-sheet.png";
    ASSERT_TRUE(image->saveToPNG(sheet, true));
    EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(sheet));
    // The middle of the first ship part: white on the dark row, ship blue on the light row.
    EXPECT_TRUE(render_test::near(render_test::pixelAt(*image, cell / 2, cell + cell / 2),
                                  Color4B(255, 255, 255, 255), 45));
    EXPECT_TRUE(render_test::near(render_test::pixelAt(*image, cell / 2, cell / 2),
                                  Color4B(4, 64, 96, 255), 12));
    eng::TextureCache::getInstance()->removeAllTextures();
}

}  // namespace
