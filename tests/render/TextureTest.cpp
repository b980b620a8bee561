// Textures on a real GL context: from pixel data and PNG files, the cache, text drawn with
// FreeType into its box, render textures, and the rebuild of everything after the context
// is lost.
#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureReloader.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::Color4B;
using eng::Point;
using render_test::GLTest;
using render_test::near;
using render_test::pixelAt;

// Draws the whole texture with its lower-left corner at (x, y), one pixel per texel, first
// texture row at the top.
void drawTexture(eng::Texture2D* texture, float x, float y) {
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    // The tint is opaque white, so the texture's own colours reach the frame unchanged.
    auto v = [](float px, float py, float u, float t) {
        return eng::V3F_C4B_T2F{px, py, 0, 255, 255, 255, 255, u, t};
    };
    // The whole texture: for an image packed into the atlas, its region of the page.
    float u0, t0, u1, t1;
    texture->getTexCoords(eng::Rect(0, 0, w, h), &u0, &t0, &u1, &t1);
    // The corners run top-left, bottom-left, top-right, bottom-right. The upper corners take t0,
    // the first texel row, which is what puts that row at the top. For a 4 x 2 texture at (4, 4)
    // the first row fills y 5 and the second y 4.
    eng::V3F_C4B_T2F_Quad quad{v(x, y + h, u0, t0), v(x, y, u0, t1), v(x + w, y + h, u1, t0),
                               v(x + w, y, u1, t1)};
    // The blend must follow the flag: premultiplied texels already carry their alpha, and
    // multiplying by it again would darken translucent ones.
    eng::BlendFunc blend = texture->hasPremultipliedAlpha() ? eng::BlendFunc::alphaPremultiplied()
                                                            : eng::BlendFunc::alphaNonPremultiplied();
    eng::Renderer::getInstance()->drawQuad(
        texture->getName(), blend,
        eng::ShaderCache::getInstance()->programForKey(eng::ShaderCache::kShaderPositionTextureColor),
        quad);
}

// A 4 x 2 picture: top row red, green, blue, white; bottom row transparent, then grey.
eng::RefPtr<eng::Image> checkerImage() {
    // Alpha here is either 0 or 255, so the picture looks the same whether it is read as straight
    // or premultiplied colour. The tests rely on that to hold both kinds of texture to one
    // expectation.
    auto image = eng::Image::create(4, 2);
    image->setPixel(0, 0, Color4B(255, 0, 0, 255));
    image->setPixel(1, 0, Color4B(0, 255, 0, 255));
    image->setPixel(2, 0, Color4B(0, 0, 255, 255));
    image->setPixel(3, 0, Color4B(255, 255, 255, 255));
    // Starts at x 1 so that (0, 1) keeps the transparent value of a new image.
    for (int x = 1; x < 4; ++x) image->setPixel(x, 1, Color4B(128, 128, 128, 255));
    return image;
}

// Takes the lower-left corner that was given to drawTexture; frame rows count upwards, so the
// picture's top row is at y + 1. The transparent texel is expected as black, so the frame must
// have been cleared to black behind it.
void expectChecker(const eng::Image& frame, int x, int y) {
    EXPECT_TRUE(near(pixelAt(frame, x + 0, y + 1), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixelAt(frame, x + 1, y + 1), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(frame, x + 2, y + 1), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(pixelAt(frame, x + 3, y + 1), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(near(pixelAt(frame, x + 0, y), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(pixelAt(frame, x + 2, y), Color4B(128, 128, 128, 255)));
}

// Runs each test on the base fixture's GL context with the generated assets on the search path, so
// names such as sym32.png and fonts/Arial.ttf resolve. The texture cache is a singleton that
// outlives a test, so it is emptied before the base class tears down and the next test loads its
// files afresh.
class TextureTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({render_test::assetDir()});
    }
    void TearDown() override {
        eng::TextureCache::getInstance()->removeAllTextures();
        GLTest::TearDown();
    }
};

TEST_F(TextureTest, FromDataAndFromPngFileShowTheirPixels) {
    auto image = checkerImage();
    auto fromData = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(fromData->initWithData(image->getData(), 4, 2, false));
    EXPECT_FALSE(fromData->hasPremultipliedAlpha());
    EXPECT_EQ(fromData->getContentSize(), eng::Size(4, 2));
    // Nearest filtering makes a frame pixel show exactly one texel; linear filtering could mix
    // neighbours and blur the checks.
    fromData->setAliasTexParameters();

    eng_test::TempDir dir;
    const std::string path = dir.path() + "/checker.png";
    ASSERT_TRUE(image->saveToPNG(path));
    auto fromFile = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(fromFile->initWithFile(path));
    // Files are premultiplied on load.
    EXPECT_TRUE(fromFile->hasPremultipliedAlpha());
    EXPECT_EQ(fromFile->getSource(), eng::Texture2D::Source::File);
    fromFile->setAliasTexParameters();

    // One copy goes through the straight blend and the other through the premultiplied one, 16
    // pixels apart so that they cannot overlap.
    drawTexture(fromData.get(), 4, 4);
    drawTexture(fromFile.get(), 20, 4);
    auto frame = this->frame();
    expectChecker(*frame, 4, 4);
    expectChecker(*frame, 20, 4);
}

TEST_F(TextureTest, PremultipliedFlagChoosesHowAlphaBlends) {
    // The same bytes, white at half alpha: read as premultiplied (128,128,128,128) it is
    // white at half cover, over black a mid grey; read as straight colour it is grey at half
    // cover, a darker grey.
    clear(0, 0, 0, 1);
    const uint8_t whiteHalf[4] = {128, 128, 128, 128};
    auto c = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(c->initWithData(whiteHalf, 1, 1, true));
    auto d = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(d->initWithData(whiteHalf, 1, 1, false));
    // Over black the premultiplied texel adds its colour as it is, 128. The straight one is scaled
    // by its alpha first: 128 * 128 / 255 is about 64.
    drawTexture(c.get(), 2, 2);
    drawTexture(d.get(), 6, 2);
    auto frame = this->frame();
    EXPECT_TRUE(near(pixelAt(*frame, 2, 2), Color4B(128, 128, 128, 255), 3));
    EXPECT_TRUE(near(pixelAt(*frame, 6, 2), Color4B(64, 64, 64, 255), 3));
}

TEST_F(TextureTest, CacheKeepsOneTexturePerFileName) {
    auto* cache = eng::TextureCache::getInstance();
    eng::Texture2D* first = cache->addImage("sym32.png");
    ASSERT_NE(first, nullptr) << "generated asset sym32.png missing in " << render_test::assetDir();
    // The cache hands out plain pointers and keeps the texture itself, so a second request must
    // return the same object rather than load the file again.
    EXPECT_EQ(cache->addImage("sym32.png"), first);
    EXPECT_EQ(cache->textureForKey("sym32.png"), first);
    EXPECT_EQ(first->getPixelsWide(), 32);
    // A file that cannot be found gives null, so callers have to check the result.
    EXPECT_EQ(cache->addImage("no-such-image.png"), nullptr);
    cache->removeTextureForKey("sym32.png");
    // textureForKey looks up without loading, which is why it can show that the entry is gone. The
    // pointer in first must not be used after the removal.
    EXPECT_EQ(cache->textureForKey("sym32.png"), nullptr);
}

// Bounds of a set of pixels, both ends inclusive, so a width is maxX - minX + 1. The minimums
// start huge and the maximums at -1, so the first pixel found sets all four and an untouched
// extent reads as empty.
struct Extent {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

// Judges by alpha and not by colour, so a black shadow counts as ink too. The threshold of 64
// leaves out the faintest antialiased edge pixels. Image rows count downwards: minY is the top of
// the ink.
Extent inkOf(const eng::Image& image) {
    Extent e;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (image.getPixel(x, y).a > 64) {
                e.minX = std::min(e.minX, x);
                e.maxX = std::max(e.maxX, x);
                e.minY = std::min(e.minY, y);
                e.maxY = std::max(e.maxY, y);
            }
        }
    }
    return e;
}

TEST_F(TextureTest, TextGlyphsLieInsideTheirBoxWhereTheAlignmentPutsThem) {
    struct Case {
        eng::TextAlignment h;
        eng::VerticalTextAlignment v;
    };
    // Three pairs cover each horizontal and each vertical alignment once; the other combinations
    // are not tried.
    const Case cases[] = {
        {eng::TextAlignment::Left, eng::VerticalTextAlignment::Top},
        {eng::TextAlignment::Center, eng::VerticalTextAlignment::Center},
        {eng::TextAlignment::Right, eng::VerticalTextAlignment::Bottom},
    };
    const int boxW = 90, boxH = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        eng::FontDefinition font;
        font.fontName = "fonts/Arial.ttf";
        font.fontSize = 16;
        font.dimensions = eng::Size(boxW, boxH);
        font.alignment = c.h;
        font.vertAlignment = c.v;
        auto image = eng::FontRasterizer::renderText("42", font);
        ASSERT_TRUE(image) << "font fonts/Arial.ttf in " << render_test::assetDir();
        ASSERT_EQ(image->getWidth(), boxW);
        ASSERT_EQ(image->getHeight(), boxH);
        const Extent ink = inkOf(*image);
        // Must stop the test here: the start values of an empty extent would make the sizes below
        // meaningless.
        ASSERT_FALSE(ink.empty());
        // Two digits of a 16 px font: roughly 17 px wide, 11 or 12 px high.
        EXPECT_NEAR(ink.maxX - ink.minX + 1, 17, 4);
        EXPECT_NEAR(ink.maxY - ink.minY + 1, 12, 2);
        const int midX = (ink.minX + ink.maxX) / 2, midY = (ink.minY + ink.maxY) / 2;
        // The last column is 89, so right-aligned ink has to reach column 86, and centred ink has
        // its middle between 42 and 48.
        switch (c.h) {
            case eng::TextAlignment::Left: EXPECT_LE(ink.minX, 3); break;
            case eng::TextAlignment::Center: EXPECT_NEAR(midX, boxW / 2, 3); break;
            case eng::TextAlignment::Right: EXPECT_GE(ink.maxX, boxW - 4); break;
        }
        // The vertical limits are looser than the horizontal ones because a line of text keeps
        // room above and below its digits. Bottom-aligned ink must reach row 32 of rows 0 to 39.
        switch (c.v) {
            case eng::VerticalTextAlignment::Top: EXPECT_LE(ink.minY, 6); break;
            case eng::VerticalTextAlignment::Center: EXPECT_NEAR(midY, boxH / 2, 4); break;
            case eng::VerticalTextAlignment::Bottom: EXPECT_GE(ink.maxY, boxH - 8); break;
        }

        // The same text and font made directly into a texture: it takes the size of the box, not
        // that of the glyphs.
        auto texture = eng::makeRef<eng::Texture2D>();
        ASSERT_TRUE(texture->initWithString("42", font));
        EXPECT_EQ(texture->getContentSize(), eng::Size(boxW, boxH));
        EXPECT_TRUE(texture->hasPremultipliedAlpha());
        EXPECT_EQ(texture->getSource(), eng::Texture2D::Source::Text);
    }
}

TEST_F(TextureTest, TextTextureDrawsItsGlyphsOnlyInsideItsBox) {
    eng::FontDefinition font;
    font.fontName = "fonts/Arial.ttf";
    font.fontSize = 20;
    font.dimensions = eng::Size(40, 24);
    // Too long for the box: what does not fit is cut at the box's edges.
    auto texture = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(texture->initWithString("8888888", font));
    texture->setAliasTexParameters();
    drawTexture(texture.get(), 10, 10);
    auto frame = this->frame();
    // The 40 x 24 box drawn at (10, 10) covers x 10 to 49 and y 10 to 33. The whole 64 x 48 frame
    // is scanned, so a glyph spilling over any side is counted.
    int inside = 0, outside = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool lit = pixelAt(*frame, x, y).r > 64;
            const bool inBox = x >= 10 && x < 50 && y >= 10 && y < 34;
            if (lit && inBox) ++inside;
            if (lit && !inBox) ++outside;
        }
    }
    // Without this an empty texture would pass, since it lights nothing outside the box either.
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextureTest, TextFillStrokeAndShadowColours) {
    eng::FontDefinition font;
    font.fontName = "fonts/Arial.ttf";
    font.fontSize = 28;
    font.dimensions = eng::Size(40, 40);
    font.fontFillColor = eng::Color3B(0, 255, 0);
    font.stroke.strokeEnabled = true;
    font.stroke.strokeColor = eng::Color3B(255, 0, 0);
    font.stroke.strokeSize = 2;
    auto stroked = eng::FontRasterizer::renderText("I", font);
    ASSERT_TRUE(stroked);
    // Fill and stroke use separate channels, so a pixel belongs clearly to one of them. Asking for
    // full alpha skips the blended edges.
    bool green = false, red = false;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Color4B p = stroked->getPixel(x, y);
            if (p.a == 255 && p.g > 200 && p.r < 40) green = true;
            if (p.a == 255 && p.r > 200 && p.g < 40) red = true;
        }
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(red);

    // Keeps the font, box and green fill but drops the stroke, so flat and shadowed differ in the
    // shadow alone and their extents can be compared.
    eng::FontDefinition plain = font;
    plain.stroke = eng::FontStroke();
    auto flat = eng::FontRasterizer::renderText("I", plain);
    plain.shadow.shadowEnabled = true;
    plain.shadow.shadowOffset = eng::Size(4, -4);  // right and down
    plain.shadow.shadowOpacity = 1;
    auto shadowed = eng::FontRasterizer::renderText("I", plain);
    ASSERT_TRUE(flat && shadowed);
    // The offset's y counts upwards while image rows count downwards, so -4 moves the bottom edge
    // from maxY to maxY + 4. The left edge stays where it was because the shadow moves right, and
    // the glyph itself still marks it.
    const Extent a = inkOf(*flat), b = inkOf(*shadowed);
    EXPECT_EQ(b.minX, a.minX);
    EXPECT_EQ(b.maxX, a.maxX + 4);
    EXPECT_EQ(b.maxY, a.maxY + 4);
    // The shadow is black: right of the glyph the pixels are dark but opaque.
    const Color4B s = shadowed->getPixel(a.maxX + 3, (a.minY + a.maxY) / 2 + 4);
    // The sample lies 3 columns past the glyph and 4 rows below its middle: outside the green
    // fill, yet one column inside the shadow's right edge. Low green with high alpha therefore
    // means shadow, not glyph or background.
    EXPECT_GT(s.a, 200);
    EXPECT_LT(s.g, 30);
}

// A font that cannot be opened makes initWithString return false, so the result has to be checked
// before the texture is drawn.
TEST_F(TextureTest, MissingFontGivesNoTexture) {
    eng::FontDefinition font;
    font.fontName = "fonts/NoSuchFont.ttf";
    auto texture = eng::makeRef<eng::Texture2D>();
    EXPECT_FALSE(texture->initWithString("x", font));
}

TEST_F(TextureTest, RenderTextureRoundTrip) {
    auto rt = eng::RenderTexture::create(16, 8);
    ASSERT_TRUE(rt);
    // Starts transparent.
    auto empty = rt->newImage();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getPixel(3, 3), Color4B(0, 0, 0, 0));

    // Drawing goes into the texture from here until end(); the two calls must stay paired for
    // later drawing to reach the screen.
    rt->beginWithClear(0, 0, 0, 0);
    // Bottom half red, top half blue, drawn in the texture's own pixels.
    eng::drawSolidRect(Point(0, 0), Point(16, 4), eng::Color4F(1, 0, 0, 1));
    eng::drawSolidRect(Point(0, 4), Point(16, 8), eng::Color4F(0, 0, 1, 1));
    rt->end();

    // The copy in texture order starts with the bottom of the drawing...
    auto copy = rt->newImage();
    // Row 0 of this copy is the bottom of the drawing, hence red; row 7 is the top, hence blue.
    EXPECT_TRUE(near(copy->getPixel(5, 0), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(copy->getPixel(5, 7), Color4B(0, 0, 255, 255)));
    // ...and as a picture with its top.
    auto picture = rt->newImage(true);
    EXPECT_TRUE(near(picture->getPixel(5, 0), Color4B(0, 0, 255, 255)));

    // Drawing the texture on screen (first texel row at the top) shows the drawing upside
    // down, as for any render target; the screen's own viewport came back after end().
    drawTexture(rt->getTexture(), 8, 8);
    // The texture covers x 8 to 23 and y 8 to 15. Its first row, the red bottom of the drawing,
    // lands at y 15, and the blue top at y 8.
    auto frame = this->frame();
    EXPECT_TRUE(near(pixelAt(*frame, 10, 8), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(pixelAt(*frame, 10, 15), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*frame, 40, 40), Color4B(0, 0, 0, 255)));

    // A texture made from the copy equals the render texture's texture.
    auto again = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(again->initWithImage(copy.get()));
    // The first drawing is wiped because the second goes to the same place; otherwise the old
    // pixels could satisfy the checks.
    clear(0, 0, 0, 1);
    drawTexture(again.get(), 8, 8);
    frame = this->frame();
    EXPECT_TRUE(near(pixelAt(*frame, 10, 8), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(pixelAt(*frame, 10, 15), Color4B(255, 0, 0, 255)));
}

// Brings together textures of different origins: a cached file, raw data, an image, text and a
// render texture. They are drawn, the context is destroyed and replaced, and after the reload the
// same drawing must give identical pixels.
TEST_F(TextureTest, EveryTextureIsRebuiltAfterTheContextIsLost) {
    auto* cache = eng::TextureCache::getInstance();
    eng::Texture2D* file = cache->addImage("sym32.png");
    ASSERT_NE(file, nullptr);
    auto image = checkerImage();
    auto data = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(data->initWithData(image->getData(), 4, 2, false));
    data->setAliasTexParameters();
    auto fromImage = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(fromImage->initWithImage(image.get()));
    fromImage->setAliasTexParameters();
    // A texture made from an image has to be registered with that image, or the reload finds
    // nothing to rebuild it from. The one made from raw data above needs no such step.
    eng::TextureReloader::addImageTexture(fromImage.get(), image.get());
    eng::FontDefinition font;
    font.fontName = "fonts/Arial.ttf";
    font.fontSize = 14;
    font.dimensions = eng::Size(20, 16);
    auto text = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(text->initWithString("7", font));
    auto rt = eng::RenderTexture::create(8, 8);
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    // The copy is taken while the old context still exists, since the drawn pixels are lost with
    // it. It stays in texture order, so the rebuilt texture has its rows where they were.
    auto rtCopy = rt->newImage();
    eng::TextureReloader::addImageTexture(rt->getTexture(), rtCopy.get());

    // The places do not overlap and fit the 64 x 48 frame, so a texture that fails to come back
    // leaves a visible difference.
    auto drawAll = [&]() {
        clear(0, 0, 0, 1);
        drawTexture(file, 0, 0);          // 32 x 32 white
        drawTexture(data.get(), 40, 0);
        drawTexture(fromImage.get(), 40, 10);
        drawTexture(text.get(), 40, 20);
        drawTexture(rt->getTexture(), 34, 40);
        return frame();
    };
    auto before = drawAll();

    view_->destroyContext();
    ASSERT_TRUE(view_->createContext()) << view_->getLastError();
    // The matrices are set again for the frame size before anything is drawn in the new context.
    resetMatrices(kWidth, kHeight);
    EXPECT_EQ(eng::TextureReloader::reloadAll(), 0);
    auto after = drawAll();
    EXPECT_EQ(after->getPixels(), before->getPixels());
    // Two equally blank frames would compare equal, so known pixels are checked as well.
    expectChecker(*after, 40, 0);
    expectChecker(*after, 40, 10);
    EXPECT_TRUE(near(pixelAt(*after, 16, 16), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(near(pixelAt(*after, 36, 42), Color4B(0, 255, 0, 255)));

    // The render texture draws again in the new context.
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    // Drawing red over the restored green shows that the render texture can be drawn into again,
    // not merely that its old pixels returned.
    EXPECT_TRUE(near(rt->newImage()->getPixel(1, 1), Color4B(255, 0, 0, 255)));
}

TEST_F(TextureTest, ContextReplacedWithoutNoticeIsRecoveredByTheReload) {
    // A phone may hand over a new context without telling us the old one died: the engine
    // still holds names of the old one when the reload starts.
    std::vector<eng::RefPtr<eng::Texture2D>> textures;
    // Six different colours, so that textures whose GL names got mixed up in the new context would
    // show as a wrong colour.
    const Color4B colours[] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255),
                               Color4B(0, 0, 255, 255), Color4B(255, 255, 0, 255),
                               Color4B(0, 255, 255, 255), Color4B(255, 0, 255, 255)};
    for (const Color4B& c : colours) {
        auto image = eng::Image::create(4, 4, c);
        auto texture = eng::makeRef<eng::Texture2D>();
        ASSERT_TRUE(texture->initWithData(image->getData(), 4, 4, false));
        textures.push_back(texture);
    }
    auto drawAll = [&]() {
        clear(0, 0, 0, 1);
        for (size_t i = 0; i < textures.size(); ++i) drawTexture(textures[i].get(), 6.0f * i, 4);
        return frame();
    };
    auto before = drawAll();
    // A second view brings its own context while view_ is never told that its context is out of
    // use.
    auto other = eng::makeRef<eng::HeadlessGLView>();
    other->setFrameSize(kWidth, kHeight);
    ASSERT_TRUE(other->createContext()) << other->getLastError();
    resetMatrices(kWidth, kHeight);
    // reloadAllTextures is called here instead of reloadAll, so the shaders and the primitives' GL
    // state are set up by hand before the drawing.
    eng::ShaderCache::getInstance()->reloadDefaultShaders();
    eng::drawInit();
    EXPECT_EQ(eng::TextureReloader::reloadAllTextures(), 0);
    clear(0, 0, 0, 1);
    for (size_t i = 0; i < textures.size(); ++i) drawTexture(textures[i].get(), 6.0f * i, 4);
    // The pixels must come from the other view, so drawAll is not reused. Queued quads have to be
    // flushed before readPixels, or they would be absent from the picture.
    eng::Renderer::getInstance()->flush();
    auto after = other->readPixels();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getPixels(), before->getPixels());
    for (size_t i = 0; i < textures.size(); ++i) {
        // Squares are 4 wide and start 6 apart, so 6 * i + 1 at y 5 lies one pixel inside square
        // i: 1, 7, 13 and so on.
        EXPECT_TRUE(near(pixelAt(*after, int(6 * i + 1), 5), colours[i])) << i;
    }
    other->destroyContext();
    // The fixture's own context is made current again so that the teardown does not run without
    // one.
    view_->makeCurrent();
}

TEST_F(TextureTest, TextureWithoutSourceReportsTheFailedReload) {
    auto image = checkerImage();
    auto loose = eng::makeRef<eng::Texture2D>();
    // initWithImage succeeds without any registration, so the missing source shows up at a reload
    // and not here.
    ASSERT_TRUE(loose->initWithImage(image.get()));
    view_->destroyContext();
    // The reload returns the number of textures it could not rebuild, so exactly 1 also means that
    // no texture left over from another test fails with it.
    ASSERT_TRUE(view_->createContext());
    // Made from an image nobody registered: nothing to rebuild it from.
    EXPECT_EQ(eng::TextureReloader::reloadAllTextures(), 1);
}

}  // namespace
