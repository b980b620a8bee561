// Generated textures: shapes drawn by the host (the in-process stand-in hands the pixels back
// through the bitmap bridge before the call returns) and number strips drawn in the engine.
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureReloader.h"
#include "engine/scene/Sprite.h"
#include "generic/gui/NativeBitmapBridge.h"
#include "generic/gui/QVGenGuiImage.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "tests/render/SceneFixture.h"
#include "tests/support/BitmapHost.h"

namespace {

using eng::Color4F;
using eng::Point;
using eng::Size;

// Tests that replace or remove a host method use this same path, together with the method name and
// signature, so that they hit the entry the library calls.
const char* const kClass = "com/quovelle/generic/GenNativeBitmap";

// Fixture for textures whose pixels come from outside GL. A drawing call goes to host_, bitmaps_
// answers it by handing pixels to the bridge, and the image takes them from there before the call
// returns. The scene fixture below it supplies the GL context that texture creation needs.
class GuiTexturesTest : public render_test::SceneTest {
protected:
    // The bridge is one object for the whole process, so pixels a test leaves in it would still be
    // there for the next test.
    void TearDown() override {
        NativeBitmapBridge::getInstance()->clear();
        render_test::SceneTest::TearDown();
    }
    // Valid only after at least one host call, because back() on an empty list is undefined.
    const eng::InProcessHost::Call& lastCall() const { return host_.calls().back(); }
    // Reads the float member of each argument from `first` to the end without checking its type,
    // so `first` must lie past the last integer. With (FFIIFFFFFFFFF) that is index 4, which
    // leaves nine floats.
    std::vector<float> floatsFrom(const eng::InProcessHost::Call& call, size_t first) const {
        std::vector<float> out;
        for (size_t i = first; i < call.args.size(); ++i) out.push_back(call.args[i].f);
        return out;
    }

    // Must stay declared before bitmaps_, which is built with its address: members are constructed
    // in declaration order and destroyed in reverse, so the host outlives its user.
    eng::ScopedInProcessHost host_;
    eng_test::BitmapHost bitmaps_{&host_};
};

TEST_F(GuiTexturesTest, HostBytesArriveAsTheyWereDelivered) {
    // 10 20 30 40: red 0x10, green 0x20, blue 0x30, alpha 0x40 (1 x 1).
    auto image = eng::makeRef<QVGenGuiImage>();
    ASSERT_TRUE(image->initWithStar(1, 1, Color4F(1, 1, 1, 1)));
    ASSERT_EQ(image->getDataLength(), 4u);
    // Colour must not be multiplied by alpha a second time on the way: red 10 at alpha 40 would
    // then arrive as about 2.
    EXPECT_EQ(std::vector<uint8_t>(image->getData(), image->getData() + 4), (std::vector<uint8_t>{10, 20, 30, 40}));
    EXPECT_TRUE(image->isPremultipliedAlpha());
    EXPECT_EQ(image->getWidth(), 1);
    // The image owns the pixels now; the bridge keeps none.
    EXPECT_FALSE(NativeBitmapBridge::getInstance()->hasPixels());
}

TEST_F(GuiTexturesTest, BridgeRotatesEachPixelWordWhileItHoldsIt) {
    NativeBitmapBridge* bridge = NativeBitmapBridge::getInstance();
    // Two pixels with eight different bytes, so a swap inside a pixel or between the two would
    // show. Whatever form the bridge keeps them in, takePixels has to give back the delivered
    // order.
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(bridge->receiveBitmap(2, 1, bytes, sizeof bytes));
    EXPECT_EQ(bridge->getWidth(), 2);
    EXPECT_EQ(bridge->takePixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Taking empties the bridge, so one delivery cannot serve two images.
    EXPECT_TRUE(bridge->takePixels().empty());
}

TEST_F(GuiTexturesTest, RoundedRectSendsItsArgumentsInTheHostOrder) {
    // All eight components differ, so two exchanged arguments cannot go unnoticed.
    const Color4F c1(0.1f, 0.2f, 0.3f, 0.4f), c2(0.5f, 0.6f, 0.7f, 0.8f);
    // The fractions show that the size is cut, not rounded: 100.9 becomes 100 and 40.2 becomes 40.
    auto texture = QVGenGuiUtils::textureRoundedRect(100.9f, 40.2f, 20, 20, c1, c2, 1);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 100);
    EXPECT_EQ(texture->getPixelsHigh(), 40);
    const auto& call = lastCall();
    EXPECT_EQ(call.classPath, kClass);
    EXPECT_EQ(call.method, "createRoundedRectBitmapFillStroke");
    EXPECT_EQ(call.signature, "(FFIIFFFFFFFFF)V");
    ASSERT_EQ(call.args.size(), 13u);
    // The two 20s lead here although the C++ call passes them after the size, which follows as
    // integers.
    EXPECT_EQ(call.args[0].f, 20);
    EXPECT_EQ(call.args[1].f, 20);
    EXPECT_EQ(call.args[2].i, 100);
    EXPECT_EQ(call.args[3].i, 40);
    // Each colour travels alpha first, so c1 (0.1, 0.2, 0.3, 0.4) is sent as 0.4, 0.1, 0.2, 0.3.
    // The final 1 is the last argument of the C++ call.
    EXPECT_EQ(floatsFrom(call, 4), (std::vector<float>{0.4f, 0.1f, 0.2f, 0.3f, 0.8f, 0.5f, 0.6f, 0.7f, 1}));
    // Rebuilt from its image after a lost context.
    ASSERT_TRUE(texture->getReloadImage());
    EXPECT_EQ(texture->getReloadImage()->getWidth(), 100);
}

TEST_F(GuiTexturesTest, EveryShapeCallsItsHostMethod) {
    const Color4F c(1, 0, 0, 1);
    auto a = eng::String::create("A");
    auto b = eng::String::create("B");
    struct Case {
        const char* method;
        eng::RefPtr<eng::Texture2D> texture;
    };
    // Each entry makes its host call while it is being added, so the order here is the order of
    // host_.calls(). Inserting or moving an entry also shifts the fixed indices 0 and 7 used
    // further down.
    std::vector<Case> cases;
    // Of the numbers 1, 2, 3, 4 the second is the alignment, which reaches the host as code 1; the
    // others arrive unchanged.
    cases.push_back({"createBitmapForText", QVGenGuiUtils::textureTextInRect(a.get(), b.get(), 1, 2, 3, 4, c, c)});
    cases.push_back({"createBitmapCharCenteredInRectFillStroke",
                     QVGenGuiUtils::textureTextCenteredInRect(a.get(), b.get(), 1, 2, c, c, 3)});
    cases.push_back({"createRoundedRectBitmapFillStrokeAlt", QVGenGuiUtils::textureRoundedRectAlt(8, 6, 2, 2, c, c, 1)});
    cases.push_back({"createCircleBitmapFillStroke", QVGenGuiUtils::textureCircleInRect(8, 6, 3, c, c, 1)});
    cases.push_back({"createCircleBitmapGradient", QVGenGuiUtils::textureCircleGradientInRect(8, 6, 3, c, c, 1)});
    cases.push_back({"createXBitmapStroke", QVGenGuiUtils::textureXInRect(8, 6, 2, c, 1)});
    cases.push_back({"createStarBitmapFillStroke", QVGenGuiUtils::textureStarInRect(8, 6, c)});
    cases.push_back({"createLineBitmapStroke", QVGenGuiUtils::textureLineInRect(Size(8, 6), Point(0, 0), Point(8, 6), 1, c)});
    cases.push_back({"createLineBitmapStrokeAlt",
                     QVGenGuiUtils::textureLineInRectAlt(Size(8, 6), Point(0, 0), Point(8, 6), 1, c)});
    // One host call per texture, no more and no fewer; without this the pairing by index below
    // would be meaningless.
    ASSERT_EQ(host_.calls().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].method);
        EXPECT_EQ(host_.calls()[i].method, cases[i].method);
        ASSERT_TRUE(cases[i].texture);
    }
    // The text method: texts, then a, the alignment code (right: 1), b, c, both colours.
    const auto& text = host_.calls()[0];
    EXPECT_EQ(text.args[0].text, "A");
    EXPECT_EQ(text.args[1].text, "B");
    EXPECT_EQ(text.args[2].i, 1);
    EXPECT_EQ(text.args[3].i, 1);
    EXPECT_EQ(text.args[4].i, 3);
    EXPECT_EQ(text.args[5].i, 4);
    // The line method: the size, both ends, the width, then the colour.
    const auto& line = host_.calls()[7];
    EXPECT_EQ(line.args[0].i, 8);
    // From index 2 on: start (0, 0), end (8, 6), width 1, then red as alpha 1, red 1, green 0,
    // blue 0.
    EXPECT_EQ(floatsFrom(line, 2), (std::vector<float>{0, 0, 8, 6, 1, 1, 1, 0, 0}));
}

TEST_F(GuiTexturesTest, AlignmentCodes) {
    // Values 0, 1 and 2 move down by one to -1, 0 and 1. A value outside them, such as 7, falls
    // back to 0, the code that 1 gets.
    EXPECT_EQ(QVGenGuiImage::hostAlignmentCode(0), -1);
    EXPECT_EQ(QVGenGuiImage::hostAlignmentCode(1), 0);
    EXPECT_EQ(QVGenGuiImage::hostAlignmentCode(2), 1);
    EXPECT_EQ(QVGenGuiImage::hostAlignmentCode(7), 0);
}

TEST_F(GuiTexturesTest, ShortOrOversizedBitmapsGiveNoTexture) {
    struct Case {
        const char* name;
        int width, height;
        size_t bytes;
    };
    // A 4 x 3 bitmap needs 4 * 3 * 4 = 48 bytes, so the first row delivers 47. The largest side
    // that fits in 16 bits is 65535, one less than in the last row.
    const Case cases[] = {
        {"one byte short", 4, 3, 4 * 3 * 4 - 1},
        {"empty array", 4, 3, 0},
        {"zero width", 0, 3, 64},
        {"negative height", 4, -1, 64},
        {"side beyond 16 bits", 65536, 1, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bitmaps_.setPainter([&](int, int) { return std::vector<uint8_t>(c.bytes, 7); });
        // Created anew for each case, so the count below covers this case's message alone.
        eng::LogCapture log;
        // The host method reports the case's size, whatever the arguments asked for.
        host_.registerMethod(kClass, "createStarBitmapFillStroke", "(IIFFFF)V", [&](const eng::HostArgs&) {
            // The lambda holds a reference to this iteration's `c`, so it must run before the
            // iteration ends; the next one registers its own before asking for a texture.
            const std::vector<uint8_t> bytes(c.bytes, 7);
            // The result is ignored on purpose: the refusal has to show in the missing texture and
            // in the log. For the empty array, data() may be null and comes with size 0.
            NativeBitmapBridge::getInstance()->receiveBitmap(c.width, c.height, bytes.data(), bytes.size());
            return eng::HostValue::none();
        });
        EXPECT_FALSE(QVGenGuiUtils::textureStarInRect(4, 3, Color4F(1, 1, 1, 1)));
        // A refused bitmap must not stay behind, where a later request could pick it up.
        EXPECT_FALSE(NativeBitmapBridge::getInstance()->hasPixels());
        EXPECT_EQ(log.matching("nativeInitBitmapDC -> bitmap of").size(), 1u);
    }
}

TEST_F(GuiTexturesTest, NoHandBackOrNoMethodGivesNoTexture) {
    // A bitmap left from an earlier call does not pass for this one.
    ASSERT_TRUE(QVGenGuiUtils::textureStarInRect(2, 2, Color4F(1, 1, 1, 1)));
    // The leftover is 2 x 2 with its full 16 bytes, exactly what the next call asks for, so its
    // size cannot give it away.
    const uint8_t stale[16] = {};
    NativeBitmapBridge::getInstance()->receiveBitmap(2, 2, stale, sizeof stale);
    // The host method still exists and runs, but delivers nothing.
    bitmaps_.setHandsBack(false);
    EXPECT_FALSE(QVGenGuiUtils::textureStarInRect(2, 2, Color4F(1, 1, 1, 1)));
    host_.unregisterMethod(kClass, "createStarBitmapFillStroke", "(IIFFFF)V");
    // Capturing starts only now, so the check for silence concerns the unregistered method and not
    // the failed hand-back before it.
    eng::LogCapture log;
    EXPECT_FALSE(QVGenGuiUtils::textureStarInRect(2, 2, Color4F(1, 1, 1, 1)));
    EXPECT_TRUE(log.lines().empty());
}

// The columns of `image` holding any ink.
std::vector<int> inkColumns(const eng::Image& image) {
    std::vector<int> columns;
    for (int x = 0; x < image.getWidth(); ++x) {
        for (int y = 0; y < image.getHeight(); ++y) {
            // A quarter of full alpha is the threshold, which keeps faint antialiased edges from
            // counting as ink.
            if (image.getPixel(x, y).a > 64) {
                columns.push_back(x);
                // Leaves only the row loop, so each column is listed once and the list is
                // ascending.
                break;
            }
        }
    }
    return columns;
}

TEST_F(GuiTexturesTest, ValueStripHasOneCentredSlicePerEntry) {
    auto values = eng::Array::create();
    for (int v : {1, 2, 3}) values->addObject(eng::Integer::create(v).get());
    auto font = eng::String::create("fonts/Arial.ttf");
    // The slice width is rounded up before it is multiplied: 20.5 becomes 21 and three slices make
    // 63. Rounding the total of 61.5 would give 62.
    auto texture = QVGenGuiUtils::textureForValues(values.get(), Size(20.5f, 30), font.get(), 20, false, nullptr);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 63);
    EXPECT_EQ(texture->getPixelsHigh(), 30);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    eng::Image* image = texture->getReloadImage();
    ASSERT_TRUE(image);
    const std::vector<int> ink = inkColumns(*image);
    ASSERT_FALSE(ink.empty());
    // Ink in each slice [0, 21), [21, 42), [42, 63), centred in it.
    for (int slice = 0; slice < 3; ++slice) {
        SCOPED_TRACE(slice);
        // -1 stands for no ink found in this slice. As the columns ascend, the first hit is the
        // left edge and the latest hit the right edge.
        int first = -1, last = -1;
        for (int x : ink) {
            if (x >= slice * 21 && x < (slice + 1) * 21) {
                if (first < 0) first = x;
                last = x;
            }
        }
        ASSERT_GE(first, 0);
        // At least one clear column on either side keeps a digit out of its neighbour's slice: in
        // slice 1, which is [21, 42), ink may run from 22 to 40.
        EXPECT_GT(first, slice * 21);
        EXPECT_LT(last, (slice + 1) * 21 - 1);
        // Slice 1 has its middle at 21 + 10.5 = 31.5. The tolerance is there because a digit's ink
        // need not be symmetric.
        EXPECT_NEAR((first + last) / 2.0, slice * 21 + 10.5, 3.0);
    }
    // Rows: the text is centred vertically too (neither the top nor the bottom row is inked).
    for (int x = 0; x < 63; ++x) {
        EXPECT_LT(image->getPixel(x, 0).a, 64);
        EXPECT_LT(image->getPixel(x, 29).a, 64);
    }
}

TEST_F(GuiTexturesTest, ValueRangeAndEntriesWithoutText) {
    auto font = eng::String::create("fonts/Arial.ttf");
    auto range = QVGenGuiUtils::textureForValuesRange(5, 4, Size(10, 12), font.get(), 10, false, nullptr);
    ASSERT_TRUE(range);
    // The 4 is the number of entries: four slices of 10.
    EXPECT_EQ(range->getPixelsWide(), 40);
    // An entry that is neither text nor integer keeps its slice empty.
    auto values = eng::Array::create();
    values->addObject(eng::String::create("7").get());
    values->addObject(eng::Bool::create(true).get());
    auto strip = QVGenGuiUtils::textureForValues(values.get(), Size(10, 12), font.get(), 10, false, nullptr);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->getPixelsWide(), 20);
    // Only the "7" in the first slice may leave ink; the second slice keeps its width, so
    // positions still follow the index.
    for (int x : inkColumns(*strip->getReloadImage())) EXPECT_LT(x, 10);
    // An empty list gives no texture instead of one of width 0.
    EXPECT_FALSE(QVGenGuiUtils::textureForValues(eng::Array::create().get(), Size(10, 12), font.get(), 10, false, nullptr));
}

TEST_F(GuiTexturesTest, GeneratedTexturesComeBackAfterTheContextIsLost) {
    // Opaque, so the colour is the same with or without premultiplied alpha and can be compared
    // directly at the end.
    bitmaps_.setPixel(200, 40, 40, 255);
    auto shape = QVGenGuiUtils::textureRoundedRect(16, 16, 4, 4, Color4F(1, 0, 0, 1), Color4F(0, 0, 0, 1), 1);
    auto values = eng::Array::create();
    values->addObject(eng::Integer::create(8).get());
    auto font = eng::String::create("fonts/Arial.ttf");
    auto strip = QVGenGuiUtils::textureForValues(values.get(), Size(24, 24), font.get(), 20, false, nullptr);
    ASSERT_TRUE(shape && strip);
    auto shapeSprite = eng::Sprite::createWithTexture(shape.get());
    shapeSprite->setPosition(Point(10, 10));
    scene_->addChild(shapeSprite.get());
    auto stripSprite = eng::Sprite::createWithTexture(strip.get());
    stripSprite->setPosition(Point(44, 24));
    scene_->addChild(stripSprite.get());
    auto before = render();

    // Destroying the context loses its textures and shaders. The cached GL state must be dropped
    // before anything is rebuilt, since it describes the old context and could suppress calls the
    // new one needs.
    view_->destroyContext();
    ASSERT_TRUE(view_->createContext()) << view_->getLastError();
    eng::GLStateCache::invalidate();
    eng::ShaderCache::getInstance()->reloadDefaultShaders();
    eng::drawInit();
    EXPECT_EQ(eng::TextureReloader::reloadAllTextures(), 0);
    director()->setGLDefaultValues();

    auto after = render();
    ASSERT_TRUE(after);
    // The whole frame must match, not just the sampled points, so position, blending and texture
    // contents all have to be restored.
    EXPECT_EQ(after->getPixels(), before->getPixels());
    EXPECT_TRUE(render_test::near(render_test::pixelAt(*after, 10, 10), eng::Color4B(200, 40, 40, 255)));
    // The strip's digit is on screen too: some light pixel in its square.
    bool inked = false;
    // The 24 x 24 strip is centred on (44, 24), which gives x from 32 to 55 and y from 12 to 35.
    for (int x = 32; x < 56; ++x)
        for (int y = 12; y < 36; ++y) inked = inked || render_test::pixelAt(*after, x, y).r > 128;
    EXPECT_TRUE(inked);
}

}  // namespace
