#include "engine/render/DrawPrimitives.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

namespace eng {
namespace {

struct PrimitiveState {
    GLProgram* program = nullptr;
    unsigned programGeneration = 0;
    GLuint programName = 0;
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    Color4F color{1, 1, 1, 1};
    float pointSize = 1;
};

PrimitiveState& prim() {
    static PrimitiveState s;
    return s;
}

bool ready() {
    PrimitiveState& s = prim();
    if (!s.program || s.program->getProgram() != s.programName ||
        s.programGeneration != GLStateCache::getContextGeneration()) {
        drawInit();
    }
    return s.program && s.program->getProgram() != 0;
}

void draw(GLenum mode, const Point* points, unsigned count, const Color4F& color) {
    if (!points || count == 0 || !ready()) return;
    PrimitiveState& s = prim();
    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    s.program->use();
    s.program->setUniformsForBuiltins();
    s.program->setUniformLocationWith4f(s.colorLocation, color.r, color.g, color.b, color.a);
    s.program->setUniformLocationWith1f(s.pointSizeLocation, s.pointSize);
    GLStateCache::enableVertexAttribs(kAttributeBitPosition);
    glVertexAttribPointer(kAttributeSlotPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Point), points);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    Renderer::getInstance()->addDrawCalls(1);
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

void drawReset() { prim().program = nullptr; }

void setDrawColor4F(float r, float g, float b, float a) { prim().color = Color4F(r, g, b, a); }

void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    prim().color = Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

Color4F getDrawColor() { return prim().color; }

void setPointSize(float size) { prim().pointSize = size; }

void setLineWidth(float width) {
    Renderer::getInstance()->flush();
    glLineWidth(width);
}

void drawPoint(const Point& p) { draw(GL_POINTS, &p, 1, prim().color); }

void drawPoints(const Point* points, unsigned count) { draw(GL_POINTS, points, count, prim().color); }

void drawLine(const Point& from, const Point& to) {
    const Point pts[2] = {from, to};
    draw(GL_LINES, pts, 2, prim().color);
}

void drawLines(const Point* points, unsigned count) {
    draw(GL_LINES, points, count - count % 2, prim().color);
}

void drawPoly(const Point* points, unsigned count, bool closed) {
    draw(closed ? GL_LINE_LOOP : GL_LINE_STRIP, points, count, prim().color);
}

void drawRect(const Point& origin, const Point& destination) {
    const Point pts[4] = {origin, Point(destination.x, origin.y), destination,
                          Point(origin.x, destination.y)};
    drawPoly(pts, 4, true);
}

void drawSolidPoly(const Point* points, unsigned count, const Color4F& color, bool strip) {
    if (count < 3) return;
    draw(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN, points, count, color);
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
    const float step = 6.2831855f / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        pts.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    if (lineToCenter) {
        pts.push_back(pts.front());
        pts.push_back(center);
    }
    drawPoly(pts.data(), static_cast<unsigned>(pts.size()), !lineToCenter);
}

}  // namespace eng
