#pragma once
// Small immediate-mode drawing functions of the board views, called from a node's draw() while
// its model-view matrix is current. Each shape is filled through the engine's primitives
// (program "ShaderPosition_uColor"), so every fill is one counted draw call.
//
// The vertex builders are kept apart from the drawing so the exact vertices of a shape can be
// checked without reading pixels: each draw function builds with them and only submits.
//
// Depends on: engine/render/DrawPrimitives (fills and lines), the director (content scale).
#include <array>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// --- vertex builders ---------------------------------------------------------------------
// The octagon of one dot of diameter `size` around `centre`, in fan order starting on the
// left. Offsets to the left or down round up and those to the right or up round down, so a
// dot never grows past its size; the diagonal offset is 0.375 * size, a little fuller than a
// regular octagon.
std::array<eng::Point, 8> octoPointVertices(const eng::Point& centre, float size);
// The diamond (a square turned 45 degrees) of one dot, in fan order starting on the left.
std::array<eng::Point, 4> diamondPointVertices(const eng::Point& centre, float size);
// `count` dot centres spread evenly along from..to, each in the middle of its share.
std::vector<eng::Point> dottedLineDots(const eng::Point& from, const eng::Point& to, unsigned count);
// `count` dot centres spread evenly on a circle, starting at `angle` (radians), every
// coordinate multiplied by `contentScale`.
std::vector<eng::Point> dottedCircleDots(const eng::Point& centre, float radius, float angle,
                                         unsigned count, float contentScale);
// segments + 1 fan vertices of a filled circle (the last equals the first), every coordinate
// multiplied by `contentScale`.
std::vector<eng::Point> solidCircleVertices(const eng::Point& centre, float radius,
                                            unsigned segments, float contentScale);

// --- drawing -----------------------------------------------------------------------------
// One filled octagon per point.
void drawOctoPoints(const eng::Point* points, unsigned count, float size, const eng::Color4F& color);
// One filled diamond per point.
void drawDiamondPoints(const eng::Point* points, unsigned count, float size,
                       const eng::Color4F& color);
// `count` octagon dots evenly spaced along the segment.
void drawDottedLine(const eng::Point& from, const eng::Point& to, unsigned count, float size,
                    const eng::Color4F& color);
// `count` octagon dots on a circle; the positions follow the director's content scale, the
// dot size does not.
void drawDottedCircle(const eng::Point& centre, float radius, float angle, unsigned count,
                      float size, const eng::Color4F& color);
// A filled circle of `segments` sides.
void drawSolidCircle(const eng::Point& centre, float radius, unsigned segments,
                     const eng::Color4F& color);
// The points filled as one triangle strip.
void drawStripPoly(const eng::Point* points, unsigned count, const eng::Color4F& color);
// count / 2 separate line segments, points taken in pairs. The colour is passed by value and
// the engine's drawing colour is left as it was.
void drawLines(const eng::Point* points, unsigned count, eng::Color4F color);
