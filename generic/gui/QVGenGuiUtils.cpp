#include "generic/gui/QVGenGuiUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>

#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "generic/app/QVAppUtils.h"
#include "generic/gui/QVGenGuiDrawing.h"

float QVGenGuiUtils::zoomFactor = 0;

// --- rectangles ------------------------------------------------------------------------------

eng::Rect rectStandardize(const eng::Rect& rect) {
    const float minX = std::min(rect.getMinX(), rect.getMaxX());
    const float maxX = std::max(rect.getMinX(), rect.getMaxX());
    const float minY = std::min(rect.getMinY(), rect.getMaxY());
    const float maxY = std::max(rect.getMinY(), rect.getMaxY());
    return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}

eng::Rect rectInset(const eng::Rect& rect, float dx, float dy) {
    return eng::Rect(rect.origin.x + dx, rect.origin.y + dy, rect.size.width - 2 * dx,
                     rect.size.height - 2 * dy);
}

eng::Rect rectIntersection(const eng::Rect& a, const eng::Rect& b) {
    if (!a.intersectsRect(b)) return eng::Rect();
    const float left = std::max(a.getMinX(), b.getMinX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    return eng::Rect(left, bottom, right - left, top - bottom);
}

// --- device zoom -----------------------------------------------------------------------------

float QVGenGuiUtils::getZoomFactor() {
    if (zoomFactor == 0) {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        float base = 320;
        if (QVAppUtils::isDeviceTablet()) base = win.width > win.height ? 1024 : 768;
        zoomFactor = win.width / base;
    }
    return zoomFactor;
}

void QVGenGuiUtils::resetZoomFactorForTests() { zoomFactor = 0; }

// --- points and rectangles -------------------------------------------------------------------

eng::Point QVGenGuiUtils::boundPoint(const eng::Point& p, const eng::Rect& r) {
    return eng::Point(std::max(r.getMinX(), std::min(p.x, r.getMaxX())),
                      std::max(r.getMinY(), std::min(p.y, r.getMaxY())));
}

bool QVGenGuiUtils::isPointInRect(const eng::Point& p, const eng::Rect& r) {
    const eng::Point b = boundPoint(p, r);
    return std::fabs(b.x - p.x) <= FLT_EPSILON && std::fabs(b.y - p.y) <= FLT_EPSILON;
}

eng::Point QVGenGuiUtils::outBoundPoint(const eng::Point& p, const eng::Rect& r) {
    if (!isPointInRect(p, r)) return p;
    return eng::Point(p.x < r.getMidX() ? r.getMinX() : r.getMaxX(),
                      p.y < r.getMidY() ? r.getMinY() : r.getMaxY());
}

// --- colours ---------------------------------------------------------------------------------

namespace {

unsigned red(uint32_t c) { return (c >> 16) & 0xff; }
unsigned green(uint32_t c) { return (c >> 8) & 0xff; }
unsigned blue(uint32_t c) { return c & 0xff; }
unsigned brightness(uint32_t c) { return (red(c) * 299 + green(c) * 587 + blue(c) * 114) / 1000; }
unsigned difference(unsigned a, unsigned b) { return a > b ? a - b : b - a; }

}  // namespace

int QVGenGuiUtils::getContrastMatchForColor(uint32_t first, uint32_t second,
                                            unsigned brightnessThreshold,
                                            unsigned differenceThreshold) {
    const unsigned brightnessDifference = difference(brightness(first), brightness(second));
    const unsigned colorDifference = difference(red(first), red(second)) +
                                     difference(green(first), green(second)) +
                                     difference(blue(first), blue(second));
    const bool brightEnough = brightnessDifference >= brightnessThreshold;
    const bool differentEnough = colorDifference >= differenceThreshold;
    if (brightEnough && differentEnough) return 1;
    if (!brightEnough && !differentEnough) return -1;
    return 0;
}

uint32_t QVGenGuiUtils::getBetterContrastForColor(uint32_t base, uint32_t first, uint32_t second) {
    const int firstMatch = getContrastMatchForColor(base, first, 125, 500);
    if (firstMatch == 1) return first;
    const int secondMatch = getContrastMatchForColor(base, second, 125, 500);
    return (secondMatch == 1 || firstMatch < secondMatch) ? second : first;
}

eng::Color4F QVGenGuiUtils::getColorWithOpacity(const eng::Color4F& color, float opacity) {
    const float o = std::max(0.0f, std::min(1.0f, opacity));
    return eng::Color4F(color.r * o + (1 - o), color.g * o + (1 - o), color.b * o + (1 - o), 1);
}

uint32_t QVGenGuiUtils::getGradientForColor(uint32_t color, float factor, bool darker) {
    auto shade = [&](unsigned channel) -> uint32_t {
        const float c = static_cast<float>(channel);
        const float shaded = darker ? c - c * factor : c + (255 - c) * factor;
        // The factor is not clamped; a shade outside a byte is held at its edge rather than
        // wrapping into the neighbouring channel.
        if (!(shaded > 0)) return 0;
        if (shaded >= 255) return 255;
        return static_cast<uint32_t>(shaded);
    };
    return (shade(red(color)) << 16) | (shade(green(color)) << 8) | shade(blue(color));
}

// --- point lists -----------------------------------------------------------------------------

eng::RefPtr<eng::PointArray> QVGenGuiUtils::getDottedLinePoints(const eng::Point& from,
                                                                const eng::Point& to,
                                                                unsigned count) {
    eng::RefPtr<eng::PointArray> points = eng::PointArray::create(count);
    for (const eng::Point& dot : dottedLineDots(from, to, count)) points->addPoint(dot);
    return points;
}

bool QVGenGuiUtils::hitTestNodeWithWorldPos(const eng::Node* node, const eng::Point& worldPoint,
                                            float margin) {
    if (!node) return false;
    const eng::Point local = node->convertToNodeSpace(worldPoint);
    // The margin is in world units: undo every scale between the node and the world.
    float mx = margin / node->getScaleX();
    float my = margin / node->getScaleY();
    for (const eng::Node* up = node->getParent(); up; up = up->getParent()) {
        mx /= up->getScaleX();
        my /= up->getScaleY();
    }
    const eng::Size size = node->getContentSize();
    return mx <= local.x && local.x <= size.width - mx && my <= local.y &&
           local.y <= size.height - my;
}

namespace {

// The unit step from a to b along the axis it mostly moves on; `fallback` for no movement.
eng::Point stepDirection(const eng::Point& a, const eng::Point& b, const eng::Point& fallback) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    if (dx == 0 && dy == 0) return fallback;
    if (std::fabs(dx) >= std::fabs(dy)) return eng::Point(dx > 0 ? 1.0f : -1.0f, 0);
    return eng::Point(0, dy > 0 ? 1.0f : -1.0f);
}

// Left of the direction of travel (y up), and right of it.
eng::Point leftOf(const eng::Point& d) { return eng::Point(-d.y, d.x); }
eng::Point rightOf(const eng::Point& d) { return eng::Point(d.y, -d.x); }

}  // namespace

eng::RefPtr<eng::PointArray> QVGenGuiUtils::getPolygonStripFromPath(const eng::PointArray* path,
                                                                    float width) {
    const size_t n = path ? path->count() : 0;
    eng::RefPtr<eng::PointArray> strip = eng::PointArray::create(n * 2);
    if (n == 0) return strip;
    const float h = width / 2;
    const std::vector<eng::Point>& p = path->points();
    const eng::Point down(0, -1);
    auto addPair = [&](const eng::Point& base, const eng::Point& d) {
        strip->addPoint(base + leftOf(d) * h);
        strip->addPoint(base + rightOf(d) * h);
    };

    // The first point is set back against the direction towards the second.
    eng::Point incoming = n > 1 ? stepDirection(p[0], p[1], down) : down;
    addPair(p[0] - incoming * h, incoming);
    if (n == 1) return strip;
    for (size_t i = 1; i + 1 < n; ++i) {
        const eng::Point in = stepDirection(p[i - 1], p[i], incoming);
        eng::Point out = stepDirection(p[i], p[i + 1], in);
        // Going straight on takes the corners of a left turn, which lie on the same two
        // edge lines as the straight stretch.
        const bool turns = in.x * out.x + in.y * out.y == 0;
        if (!turns) out = leftOf(in);
        strip->addPoint(p[i] + (leftOf(in) + leftOf(out)) * h);
        strip->addPoint(p[i] + (rightOf(in) + rightOf(out)) * h);
        incoming = in;
    }
    // The last point is pushed forward in the direction from the previous one.
    const eng::Point last = stepDirection(p[n - 2], p[n - 1], incoming);
    addPair(p[n - 1] + last * h, last);
    return strip;
}

eng::RefPtr<eng::PointArray> QVGenGuiUtils::getPolygonOutlineFromPath(const eng::PointArray* path,
                                                                      float width) {
    eng::RefPtr<eng::PointArray> strip = getPolygonStripFromPath(path, width);
    const std::vector<eng::Point>& s = strip->points();
    eng::RefPtr<eng::PointArray> outline = eng::PointArray::create(s.size());
    for (size_t i = 0; i < s.size(); i += 2) outline->addPoint(s[i]);
    for (size_t i = s.size(); i >= 2; i -= 2) outline->addPoint(s[i - 1]);
    return outline;
}

namespace {

// An integer coordinate of a cell corner; far values are held at the int range.
int truncatedCoordinate(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483520.0f) return -2147483520;
    return static_cast<int>(v);
}

using EdgeSets = std::map<long long, std::set<long long>>;

void toggle(EdgeSets& sets, long long key, long long value) {
    std::set<long long>& set = sets[key];
    if (!set.insert(value).second) set.erase(value);
    if (set.empty()) sets.erase(key);
}

// Removes `value` from the set of `key` when it is there; true when it was.
bool takeEdge(EdgeSets& sets, long long key, long long value) {
    auto it = sets.find(key);
    if (it == sets.end() || it->second.erase(value) == 0) return false;
    if (it->second.empty()) sets.erase(it);
    return true;
}

enum class Step { Up, Right, Down, Left };
using Corner = std::pair<long long, long long>;

// Follows one outline from the top-left corner of the remaining edges, clockwise, taking
// the edges it walks along. At each corner it turns up, right, down or left, in that order
// of preference and never straight back; corners only (a step on in the same direction
// replaces the last point). False for a boundary that does not close.
bool traceOutline(EdgeSets& rows, EdgeSets& columns, long long s, std::vector<Corner>* corners) {
    const long long startY = rows.rbegin()->first;
    const long long startX = *rows.rbegin()->second.begin();
    corners->assign(1, Corner(startX, startY));
    long long x = startX;
    long long y = startY;
    Step previous = Step::Down;
    while (true) {
        Step taken;
        if (previous != Step::Down && takeEdge(columns, x, y)) {
            taken = Step::Up;
            y += s;
        } else if (previous != Step::Left && takeEdge(rows, y, x)) {
            taken = Step::Right;
            x += s;
        } else if (previous != Step::Up && takeEdge(columns, x, y - s)) {
            taken = Step::Down;
            y -= s;
        } else if (previous != Step::Right && takeEdge(rows, y, x - s)) {
            taken = Step::Left;
            x -= s;
        } else {
            return false;  // an open boundary: nothing more to follow from here
        }
        if (taken == previous && corners->size() > 1) corners->pop_back();
        corners->emplace_back(x, y);
        previous = taken;
        if (x == startX && y == startY) {
            corners->pop_back();  // the start is not repeated
            return true;
        }
    }
}

}  // namespace

eng::RefPtr<eng::Array> QVGenGuiUtils::getPolygonsOutlineFromGroup(const eng::PointArray* cells,
                                                                   int cellSize) {
    eng::RefPtr<eng::Array> outlines = eng::Array::create();
    if (!cells || cellSize <= 0) return outlines;
    const long long s = cellSize;
    // Edge maps by toggling: an edge shared by two cells of the group cancels out.
    EdgeSets rows;     // row y -> x of every horizontal edge starting there
    EdgeSets columns;  // column x -> y of every vertical edge starting there
    for (const eng::Point& cell : cells->points()) {
        const long long x = truncatedCoordinate(cell.x);
        const long long y = truncatedCoordinate(cell.y);
        toggle(rows, y, x);
        toggle(rows, y + s, x);
        toggle(columns, x, y);
        toggle(columns, x + s, y);
    }
    while (rows.size() > 1 && columns.size() > 1) {
        std::vector<Corner> corners;
        if (!traceOutline(rows, columns, s, &corners)) continue;
        eng::RefPtr<eng::PointArray> outline = eng::PointArray::create(corners.size());
        for (const Corner& c : corners)
            outline->addPoint(eng::Point(static_cast<float>(c.first), static_cast<float>(c.second)));
        outlines->addObject(outline.get());
    }
    return outlines;
}

eng::RefPtr<eng::PointArray> QVGenGuiUtils::getPolygonOutlineFromBlock(const eng::PointArray* cells,
                                                                       int cellSize) {
    eng::RefPtr<eng::Array> outlines = getPolygonsOutlineFromGroup(cells, cellSize);
    if (outlines->count() == 0) return nullptr;
    return eng::RefPtr<eng::PointArray>(static_cast<eng::PointArray*>(outlines->objectAtIndex(0)));
}
