// The drawing primitives on a real GL context: lines of a width, filled fans and strips,
// points, the scissor box, and the draw-call count.
#include "engine/render/DrawPrimitives.h"

#include "RenderFixture.h"
#include "engine/render/ShaderCache.h"

namespace {

using eng::Color4B;
using eng::Point;
using render_test::GLTest;
using render_test::near;
using render_test::pixelAt;

const Color4B kBlack(0, 0, 0, 255);

class DrawPrimitivesTest : public GLTest {};

TEST_F(DrawPrimitivesTest, LinesHaveTheGivenWidth) {
    struct Case {
        float width;
        int firstRow, lastRow;  // rows covered by a horizontal line at y = 20.5
    };
    const Case cases[] = {{1, 20, 20}, {3, 19, 21}, {5, 18, 22}, {9, 16, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        clear(0, 0, 0, 1);
        eng::setDrawColor4F(1, 0, 0, 1);
        eng::setLineWidth(c.width);
        const Point pts[2] = {Point(4, 20.5f), Point(60, 20.5f)};
        eng::drawLines(pts, 2);
        eng::setLineWidth(1);
        auto image = frame();
        ASSERT_TRUE(image);
        for (int row = c.firstRow; row <= c.lastRow; ++row) {
            EXPECT_TRUE(near(pixelAt(*image, 30, row), Color4B(255, 0, 0, 255))) << "row " << row;
        }
        EXPECT_TRUE(near(pixelAt(*image, 30, c.firstRow - 1), kBlack));
        EXPECT_TRUE(near(pixelAt(*image, 30, c.lastRow + 1), kBlack));
        // The line stops at its ends.
        EXPECT_TRUE(near(pixelAt(*image, 62, 20), kBlack));
    }
}

TEST_F(DrawPrimitivesTest, DrawLinesTakesPointsInPairs) {
    eng::setDrawColor4F(0, 1, 0, 1);
    // Two vertical segments; the gap between them stays empty (no connecting segment).
    const Point pts[4] = {Point(10.5f, 5), Point(10.5f, 40), Point(50.5f, 5), Point(50.5f, 40)};
    eng::drawLines(pts, 4);
    auto image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 10, 20), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*image, 50, 20), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*image, 30, 40), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 30, 5), kBlack));
}

TEST_F(DrawPrimitivesTest, SolidPolygonFillsAsFanOrStrip) {
    // A fan of the corners in order fills the square; the corners in zig-zag order fill it as
    // a strip (triangles 0-1-2, 1-2-3) but not as a fan (0-1-2, 0-2-3 leaves the right middle).
    const Point fanSquare[4] = {Point(10, 10), Point(40, 10), Point(40, 40), Point(10, 40)};
    const Point bowtie[4] = {Point(10, 10), Point(40, 10), Point(10, 40), Point(40, 40)};
    const eng::Color4F blue(0, 0, 1, 1);

    eng::drawSolidPoly(fanSquare, 4, blue, false);
    auto image = frame();
    for (Point p : {Point(12, 12), Point(38, 38), Point(12, 38), Point(25, 25)}) {
        EXPECT_TRUE(near(pixelAt(*image, int(p.x), int(p.y)), Color4B(0, 0, 255, 255))) << p.x << "," << p.y;
    }
    EXPECT_TRUE(near(pixelAt(*image, 45, 25), kBlack));

    clear(0, 0, 0, 1);
    eng::drawSolidPoly(bowtie, 4, blue, true);
    image = frame();
    // The strip of these points covers the whole square too (triangles 0-1-2 and 1-2-3).
    EXPECT_TRUE(near(pixelAt(*image, 12, 12), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(pixelAt(*image, 38, 38), Color4B(0, 0, 255, 255)));

    clear(0, 0, 0, 1);
    // The same points as a fan: triangles 0-1-2 and 0-2-3, a bow tie with the right middle
    // empty at (38, 25).
    eng::drawSolidPoly(bowtie, 4, blue, false);
    image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 38, 25), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 12, 25), Color4B(0, 0, 255, 255)));
}

TEST_F(DrawPrimitivesTest, TranslucentColourBlendsOverWhatIsThere) {
    clear(1, 1, 1, 1);
    const Point square[4] = {Point(0, 0), Point(20, 0), Point(20, 20), Point(0, 20)};
    eng::drawSolidPoly(square, 4, eng::Color4F(0, 0, 0, 0.5f));
    auto image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 10, 10), Color4B(128, 128, 128, 255), 3));
    EXPECT_TRUE(near(pixelAt(*image, 30, 30), Color4B(255, 255, 255, 255)));
}

TEST_F(DrawPrimitivesTest, PointsUseThePointSize) {
    eng::setDrawColor4F(1, 1, 0, 1);
    eng::setPointSize(6);
    eng::drawPoint(Point(20, 20));
    eng::setPointSize(1);
    auto image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 20, 20), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*image, 18, 22), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*image, 26, 20), kBlack));
}

TEST_F(DrawPrimitivesTest, ScissorBoxClipsDrawing) {
    eng::GLStateCache::enableScissor(10, 5, 20, 15);
    EXPECT_TRUE(eng::GLStateCache::isScissorEnabled());
    eng::drawSolidRect(Point(0, 0), Point(64, 48), eng::Color4F(1, 1, 1, 1));
    eng::GLStateCache::disableScissor();
    EXPECT_FALSE(eng::GLStateCache::isScissorEnabled());
    auto image = frame();
    const Color4B white(255, 255, 255, 255);
    EXPECT_TRUE(near(pixelAt(*image, 10, 5), white));
    EXPECT_TRUE(near(pixelAt(*image, 29, 19), white));
    EXPECT_TRUE(near(pixelAt(*image, 9, 10), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 30, 10), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 15, 4), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 15, 20), kBlack));
    // Off again: the next drawing reaches the whole frame.
    eng::drawSolidRect(Point(0, 0), Point(64, 48), eng::Color4F(1, 0, 0, 1));
    image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 60, 40), Color4B(255, 0, 0, 255)));
}

TEST_F(DrawPrimitivesTest, ProgramUniformColourExistsAndPrimitivesShareOneCall) {
    // What a game view does with the primitive program directly (its own line drawing).
    eng::GLProgram* program =
        eng::ShaderCache::getInstance()->programForKey("ShaderPosition_uColor");
    ASSERT_NE(program, nullptr);
    EXPECT_GE(program->getUniformLocation("u_color"), 0);
    EXPECT_GE(program->getUniformLocation("u_pointSize"), 0);

    // Filled shapes, lines and outlines of different colours and widths are batched into one
    // call; with merging off each is a call of its own. Points are drawn at once.
    struct Case {
        bool merging;
        unsigned expectedCalls;
    };
    for (const Case c : {Case{true, 2}, Case{false, 4}}) {
        SCOPED_TRACE(c.merging);
        auto* renderer = eng::Renderer::getInstance();
        renderer->setMergingEnabled(c.merging);
        clear(0, 0, 0, 1);
        renderer->resetDrawCalls();
        const Point square[4] = {Point(0, 0), Point(8, 0), Point(8, 8), Point(0, 8)};
        eng::drawSolidPoly(square, 4, eng::Color4F(1, 1, 1, 1));
        eng::setDrawColor4F(1, 0, 0, 1);
        eng::setLineWidth(3);
        eng::drawLine(Point(0, 20.5f), Point(60, 20.5f));
        eng::setLineWidth(1);
        eng::setDrawColor4F(0, 1, 0, 1);
        eng::drawCircle(Point(40, 35), 5, 0, 12, false);
        renderer->flush();
        eng::drawPoint(Point(60, 40));
        auto image = frame();
        EXPECT_EQ(renderer->getDrawCalls(), c.expectedCalls);
        EXPECT_TRUE(near(pixelAt(*image, 4, 4), Color4B(255, 255, 255, 255)));
        EXPECT_TRUE(near(pixelAt(*image, 30, 19), Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(near(pixelAt(*image, 44, 35), Color4B(0, 255, 0, 255)));
        EXPECT_TRUE(near(pixelAt(*image, 40, 35), kBlack));
        renderer->setMergingEnabled(true);
    }
}

TEST_F(DrawPrimitivesTest, LinesKeepTheirWidthInWindowPointsUnderAScaledNode) {
    // A line width is what the window shows, as with GL lines, whatever the node's scale.
    auto* stack = eng::MatrixStack::getInstance();
    stack->push(eng::MatrixMode::ModelView);
    stack->multiply(eng::MatrixMode::ModelView, eng::Mat4::scaling(4, 4, 1));
    eng::setDrawColor4F(1, 1, 0, 1);
    eng::setLineWidth(2);
    eng::drawLine(Point(1, 5), Point(15, 5));  // y = 20 in the window
    eng::setLineWidth(1);
    stack->pop(eng::MatrixMode::ModelView);
    auto image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 30, 19), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*image, 30, 20), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*image, 30, 17), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 30, 22), kBlack));
}

TEST_F(DrawPrimitivesTest, UniformsSetDirectlyDoNotConfuseThePrimitives) {
    // A view that drives the program itself (as a grid-line drawer does) and the engine's
    // primitives take turns with the same program.
    eng::GLProgram* program =
        eng::ShaderCache::getInstance()->programForKey("ShaderPosition_uColor");
    ASSERT_NE(program, nullptr);
    const Point left[4] = {Point(0, 0), Point(20, 0), Point(20, 20), Point(0, 20)};
    const Point right[4] = {Point(30, 0), Point(50, 0), Point(50, 20), Point(30, 20)};
    eng::drawSolidPoly(left, 4, eng::Color4F(1, 0, 0, 1));
    program->use();
    program->setUniformsForBuiltins();
    glUniform4f(program->getUniformLocation("u_color"), 0, 1, 0, 1);
    eng::GLStateCache::enableVertexAttribs(eng::kAttributeBitPosition);
    glVertexAttribPointer(eng::kAttributeSlotPosition, 2, GL_FLOAT, GL_FALSE, 0, right);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Same colour as before: the primitive must send it again.
    eng::drawSolidPoly(left, 4, eng::Color4F(1, 0, 0, 1));
    auto image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 10, 10), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixelAt(*image, 40, 10), Color4B(0, 255, 0, 255)));
}

TEST_F(DrawPrimitivesTest, ReinitialisedAfterNewContext) {
    eng::setDrawColor4F(1, 0, 0, 1);
    eng::drawLine(Point(0, 10.5f), Point(60, 10.5f));
    view_->destroyContext();
    ASSERT_TRUE(view_->createContext()) << view_->getLastError();
    resetMatrices(kWidth, kHeight);
    eng::ShaderCache::getInstance()->reloadDefaultShaders();
    eng::drawInit();
    clear(0, 0, 0, 1);
    eng::drawLine(Point(0, 10.5f), Point(60, 10.5f));
    auto image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 30, 10), Color4B(255, 0, 0, 255)));
}

}  // namespace
