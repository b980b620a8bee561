#pragma once
// Geometry, colour and texture helpers of the board view framework: the device zoom factor
// the views scale their sizes by, point clamping against rectangles, colour contrast and
// shading, dotted point lists, a hit test, polygon outlines of cell paths and cell groups,
// and generated textures (number strips drawn in the engine, shapes drawn by the host).
//
// Packed colours are 0x00RRGGBB (the top byte is ignored on input and 0 on output).
// Depends on: engine (geometry, nodes, textures, render texture), generic/app (QVAppUtils
// for the device kind), generic/model (QVGenModelIntSet for the edge sets), QVGenGuiImage.
#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/PointArray.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/render/FontDefinition.h"
#include "engine/render/Texture2D.h"

namespace eng {
class Node;
}

// --- rectangles --------------------------------------------------------------------------
// Origin at (minX, minY), size (maxX - minX, maxY - minY).
eng::Rect rectStandardize(const eng::Rect& rect);
// Origin moved by (dx, dy), size shrunk by twice that.
eng::Rect rectInset(const eng::Rect& rect, float dx, float dy);
// The overlap of a and b; the zero rect when they do not intersect.
eng::Rect rectIntersection(const eng::Rect& a, const eng::Rect& b);

class QVGenGuiUtils {
public:
    QVGenGuiUtils() = delete;

    // --- device zoom -----------------------------------------------------------------
    // window width / base (320 on phones; on tablets 1024 for a window wider than tall, else
    // 768), computed at the first call and kept for the life of the process: a rotation does
    // not change it.
    static float getZoomFactor();
    // Tests only: forgets the kept factor so the next call computes it again.
    static void resetZoomFactorForTests();

    // --- points and rectangles -------------------------------------------------------
    // The point clamped into the rectangle (edges included).
    static eng::Point boundPoint(const eng::Point& point, const eng::Rect& rect);
    // True when clamping leaves the point where it is (within float epsilon): the border
    // counts as inside.
    static bool isPointInRect(const eng::Point& point, const eng::Rect& rect);
    // A point outside is returned as it is; one inside goes to the corner of its quarter.
    static eng::Point outBoundPoint(const eng::Point& point, const eng::Rect& rect);

    // --- colours ---------------------------------------------------------------------
    // Of `first` and `second`, the one that reads better on `base` (ties keep `first`).
    static uint32_t getBetterContrastForColor(uint32_t base, uint32_t first, uint32_t second);
    // 1 when both the brightness difference and the colour difference reach their
    // thresholds, -1 when neither does, 0 when one does.
    static int getContrastMatchForColor(uint32_t first, uint32_t second,
                                        unsigned brightnessThreshold,
                                        unsigned differenceThreshold);
    // The colour blended over white with `opacity` (clamped to 0..1), fully opaque.
    static eng::Color4F getColorWithOpacity(const eng::Color4F& color, float opacity);
    // Each channel moved by `factor` towards black (darker) or white; not clamped.
    static uint32_t getGradientForColor(uint32_t color, float factor, bool darker);

    // --- point lists -----------------------------------------------------------------
    // The dot centres drawDottedLine uses.
    static eng::RefPtr<eng::PointArray> getDottedLinePoints(const eng::Point& from,
                                                            const eng::Point& to, unsigned count);
    // True when the world point lies in the node's content rectangle shrunk by `margin`
    // world units on every side (a negative margin enlarges it).
    static bool hitTestNodeWithWorldPos(const eng::Node* node, const eng::Point& worldPoint,
                                        float margin);
    // Two vertices per path point (left of the direction of travel, then right) on the lines
    // at +-width/2 from a path of horizontal and vertical steps: a triangle strip.
    static eng::RefPtr<eng::PointArray> getPolygonStripFromPath(const eng::PointArray* path,
                                                                float width);
    // The strip as one closed outline: the left side in path order, then the right side back.
    static eng::RefPtr<eng::PointArray> getPolygonOutlineFromPath(const eng::PointArray* path,
                                                                  float width);
    // The first outline of the group, or null when there is none.
    static eng::RefPtr<eng::PointArray> getPolygonOutlineFromBlock(const eng::PointArray* cells,
                                                                   int cellSize);
    // The outlines (corners only) of a group of cells given by their lower-left corners; an
    // outer boundary runs clockwise from its top-left corner. An array of PointArray.
    static eng::RefPtr<eng::Array> getPolygonsOutlineFromGroup(const eng::PointArray* cells,
                                                               int cellSize);

    // --- textures --------------------------------------------------------------------
    // Each returns a new texture, or null when no bitmap came back. The number strips are
    // drawn in the engine; entry i fills the slice [i * ceil(w), (i + 1) * ceil(w)).
    // `flag` is not used.
    static eng::RefPtr<eng::Texture2D> textureForValues(const eng::Array* values,
                                                        const eng::Size& cellSize,
                                                        const eng::String* fontName,
                                                        float fontSize, bool flag,
                                                        const eng::FontDefinition* definition);
    static eng::RefPtr<eng::Texture2D> textureForValuesRange(int first, int count,
                                                             const eng::Size& cellSize,
                                                             const eng::String* fontName,
                                                             float fontSize, bool flag,
                                                             const eng::FontDefinition* definition);
    // Drawn by the host (QVGenGuiImage); alignment: left 0, centre 1, right 2.
    static eng::RefPtr<eng::Texture2D> textureTextInRect(const eng::String* textA,
                                                         const eng::String* textB, int a,
                                                         int alignment, int b, int c,
                                                         const eng::Color4F& first,
                                                         const eng::Color4F& second);
    static eng::RefPtr<eng::Texture2D> textureTextCenteredInRect(const eng::String* textA,
                                                                 const eng::String* textB, int a,
                                                                 int b, const eng::Color4F& first,
                                                                 const eng::Color4F& second,
                                                                 int c);
    static eng::RefPtr<eng::Texture2D> textureRoundedRect(float width, float height,
                                                          float radiusX, float radiusY,
                                                          const eng::Color4F& first,
                                                          const eng::Color4F& second,
                                                          float lineWidth);
    static eng::RefPtr<eng::Texture2D> textureRoundedRectAlt(float width, float height,
                                                             float radiusX, float radiusY,
                                                             const eng::Color4F& first,
                                                             const eng::Color4F& second,
                                                             float lineWidth);
    static eng::RefPtr<eng::Texture2D> textureCircleInRect(float width, float height, float r,
                                                           const eng::Color4F& first,
                                                           const eng::Color4F& second,
                                                           float lineWidth);
    static eng::RefPtr<eng::Texture2D> textureCircleGradientInRect(float width, float height,
                                                                   float r,
                                                                   const eng::Color4F& first,
                                                                   const eng::Color4F& second,
                                                                   float lineWidth);
    static eng::RefPtr<eng::Texture2D> textureXInRect(float width, float height, float s,
                                                      const eng::Color4F& color, float lineWidth);
    static eng::RefPtr<eng::Texture2D> textureStarInRect(float width, float height,
                                                         const eng::Color4F& color);
    static eng::RefPtr<eng::Texture2D> textureLineInRect(const eng::Size& size,
                                                         const eng::Point& from,
                                                         const eng::Point& to, float lineWidth,
                                                         const eng::Color4F& color);
    static eng::RefPtr<eng::Texture2D> textureLineInRectAlt(const eng::Size& size,
                                                            const eng::Point& from,
                                                            const eng::Point& to, float lineWidth,
                                                            const eng::Color4F& color);

private:
    static float zoomFactor;
};
