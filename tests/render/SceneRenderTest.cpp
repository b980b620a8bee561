// Scenes drawn by the director on a real GL context: colour layers, sprites (tint, scale,
// anchor, flip, file rectangles), z-order and visibility, batch nodes, custom-drawn nodes,
// the merging of draw calls, frame read-back and the rebuild after a lost context.
#include <string>

#include "SceneFixture.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureReloader.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::Color3B;
using eng::Color4B;
using eng::Point;
using eng::Rect;
using eng::Size;
using render_test::near;
using render_test::pixelAt;
using render_test::SceneTest;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// A 4 x 4 texture: top half red, bottom half blue, as pixel data.
eng::RefPtr<eng::Texture2D> redOverBlue() {
    auto image = eng::Image::create(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) image->setPixel(x, y, y < 2 ? kRed : kBlue);
    }
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(image->getData(), 4, 4, false);
    texture->setAliasTexParameters();
    return texture;
}

eng::RefPtr<eng::Sprite> whiteSprite(float size) {
    // A 1 x 1 region of sym32.png scaled up, as the views make their backgrounds.
    auto sprite = eng::Sprite::create("sym32.png", Rect(2, 2, 1, 1));
    EXPECT_TRUE(sprite) << "sym32.png in " << render_test::assetDir();
    if (sprite) sprite->setScale(size);
    return sprite;
}

class SceneRenderTest : public SceneTest {};

TEST_F(SceneRenderTest, ColourLayerFillsItsSize) {
    auto layer = eng::LayerColor::create(Color4B(255, 128, 0, 255), 20, 10);
    layer->setPosition(Point(5, 6));
    scene_->addChild(layer.get());
    auto frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 5, 6), Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*frame, 24, 15), Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*frame, 25, 15), kBlack));
    EXPECT_TRUE(near(pixelAt(*frame, 24, 16), kBlack));

    // Resized to the whole window, half transparent.
    layer->setPosition(Point(0, 0));
    layer->changeWidthAndHeight(64, 48);
    layer->setOpacity(128);
    frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 60, 40), Color4B(128, 64, 0, 255), 2));
}

TEST_F(SceneRenderTest, ColourLayerWithInvertingBlendFunction) {
    // Source factor one minus destination colour, destination factor zero: over black the
    // layer shows its own colour, over white it gives black.
    auto white = eng::LayerColor::create(Color4B(255, 255, 255, 255), 32, 48);
    scene_->addChild(white.get(), 0);
    auto layer = eng::LayerColor::create(Color4B(176, 218, 242, 255), 64, 48);
    layer->setBlendFunc(eng::BlendFunc(0x0307, 0));
    scene_->addChild(layer.get(), 1);
    auto frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 50, 20), Color4B(176, 218, 242, 255)));
    EXPECT_TRUE(near(pixelAt(*frame, 10, 20), kBlack));
}

TEST_F(SceneRenderTest, SpritesAreTintedScaledAnchoredAndFlipped) {
    auto tinted = whiteSprite(10);
    tinted->setColor(Color3B(4, 64, 96));
    tinted->setAnchorPoint(Point(0, 0));
    tinted->setPosition(Point(2, 2));
    scene_->addChild(tinted.get());
    EXPECT_EQ(tinted->getBoundingBox(), Rect(2, 2, 10, 10));

    // Anchored at its upper-right corner: it lies below and left of its position.
    auto upperRight = whiteSprite(8);
    upperRight->setAnchorPoint(Point(1, 1));
    upperRight->setPosition(Point(40, 20));
    upperRight->setOpacity(128);
    scene_->addChild(upperRight.get());

    auto texture = redOverBlue();
    auto plain = eng::Sprite::createWithTexture(texture.get());
    plain->setAnchorPoint(Point(0, 0));
    plain->setScale(4);
    plain->setPosition(Point(2, 28));
    scene_->addChild(plain.get());
    auto flipped = eng::Sprite::createWithTexture(texture.get());
    flipped->setAnchorPoint(Point(0, 0));
    flipped->setScale(4);
    flipped->setFlipY(true);
    flipped->setPosition(Point(24, 28));
    scene_->addChild(flipped.get());

    auto frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 2, 2), Color4B(4, 64, 96, 255)));
    EXPECT_TRUE(near(pixelAt(*frame, 11, 11), Color4B(4, 64, 96, 255)));
    EXPECT_TRUE(near(pixelAt(*frame, 12, 12), kBlack));
    EXPECT_TRUE(near(pixelAt(*frame, 1, 5), kBlack));

    EXPECT_TRUE(near(pixelAt(*frame, 32, 12), Color4B(128, 128, 128, 255), 2));
    EXPECT_TRUE(near(pixelAt(*frame, 39, 19), Color4B(128, 128, 128, 255), 2));
    EXPECT_TRUE(near(pixelAt(*frame, 40, 15), kBlack));
    EXPECT_TRUE(near(pixelAt(*frame, 35, 20), kBlack));

    // 16 x 16 each: red above blue as in the picture, reversed when flipped.
    EXPECT_TRUE(near(pixelAt(*frame, 8, 40), kRed));
    EXPECT_TRUE(near(pixelAt(*frame, 8, 32), kBlue));
    EXPECT_TRUE(near(pixelAt(*frame, 30, 40), kBlue));
    EXPECT_TRUE(near(pixelAt(*frame, 30, 32), kRed));
}

TEST_F(SceneRenderTest, FileSubRectangleShowsOnlyThatRegion) {
    // A 4 x 2 file: top row red, green, blue, white; bottom row grey.
    eng_test::TempDir dir;
    auto image = eng::Image::create(4, 2, Color4B(128, 128, 128, 255));
    image->setPixel(0, 0, kRed);
    image->setPixel(1, 0, kGreen);
    image->setPixel(2, 0, kBlue);
    image->setPixel(3, 0, kWhite);
    const std::string path = dir.path() + "/strip.png";
    ASSERT_TRUE(image->saveToPNG(path));
    struct Case {
        Rect rect;
        Color4B colour;
    };
    const Case cases[] = {{Rect(0, 0, 1, 1), kRed}, {Rect(1, 0, 1, 1), kGreen},
                          {Rect(2, 0, 1, 1), kBlue}, {Rect(1, 1, 2, 1), Color4B(128, 128, 128, 255)}};
    float x = 2;
    for (const Case& c : cases) {
        auto sprite = eng::Sprite::create(path, c.rect);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getContentSize(), c.rect.size);
        sprite->getTexture()->setAliasTexParameters();
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setScale(8);
        sprite->setPosition(Point(x, 10));
        scene_->addChild(sprite.get());
        x += 16;
    }
    auto frame = render();
    x = 2;
    for (const Case& c : cases) {
        for (int dx : {0, 7}) {
            for (int dy : {0, 7}) {
                EXPECT_TRUE(near(pixelAt(*frame, int(x) + dx, 10 + dy), c.colour)) << x;
            }
        }
        x += 16;
    }
}

TEST_F(SceneRenderTest, ZOrderAndVisibilityDecideWhatShows) {
    auto parent = eng::Node::create();
    scene_->addChild(parent.get());
    auto green = eng::LayerColor::create(Color4B(0, 255, 0, 255), 30, 30);
    auto red = eng::LayerColor::create(Color4B(255, 0, 0, 255), 30, 30);
    auto blue = eng::LayerColor::create(Color4B(0, 0, 255, 255), 30, 30);
    // Added in this order, but z puts red on top; blue has red's z and came later.
    parent->addChild(red.get(), 5);
    parent->addChild(green.get(), 1);
    red->setPosition(Point(0, 0));
    green->setPosition(Point(10, 10));
    auto frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 20, 20), kRed));
    EXPECT_TRUE(near(pixelAt(*frame, 35, 35), kGreen));

    parent->addChild(blue.get(), 5);
    blue->setPosition(Point(5, 5));
    frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 20, 20), kBlue));

    blue->setVisible(false);
    frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 20, 20), kRed));

    parent->reorderChild(green.get(), 9);
    frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 20, 20), kGreen));

    // An invisible parent hides its whole subtree.
    parent->setVisible(false);
    frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 20, 20), kBlack));
}

// Draws a filled square of its content size in its colour: a custom-drawn RGBA node.
class SquareNode : public eng::NodeRGBA {
public:
    void draw() override {
        const Size& s = getContentSize();
        const Point pts[4] = {Point(0, 0), Point(s.width, 0), Point(s.width, s.height),
                              Point(0, s.height)};
        eng::drawSolidPoly(pts, 4, getDisplayColor4F());
    }
};

TEST_F(SceneRenderTest, CustomDrawingNodeDrawsInItsOwnSpaceBetweenSprites) {
    // Below: a white sprite; custom node in the middle; above: a child sprite with positive
    // z, a child with negative z lies under the node's own drawing.
    auto below = whiteSprite(40);
    below->setAnchorPoint(Point(0, 0));
    scene_->addChild(below.get(), 0);
    auto square = eng::makeRef<SquareNode>();
    square->setContentSize(Size(20, 20));
    square->setColor(Color3B(255, 0, 0));
    square->setPosition(Point(10, 10));
    scene_->addChild(square.get(), 1);
    auto over = whiteSprite(4);
    over->setAnchorPoint(Point(0, 0));
    over->setColor(Color3B(0, 255, 0));
    square->addChild(over.get(), 1);
    auto under = whiteSprite(30);
    under->setAnchorPoint(Point(0, 0));
    under->setColor(Color3B(0, 0, 255));
    square->addChild(under.get(), -1);

    auto frame = render();
    // The child's position is relative to the square at (10, 10).
    EXPECT_TRUE(near(pixelAt(*frame, 11, 11), kGreen));
    EXPECT_TRUE(near(pixelAt(*frame, 20, 20), kRed));
    // The negative child shows only where the square does not cover it.
    EXPECT_TRUE(near(pixelAt(*frame, 35, 35), kBlue));
    EXPECT_TRUE(near(pixelAt(*frame, 45, 5), kBlack));
    EXPECT_TRUE(near(pixelAt(*frame, 5, 5), kWhite));

    square->setOpacity(0);
    frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 20, 20), kBlue));
}

struct MergeCase {
    const char* name;
    bool merging;
    bool alternateTextures;
    bool splitParents;
    unsigned expectedCalls;
};

TEST_F(SceneRenderTest, ConsecutiveSpritesOfOneTextureShareADrawCall) {
    const MergeCase cases[] = {
        {"one parent", true, false, false, 1},
        {"many parents", true, false, true, 1},
        {"alternating textures", true, true, false, 10},
        {"merging off", false, false, false, 10},
    };
    auto textureA = redOverBlue();
    auto textureB = redOverBlue();
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        eng::Renderer::getInstance()->setMergingEnabled(c.merging);
        auto holder = eng::Node::create();
        scene_->addChild(holder.get());
        for (int i = 0; i < 10; ++i) {
            auto* texture = (c.alternateTextures && i % 2) ? textureB.get() : textureA.get();
            auto sprite = eng::Sprite::createWithTexture(texture);
            sprite->setPosition(Point(4.0f + 6 * i, 20));
            if (c.splitParents) {
                auto parent = eng::Node::create();
                parent->addChild(sprite.get());
                holder->addChild(parent.get());
            } else {
                holder->addChild(sprite.get());
            }
        }
        auto frame = render();
        EXPECT_EQ(director()->getDrawCallsLastFrame(), c.expectedCalls);
        // Every sprite is drawn whatever the merging.
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(near(pixelAt(*frame, 4 + 6 * i, 21), kRed)) << i;
    }
    eng::Renderer::getInstance()->setMergingEnabled(true);
}

TEST_F(SceneRenderTest, OtherDrawingBetweenSpritesKeepsItsPlace) {
    auto texture = redOverBlue();
    auto first = eng::Sprite::createWithTexture(texture.get());
    first->setAnchorPoint(Point(0, 0));
    first->setScale(8);
    scene_->addChild(first.get(), 0);
    auto cover = eng::LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
    scene_->addChild(cover.get(), 1);
    auto second = eng::Sprite::createWithTexture(texture.get());
    second->setAnchorPoint(Point(0, 0));
    second->setScale(2);
    scene_->addChild(second.get(), 2);
    auto frame = render();
    EXPECT_EQ(director()->getDrawCallsLastFrame(), 3u);
    EXPECT_TRUE(near(pixelAt(*frame, 1, 1), kBlue));    // second sprite, on top
    EXPECT_TRUE(near(pixelAt(*frame, 15, 15), kGreen));  // the layer over the first sprite
    EXPECT_TRUE(near(pixelAt(*frame, 25, 25), kRed));    // first sprite beyond the layer
}

TEST_F(SceneRenderTest, BatchNodeDrawsItsSpritesInOneCall) {
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage("sym32.png");
    ASSERT_NE(texture, nullptr);
    auto batch = eng::SpriteBatchNode::createWithTexture(texture, 16);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->getCapacity(), 16u);
    EXPECT_EQ(batch->getTexture(), texture);
    scene_->addChild(batch.get());
    for (int i = 0; i < 16; ++i) {
        auto sprite = eng::Sprite::createWithTexture(texture, Rect(2, 2, 1, 1));
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setScale(3);
        sprite->setColor(i % 2 ? Color3B(255, 0, 0) : Color3B(0, 0, 255));
        sprite->setPosition(Point(4.0f * i, 4));
        batch->addChild(sprite.get(), 1, i);
    }
    // Another texture is refused.
    auto stranger = eng::Sprite::createWithTexture(redOverBlue().get());
    batch->addChild(stranger.get());
    EXPECT_EQ(batch->getChildrenCount(), 16u);
    EXPECT_EQ(stranger->getParent(), nullptr);

    auto frame = render();
    EXPECT_EQ(director()->getDrawCallsLastFrame(), 1u);
    EXPECT_TRUE(near(pixelAt(*frame, 1, 5), kBlue));
    EXPECT_TRUE(near(pixelAt(*frame, 5, 5), kRed));
    batch->getChildByTag(1)->setVisible(false);
    frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 5, 5), kBlack));
}

TEST_F(SceneRenderTest, SpritesDrawnFlippedIntoARenderTextureGiveAnUprightTexture) {
    // How value strips are made: each text texture is drawn flipped into a render texture,
    // whose texture then shows upright on an ordinary sprite.
    auto rt = eng::RenderTexture::create(40, 20);
    ASSERT_TRUE(rt);
    auto texture = redOverBlue();
    rt->beginWithClear(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        auto piece = eng::Sprite::createWithTexture(texture.get());
        piece->setAnchorPoint(Point(0, 0));
        piece->setScale(5);
        piece->setFlipY(true);
        piece->setPosition(Point(20.0f * i, 0));
        piece->visit();
    }
    rt->end();
    auto copy = rt->newImage();
    // First texture row = top of the picture: red, as in the source texture.
    EXPECT_TRUE(near(copy->getPixel(2, 0), kRed));
    EXPECT_TRUE(near(copy->getPixel(22, 19), kBlue));
    EXPECT_TRUE(near(copy->getPixel(10, 9), kRed));
    EXPECT_TRUE(near(copy->getPixel(10, 10), kBlue));

    auto shown = eng::Sprite::createWithTexture(rt->getTexture(), Rect(20, 0, 20, 20));
    shown->setAnchorPoint(Point(0, 0));
    shown->setPosition(Point(4, 4));
    scene_->addChild(shown.get());
    auto frame = render();
    EXPECT_TRUE(near(pixelAt(*frame, 8, 20), kRed));
    EXPECT_TRUE(near(pixelAt(*frame, 8, 6), kBlue));
    // The rest of the frame is untouched by the off-screen drawing.
    EXPECT_TRUE(near(pixelAt(*frame, 40, 40), kBlack));
}

TEST_F(SceneRenderTest, FrameIsReadBackAndSavedAsPng) {
    auto layer = eng::LayerColor::create(Color4B(10, 200, 30, 255), 64, 24);
    scene_->addChild(layer.get());
    auto frame = render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getWidth(), 64);
    EXPECT_EQ(frame->getHeight(), 48);
    // Rows from the top: the layer fills the lower half.
    EXPECT_TRUE(near(frame->getPixel(3, 47), Color4B(10, 200, 30, 255)));
    EXPECT_TRUE(near(frame->getPixel(3, 0), kBlack));
    eng_test::TempDir dir;
    const std::string path = dir.path() + "/frame.png";
    ASSERT_TRUE(director()->saveFrameToPNG(path));
    auto saved = eng::Image::createWithPNGFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getPixels(), frame->getPixels());
}

TEST_F(SceneRenderTest, SameSceneRendersTheSamePixelsAfterContextLoss) {
    auto background = eng::LayerColor::create(Color4B(176, 218, 242, 255), 64, 48);
    background->setBlendFunc(eng::BlendFunc(0x0307, 0));
    scene_->addChild(background.get(), -1);
    auto ship = eng::Sprite::create("cell_ship_ball128.png");
    ASSERT_TRUE(ship);
    ship->setColor(Color3B(4, 64, 96));
    ship->setScale(0.25f);
    ship->setPosition(Point(16, 16));
    scene_->addChild(ship.get());
    eng::FontDefinition font;
    font.fontName = "fonts/Arial.ttf";
    font.fontSize = 14;
    font.dimensions = Size(30, 18);
    auto textTexture = eng::makeRef<eng::Texture2D>();
    ASSERT_TRUE(textTexture->initWithString("12", font));
    auto text = eng::Sprite::createWithTexture(textTexture.get());
    text->setColor(Color3B(0, 0, 0));
    text->setPosition(Point(46, 30));
    scene_->addChild(text.get());
    auto dataTexture = redOverBlue();
    auto data = eng::Sprite::createWithTexture(dataTexture.get());
    data->setScale(2);
    data->setPosition(Point(50, 8));
    scene_->addChild(data.get());

    auto before = render();

    // The surface goes away with its context, then comes back.
    view_->destroyContext();
    EXPECT_EQ(director()->readFrame(), nullptr);
    ASSERT_TRUE(view_->createContext()) << view_->getLastError();
    eng::GLStateCache::invalidate();
    eng::ShaderCache::getInstance()->reloadDefaultShaders();
    eng::drawInit();
    EXPECT_EQ(eng::TextureReloader::reloadAllTextures(), 0);
    director()->setGLDefaultValues();

    auto after = render();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getPixels(), before->getPixels());
    // And it is a real picture, not an empty frame.
    EXPECT_TRUE(near(pixelAt(*after, 16, 16), Color4B(4, 64, 96, 255), 20));
    EXPECT_TRUE(near(pixelAt(*after, 5, 45), Color4B(176, 218, 242, 255)));
}

}  // namespace
