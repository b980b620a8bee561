/*
 * Computes the points of small dots, dotted lines and circles, and hands them to the engine's
 * polygon and line primitives. The functions that return points do no drawing, and the draw
 * functions build on them: dotted shapes first become a list of dot centres, then drawOctoPoints
 * draws an octagon at each. Both circle draw functions multiply centre and radius by the
 * director's content scale factor, while the other functions use coordinates as given. No state is
 * kept here; only drawLines touches the engine's current colour, and it restores it.
 */
#include "generic/gui/QVGenGuiDrawing.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/render/DrawPrimitives.h"

namespace {

// The float 2 pi the circle functions step by.
constexpr float kTwoPi = 6.2831855f;

float contentScale() { return eng::Director::getInstance()->getContentScaleFactor(); }

}  // namespace

// Low edges round up and high edges round down, so the octagon never grows beyond size. For centre
// (10, 10) and size 5, r is 2.5 and d is 1.875: x runs from ceil(7.5) = 8 to floor(12.5) = 12,
// with the corners at 9 and 11. The centre's own coordinates are not rounded.
std::array<eng::Point, 8> octoPointVertices(const eng::Point& c, float size) {
    const float r = size * 0.5f;
    const float d = size * 0.375f;
    return {{
        {std::ceil(c.x - r), c.y},
        {std::ceil(c.x - d), std::ceil(c.y - d)},
        {c.x, std::ceil(c.y - r)},
        {std::floor(c.x + d), std::ceil(c.y - d)},
        {std::floor(c.x + r), c.y},
        {std::floor(c.x + d), std::floor(c.y + d)},
        {c.x, std::floor(c.y + r)},
        {std::ceil(c.x - d), std::floor(c.y + d)},
    }};
}

std::array<eng::Point, 4> diamondPointVertices(const eng::Point& c, float size) {
    const float h = size / 2;
    return {{{c.x - h, c.y}, {c.x, c.y - h}, {c.x + h, c.y}, {c.x, c.y + h}}};
}

std::vector<eng::Point> dottedLineDots(const eng::Point& from, const eng::Point& to, unsigned count) {
    std::vector<eng::Point> dots;
    if (count == 0) return dots;
    dots.reserve(count);
    const eng::Point step((to.x - from.x) / static_cast<float>(count),
                          (to.y - from.y) / static_cast<float>(count));
    // Half a step in, so each dot sits in the middle of its share of the line and none on an end.
    // From x = 0 to 10 with 5 dots the step is 2 and the dots fall at 1, 3, 5, 7 and 9; an equal
    // line joined on at 10 continues with 11.
    const eng::Point first = from + step * 0.5f;
    for (unsigned i = 0; i < count; ++i) dots.push_back(first + step * static_cast<float>(i));
    return dots;
}

std::vector<eng::Point> dottedCircleDots(const eng::Point& centre, float radius, float angle,
                                         unsigned count, float scale) {
    std::vector<eng::Point> dots;
    if (count == 0) return dots;
    dots.reserve(count);
    const float step = kTwoPi / static_cast<float>(count);
    // Stops before count, because a dot at the full turn would cover the first one. With 4 dots
    // they lie a quarter turn apart, all shifted by angle, which is in radians.
    for (unsigned i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * step + angle;
        dots.emplace_back((centre.x + radius * std::cos(a)) * scale,
                          (centre.y + radius * std::sin(a)) * scale);
    }
    return dots;
}

std::vector<eng::Point> solidCircleVertices(const eng::Point& centre, float radius,
                                            unsigned segments, float scale) {
    std::vector<eng::Point> vertices;
    if (segments == 0) return vertices;
    vertices.reserve(segments + 1);
    const float step = kTwoPi / static_cast<float>(segments);
    // Runs one past the last segment to close the outline, so 4 segments give 5 vertices.
    for (unsigned i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) * step;
        vertices.emplace_back((centre.x + radius * std::cos(a)) * scale,
                              (centre.y + radius * std::sin(a)) * scale);
    }
    // The closing vertex is exactly the first, not a rounding away from it.
    vertices.back() = vertices.front();
    return vertices;
}

void drawOctoPoints(const eng::Point* points, unsigned count, float size, const eng::Color4F& color) {
    if (!points) return;
    for (unsigned i = 0; i < count; ++i) {
        const auto octagon = octoPointVertices(points[i], size);
        eng::drawSolidPoly(octagon.data(), static_cast<unsigned>(octagon.size()), color, false);
    }
}

void drawDiamondPoints(const eng::Point* points, unsigned count, float size,
                       const eng::Color4F& color) {
    if (!points) return;
    for (unsigned i = 0; i < count; ++i) {
        const auto diamond = diamondPointVertices(points[i], size);
        eng::drawSolidPoly(diamond.data(), static_cast<unsigned>(diamond.size()), color, false);
    }
}

void drawDottedLine(const eng::Point& from, const eng::Point& to, unsigned count, float size,
                    const eng::Color4F& color) {
    const std::vector<eng::Point> dots = dottedLineDots(from, to, count);
    // With a count of 0 the list is empty and nothing is drawn, whether or not data() is null.
    drawOctoPoints(dots.data(), static_cast<unsigned>(dots.size()), size, color);
}

void drawDottedCircle(const eng::Point& centre, float radius, float angle, unsigned count,
                      float size, const eng::Color4F& color) {
    const std::vector<eng::Point> dots = dottedCircleDots(centre, radius, angle, count, contentScale());
    drawOctoPoints(dots.data(), static_cast<unsigned>(dots.size()), size, color);
}

void drawSolidCircle(const eng::Point& centre, float radius, unsigned segments,
                     const eng::Color4F& color) {
    const std::vector<eng::Point> vertices = solidCircleVertices(centre, radius, segments, contentScale());
    eng::drawSolidPoly(vertices.data(), static_cast<unsigned>(vertices.size()), color, false);
}

void drawStripPoly(const eng::Point* points, unsigned count, const eng::Color4F& color) {
    if (!points) return;
    eng::drawSolidPoly(points, count, color, true);
}

void drawLines(const eng::Point* points, unsigned count, eng::Color4F color) {
    // A line needs two points; leaving here also keeps the engine's colour untouched.
    if (!points || count < 2) return;
    // The engine's primitives keep one drawing colour; the lines borrow it and give it back.
    const eng::Color4F previous = eng::getDrawColor();
    eng::setDrawColor4F(color.r, color.g, color.b, color.a);
    eng::drawLines(points, count);
    eng::setDrawColor4F(previous.r, previous.g, previous.b, previous.a);
}
