/*
 * Draws points, lines, outlines and filled polygons in one colour, by two paths. Points go
 * straight to GL with a uniform-colour program that ready() looks up again when it is stale. Lines
 * and fills are collected by SolidBatch, moved to world space with the current ModelView matrix
 * and given to the Renderer as triangles. Colour, point size, line width and the scratch vectors
 * live in one shared PrimitiveState, so a setting lasts until it is changed.
 */
#include "engine/render/DrawPrimitives.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Keeps the point program together with the context generation and GL name it was looked up under,
// which is how ready() notices a stale one. The scratch vectors are shared as well, so only one
// SolidBatch may be in use at a time.
struct PrimitiveState {
    GLProgram* program = nullptr;
    unsigned programGeneration = 0;
    GLuint programName = 0;
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    Color4F color{1, 1, 1, 1};
    float pointSize = 1;
    float lineWidth = 1;
    // Scratch space of the batched shapes, kept to spare an allocation per call.
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<GLushort> indices;
};

PrimitiveState& prim() {
    static PrimitiveState s;
    return s;
}

bool ready() {
    PrimitiveState& s = prim();
    // A rebuilt program can get a new GL name, and a new context can hand out an old name again,
    // so both are compared. Either change makes the cached uniform locations worthless.
    if (!s.program || s.program->getProgram() != s.programName ||
        s.programGeneration != GLStateCache::getContextGeneration()) {
        drawInit();
    }
    // A failed lookup leaves the program null: nothing is drawn, and the next call looks it up
    // again.
    return s.program && s.program->getProgram() != 0;
}

// Points keep GL's own point rasterizing (and the point size uniform): they are drawn at once
// with the uniform-colour program.
void drawPointsNow(const Point* points, unsigned count, const Color4F& color) {
    if (!points || count == 0 || !ready()) return;
    PrimitiveState& s = prim();
    // The uniform colour is not premultiplied, hence SRC_ALPHA here and not the ONE of the batched
    // shapes.
    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    s.program->use();
    s.program->setUniformsForBuiltins();
    s.program->setUniformLocationWith4f(s.colorLocation, color.r, color.g, color.b, color.a);
    s.program->setUniformLocationWith1f(s.pointSizeLocation, s.pointSize);
    GLStateCache::enableVertexAttribs(kAttributeBitPosition);
    // With no array buffer bound, GL reads the caller's array itself during glDrawArrays, so
    // `points` need only live until this function returns.
    glVertexAttribPointer(kAttributeSlotPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Point), points);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
    Renderer::getInstance()->addDrawCalls(1);
}

// Filled shapes and lines become textured triangles on the atlas's white texel, with the
// colour premultiplied by its alpha: ONE / ONE_MINUS_SRC_ALPHA then blends exactly as
// SRC_ALPHA / ONE_MINUS_SRC_ALPHA does with the straight colour, and the triangles share the
// renderer's batch with the sprites drawn before and after them.
class SolidBatch {
public:
    // Colour (1, 0.5, 0, 0.5) becomes the bytes (128, 64, 0, 128): each colour channel is
    // multiplied by the clamped alpha, scaled by 255 and rounded.
    explicit SolidBatch(const Color4F& color) : s_(prim()) {
        s_.vertices.clear();
        s_.indices.clear();
        auto byte = [](float v) {
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
            return static_cast<uint8_t>(v * 255.0f + 0.5f);
        };
        const float a = color.a < 0 ? 0 : (color.a > 1 ? 1 : color.a);
        r_ = byte(color.r * a);
        g_ = byte(color.g * a);
        b_ = byte(color.b * a);
        a_ = byte(a);
    }

    // A vertex at a point of the current node space.
    GLushort add(const Point& p) {
        // The matrix is applied now, so later changes to the stack do not move vertices already
        // collected.
        const Mat4& mv = MatrixStack::getInstance()->top(MatrixMode::ModelView);
        float x, y, z;
        mv.transformPoint(p.x, p.y, &x, &y, &z);
        return addWorld(x, y, z);
    }
    GLushort addWorld(float x, float y, float z) {
        V3F_C4B_T2F v;
        v.x = x;
        v.y = y;
        v.z = z;
        v.r = r_;
        v.g = g_;
        v.b = b_;
        v.a = a_;
        v.u = 0;
        v.v = 0;
        s_.vertices.push_back(v);
        return static_cast<GLushort>(s_.vertices.size() - 1);
    }
    void triangle(GLushort a, GLushort b, GLushort c) {
        s_.indices.push_back(a);
        s_.indices.push_back(b);
        s_.indices.push_back(c);
    }
    // A segment as a rectangle `width` world units across, centred on it: what GL_LINES of
    // that line width covers, whatever the node's scale.
    void segment(const Point& from, const Point& to, float width) {
        const Mat4& mv = MatrixStack::getInstance()->top(MatrixMode::ModelView);
        float x0, y0, z0, x1, y1, z1;
        mv.transformPoint(from.x, from.y, &x0, &y0, &z0);
        mv.transformPoint(to.x, to.y, &x1, &y1, &z1);
        const float dx = x1 - x0, dy = y1 - y0;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Length is measured in x and y only. A segment without any covers nothing, and would
        // divide by zero below.
        if (length <= 0) return;
        // Half the width along the normal (-dy, dx) / length. From (0, 0) to (10, 0) with width 2
        // this is (0, 1), so the corners are (0, 1), (0, -1), (10, 1) and (10, -1).
        const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
        const GLushort a = addWorld(x0 + nx, y0 + ny, z0);
        const GLushort b = addWorld(x0 - nx, y0 - ny, z0);
        const GLushort c = addWorld(x1 + nx, y1 + ny, z1);
        const GLushort d = addWorld(x1 - nx, y1 - ny, z1);
        triangle(a, b, c);
        triangle(d, c, b);
    }
    // A segment adds four vertices and indices are 16 bits wide. At 65532 vertices one more
    // segment fits, with 65535 as its last index; at 65536, after 16384 segments, the batch is
    // full.
    bool full() const { return s_.vertices.size() + 4 > 65536; }

    void submit() {
        if (s_.indices.empty()) return;
        GLuint texture = 0;
        float u = 0, v = 0;
        if (!TextureCache::getInstance()->getAtlas()->getSolidTexel(&texture, &u, &v)) return;
        GLProgram* program =
            ShaderCache::getInstance()->programForKey(ShaderCache::kShaderPositionTextureColor);
        if (!program) return;
        for (V3F_C4B_T2F& vertex : s_.vertices) {
            vertex.u = u;
            vertex.v = v;
        }
        Renderer::getInstance()->drawTriangles(
            texture, BlendFunc::alphaPremultiplied(), program, s_.vertices.data(),
            static_cast<unsigned>(s_.vertices.size()), s_.indices.data(),
            static_cast<unsigned>(s_.indices.size()));
        s_.vertices.clear();
        s_.indices.clear();
    }

private:
    PrimitiveState& s_;
    uint8_t r_ = 0, g_ = 0, b_ = 0, a_ = 0;
};

// Segments between points[i] and points[i + step], for i = 0, step, ... (step 2: separate
// segments; step 1: a strip), closed back to the first point when `closed`.
void drawSegments(const Point* points, unsigned count, unsigned step, bool closed) {
    if (!points || count < 2) return;
    SolidBatch batch(prim().color);
    const float width = prim().lineWidth;
    for (unsigned i = 0; i + 1 < count; i += step) {
        if (batch.full()) batch.submit();
        batch.segment(points[i], points[i + 1], width);
    }
    // With two points the closing segment would repeat the first one and blend a translucent
    // colour twice.
    if (closed && count > 2) batch.segment(points[count - 1], points[0], width);
    batch.submit();
}

}  // namespace

void drawInit() {
    PrimitiveState& s = prim();
    s.program = ShaderCache::getInstance()->programForKey(ShaderCache::kShaderPositionUColor);
    s.programGeneration = GLStateCache::getContextGeneration();
    s.programName = s.program ? s.program->getProgram() : 0;
    s.colorLocation = s.program ? s.program->getUniformLocation("u_color") : -1;
    s.pointSizeLocation = s.program ? s.program->getUniformLocation("u_pointSize") : -1;
}

// Only the pointer is cleared: ready() sees null and lets drawInit replace the name and the
// locations before they are used.
void drawReset() { prim().program = nullptr; }

void setDrawColor4F(float r, float g, float b, float a) { prim().color = Color4F(r, g, b, a); }

void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    prim().color = Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

Color4F getDrawColor() { return prim().color; }

void setPointSize(float size) { prim().pointSize = size; }

void setLineWidth(float width) {
    prim().lineWidth = width;
    // Lines drawn with GL itself (by a view's own drawing) get the width too. Queued
    // triangles do not depend on it, so nothing needs to be drawn first.
    glLineWidth(width);
}

float getLineWidth() { return prim().lineWidth; }

void drawPoint(const Point& p) { drawPointsNow(&p, 1, prim().color); }

void drawPoints(const Point* points, unsigned count) { drawPointsNow(points, count, prim().color); }

void drawLine(const Point& from, const Point& to) {
    const Point pts[2] = {from, to};
    drawSegments(pts, 2, 2, false);
}

void drawLines(const Point* points, unsigned count) {
    drawSegments(points, count - count % 2, 2, false);
}

void drawPoly(const Point* points, unsigned count, bool closed) {
    drawSegments(points, count, 1, closed);
}

void drawRect(const Point& origin, const Point& destination) {
    const Point pts[4] = {origin, Point(destination.x, origin.y), destination,
                          Point(origin.x, destination.y)};
    drawPoly(pts, 4, true);
}

void drawSolidPoly(const Point* points, unsigned count, const Color4F& color, bool strip) {
    // Fewer than three points enclose nothing; 65536 is the most that 16-bit indices can address,
    // from 0 to 65535.
    if (!points || count < 3 || count > 65536) return;
    SolidBatch batch(color);
    for (unsigned i = 0; i < count; ++i) batch.add(points[i]);
    // The batch starts empty, so point i is vertex i. Four points give (0, 1, 2) and (0, 2, 3) as
    // a fan, but (0, 1, 2) and (1, 2, 3) as a strip.
    for (unsigned i = 2; i < count; ++i) {
        const GLushort c = static_cast<GLushort>(i);
        if (strip) {
            batch.triangle(static_cast<GLushort>(i - 2), static_cast<GLushort>(i - 1), c);
        } else {
            batch.triangle(0, static_cast<GLushort>(i - 1), c);
        }
    }
    batch.submit();
}

void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color) {
    const Point pts[4] = {origin, Point(destination.x, origin.y), destination,
                          Point(origin.x, destination.y)};
    drawSolidPoly(pts, 4, color, false);
}

void drawCircle(const Point& center, float radius, float angle, unsigned segments,
                bool lineToCenter) {
    if (segments < 3) return;
    std::vector<Point> pts;
    pts.reserve(segments + 2);
    // A full turn in equal parts: 4 segments from angle 0 with radius 10 give, relative to the
    // centre, about (10, 0), (0, 10), (-10, 0) and (0, -10).
    const float step = 6.2831855f / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        pts.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    // The repeated first point closes the ring and the centre adds the spoke, so the outline is
    // drawn open; closing it would draw the spoke twice. 4 segments make 6 points and 5 lines.
    if (lineToCenter) {
        pts.push_back(pts.front());
        pts.push_back(center);
    }
    drawPoly(pts.data(), static_cast<unsigned>(pts.size()), !lineToCenter);
}

}  // namespace eng
