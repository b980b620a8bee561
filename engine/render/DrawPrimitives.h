#pragma once
// Drawing in the current node space in one colour (set with setDrawColor4F, or given).
// Blending is for straight (not premultiplied) colours: alpha 0.5 covers half.
//
// Filled shapes and lines go through the Renderer as triangles on the texture atlas's white
// texel, so consecutive primitives, and the sprites of atlas images around them, share one
// draw call; a line is a rectangle of the line width (in world units, that is window points)
// centred on it. Points are drawn at once with the program "ShaderPosition_uColor" (uniforms
// "u_color", "u_pointSize"), one draw call each.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

// Looks the program and its uniforms up again: after a new GL context, or when the shader
// cache was rebuilt. Called by every drawing function when needed.
void drawInit();
// Forgets the program (the next drawing looks it up again).
void drawReset();

void setDrawColor4F(float r, float g, float b, float a);
void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
Color4F getDrawColor();
void setPointSize(float size);
// The width of the lines drawn from now on; also glLineWidth, for lines a view draws with GL.
void setLineWidth(float width);
float getLineWidth();

void drawPoint(const Point& p);
void drawPoints(const Point* points, unsigned count);
void drawLine(const Point& from, const Point& to);
// count / 2 independent segments (GL_LINES), points taken in pairs.
void drawLines(const Point* points, unsigned count);
// An outline through the points, closed back to the first when `closed`.
void drawPoly(const Point* points, unsigned count, bool closed);
void drawRect(const Point& origin, const Point& destination);
// Fills the points as a triangle fan, or as a triangle strip when `strip`, in `color`.
void drawSolidPoly(const Point* points, unsigned count, const Color4F& color, bool strip = false);
void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color);
// A circle outline of `segments` sides starting at `angle` (radians).
void drawCircle(const Point& center, float radius, float angle, unsigned segments,
                bool lineToCenter);

}  // namespace eng
