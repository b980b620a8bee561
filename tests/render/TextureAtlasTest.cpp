// The runtime texture atlas behind the texture cache: images of many files share one GL
// texture while every sprite keeps its file's size, name and texel rectangle; a board's worth
// of sprites of different files and the drawing primitives between them cost one draw call;
// the pixels are those of textures of their own; the pages survive a lost context.
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureReloader.h"
#include "engine/scene/Sprite.h"

namespace {

using eng::Color3B;
using eng::Color4B;
using eng::Point;
using eng::Rect;
using eng::Size;
using render_test::near;
using render_test::pixelAt;

const char* const kCellImages[] = {
    "cell_ship128.png",      "cell_ship_ball128.png", "cell_ship_up128.png",
    "cell_ship_down128.png", "cell_ship_left128.png", "cell_ship_right128.png",
    "cell_water128.png",     "cell_ship64.png",       "cell_water64.png",
    "sym32.png",
};

class TextureAtlasTest : public render_test::SceneTest {
protected:
    void TearDown() override {
        eng::TextureCache::getInstance()->setAtlasEnabled(true);
        eng::Renderer::getInstance()->setMergingEnabled(true);
        SceneTest::TearDown();
    }

    // A board-like picture: every cell image at a view's cell size, tinted, in a grid, with a
    // filled cross over some of them and a veil of the 1 x 1 texel of sym32.png.
    void buildBoard() {
        scene_->removeAllChildren();
        const float cell = 16;
        int i = 0;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 10; ++col, ++i) {
                const char* name = kCellImages[i % 10];
                auto sprite = eng::Sprite::create(name);
                ASSERT_TRUE(sprite) << name;
                sprite->setAnchorPoint(Point(0, 0));
                sprite->setScale(cell / sprite->getContentSize().width);
                sprite->setPosition(Point(col * cell, row * cell));
                sprite->setColor(row % 2 ? Color3B(4, 64, 96) : Color3B(255, 255, 255));
                scene_->addChild(sprite.get(), 0);
            }
        }
        auto veil = eng::Sprite::create("sym32.png", Rect(2, 2, 1, 1));
        ASSERT_TRUE(veil);
        veil->setAnchorPoint(Point(0, 0));
        veil->setScale(cell);
        veil->setColor(Color3B(200, 200, 200));
        veil->setOpacity(128);
        veil->setPosition(Point(0, 0));
        scene_->addChild(veil.get(), 2);
        auto crosses = eng::makeRef<CrossNode>();
        scene_->addChild(crosses.get(), 1);
    }

    // Filled bars and a line, the way error crosses and grid lines are drawn.
    class CrossNode : public eng::Node {
    public:
        void draw() override {
            for (int i = 0; i < 5; ++i) {
                const float x = 16.0f * i + 2, y = 18;
                const Point bar[4] = {Point(x, y), Point(x + 2, y), Point(x + 12, y + 12),
                                      Point(x + 10, y + 12)};
                eng::drawSolidPoly(bar, 4, eng::Color4F(197 / 255.0f, 16 / 255.0f, 21 / 255.0f, 1));
            }
            eng::setDrawColor4F(4 / 255.0f, 64 / 255.0f, 96 / 255.0f, 1);
            eng::setLineWidth(1);
            const Point grid[4] = {Point(0, 32.5f), Point(160, 32.5f), Point(48.5f, 0), Point(48.5f, 64)};
            eng::drawLines(grid, 4);
        }
    };
};

TEST_F(TextureAtlasTest, SpritesKeepTheirFilesSizesAndRectangles) {
    auto* cache = eng::TextureCache::getInstance();
    std::vector<eng::Texture2D*> textures;
    for (const char* name : kCellImages) {
        eng::Texture2D* texture = cache->addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        textures.push_back(texture);
        // What a view sees: the file's own size and name.
        auto image = eng::Image::createWithPNGFile(name);
        ASSERT_TRUE(image);
        EXPECT_EQ(texture->getPixelsWide(), image->getWidth()) << name;
        EXPECT_EQ(texture->getPixelsHigh(), image->getHeight()) << name;
        EXPECT_EQ(texture->getFilePath(), name);
        EXPECT_EQ(cache->addImage(name), texture) << "asking twice gives the same texture";
        auto sprite = eng::Sprite::create(name, Rect(2, 2, 1, 1));
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getTexture(), texture);
        EXPECT_EQ(sprite->getTextureRect(), Rect(2, 2, 1, 1));
        EXPECT_EQ(sprite->getContentSize(), Size(1, 1));
    }
    // One GL texture for them all.
    ASSERT_EQ(cache->getAtlas()->getPageCount(), 1u);
    for (eng::Texture2D* texture : textures) {
        EXPECT_EQ(texture->getAtlasPage(), cache->getAtlas()->getPage(0));
        EXPECT_EQ(texture->getName(), textures.front()->getName());
    }
    // Regions do not overlap, gutters included.
    for (size_t a = 0; a < textures.size(); ++a) {
        for (size_t b = a + 1; b < textures.size(); ++b) {
            const int g = eng::TextureAtlas::kGutter;
            const Point pa = textures[a]->getRegionOrigin(), pb = textures[b]->getRegionOrigin();
            const Rect ra(pa.x - g, pa.y - g, textures[a]->getPixelsWide() + 2 * g,
                          textures[a]->getPixelsHigh() + 2 * g);
            const Rect rb(pb.x - g, pb.y - g, textures[b]->getPixelsWide() + 2 * g,
                          textures[b]->getPixelsHigh() + 2 * g);
            const bool apart = ra.getMaxX() <= rb.getMinX() || rb.getMaxX() <= ra.getMinX() ||
                               ra.getMaxY() <= rb.getMinY() || rb.getMaxY() <= ra.getMinY();
            EXPECT_TRUE(apart) << kCellImages[a] << " / " << kCellImages[b];
        }
    }
}

TEST_F(TextureAtlasTest, LargeImagesKeepTexturesOfTheirOwn) {
    auto* atlas = eng::TextureCache::getInstance()->getAtlas();
    auto big = eng::Image::create(eng::TextureAtlas::kMaxImageSide + 1, 8, Color4B(255, 0, 0, 255));
    big->premultiplyAlpha();
    EXPECT_FALSE(atlas->addImage(big.get(), "big"));
    auto straight = eng::Image::create(8, 8, Color4B(255, 0, 0, 128));
    EXPECT_FALSE(atlas->addImage(straight.get(), "straight alpha"));
    // A page that is full starts the next one.
    auto block = eng::Image::create(eng::TextureAtlas::kMaxImageSide, eng::TextureAtlas::kMaxImageSide,
                                    Color4B(0, 0, 255, 255));
    block->premultiplyAlpha();
    std::vector<eng::RefPtr<eng::Texture2D>> held;
    const size_t before = atlas->getPageCount();
    for (int i = 0; i < 20; ++i) {
        auto region = atlas->addImage(block.get(), "block");
        ASSERT_TRUE(region);
        held.push_back(region);
    }
    EXPECT_GT(atlas->getPageCount(), before + 1);
    EXPECT_NE(held.front()->getName(), held.back()->getName());
}

TEST_F(TextureAtlasTest, ABoardOfManyFilesAndPrimitivesIsOneDrawCallWithTheSamePixels) {
    struct Case {
        const char* name;
        bool atlas;
        bool merging;
    };
    // Textures of their own with one call per sprite is the picture to match.
    const Case reference{"own textures, merging off", false, false};
    const Case cases[] = {{"own textures, merging on", false, true},
                          {"atlas, merging on", true, true}};

    auto renderWith = [&](const Case& c, unsigned* calls) {
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::TextureCache::getInstance()->setAtlasEnabled(c.atlas);
        eng::Renderer::getInstance()->setMergingEnabled(c.merging);
        buildBoard();
        auto frame = render();
        *calls = director()->getDrawCallsLastFrame();
        return frame;
    };
    unsigned referenceCalls = 0;
    auto want = renderWith(reference, &referenceCalls);
    ASSERT_TRUE(want);
    EXPECT_GE(referenceCalls, 40u + 1 + 5 + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned calls = 0;
        auto got = renderWith(c, &calls);
        ASSERT_TRUE(got);
        if (c.atlas) EXPECT_EQ(calls, 1u);
        else EXPECT_GT(calls, 10u);
        // Same picture: no neighbour bleeds into a scaled-down region, primitives keep their
        // colours and places between the sprites.
        int worst = 0;
        for (int y = 0; y < got->getHeight(); ++y) {
            for (int x = 0; x < got->getWidth(); ++x) {
                const Color4B a = got->getPixel(x, y), b = want->getPixel(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        }
        EXPECT_LE(worst, 2);
    }
    // The cross is red above the sprites and the veil greys the corner cell.
    EXPECT_TRUE(near(pixelAt(*want, 8, 25), Color4B(197, 16, 21, 255), 3));
}

TEST_F(TextureAtlasTest, AMagnifiedRegionShowsNoneOfItsNeighbours) {
    // Two opaque images packed side by side; drawn eight times larger with linear filtering,
    // the red one's edge texels must stay red as with a texture of its own (clamped).
    auto* atlas = eng::TextureCache::getInstance()->getAtlas();
    auto solid = [](const Color4B& c) {
        auto image = eng::Image::create(4, 4, c);
        image->premultiplyAlpha();
        return image;
    };
    auto red = atlas->addImage(solid(Color4B(255, 0, 0, 255)).get(), "red");
    auto blue = atlas->addImage(solid(Color4B(0, 0, 255, 255)).get(), "blue");
    ASSERT_TRUE(red && blue);
    ASSERT_EQ(red->getAtlasPage(), blue->getAtlasPage());
    for (eng::Texture2D* texture : {red.get(), blue.get()}) {
        auto sprite = eng::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setScale(8);
        sprite->setPosition(Point(texture == red.get() ? 0 : 32, 0));
        scene_->addChild(sprite.get());
    }
    auto frame = render();
    for (int x : {0, 1, 30, 31}) {
        for (int y : {0, 15, 31}) EXPECT_TRUE(near(pixelAt(*frame, x, y), Color4B(255, 0, 0, 255))) << x << "," << y;
    }
    for (int x : {32, 33, 62, 63}) EXPECT_TRUE(near(pixelAt(*frame, x, 16), Color4B(0, 0, 255, 255))) << x;
    EXPECT_EQ(director()->getDrawCallsLastFrame(), 1u);
}

TEST_F(TextureAtlasTest, PagesAreMadeAgainAfterTheContextIsLost) {
    buildBoard();
    auto before = render();
    ASSERT_TRUE(before);
    ASSERT_GE(eng::TextureCache::getInstance()->getAtlas()->getPageCount(), 1u);

    view_->destroyContext();
    ASSERT_TRUE(view_->createContext()) << view_->getLastError();
    EXPECT_EQ(eng::TextureReloader::reloadAll(), 0);
    auto after = render();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getPixels(), before->getPixels());
    // An image loaded after the reload lands in the rebuilt page and draws.
    eng::TextureCache::getInstance()->removeTextureForKey("cell_water64.png");
    auto late = eng::Sprite::create("cell_water64.png");
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->getTexture()->getAtlasPage());
    after = render();
    EXPECT_EQ(after->getPixels(), before->getPixels());
}

}  // namespace
