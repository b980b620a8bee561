/*
 * Turns a cell rectangle into the eight points of a two-bar cross once, in init, and fills them as
 * two polygons on each draw. The device type sets inset and thickness. Drawing only reads the
 * stored points, so init must come first.
 */
#include "navora/view/QVNavErrorNode.h"

#include "engine/render/DrawPrimitives.h"
#include "generic/app/QVAppUtils.h"

QVNavErrorNode::~QVNavErrorNode() = default;

eng::RefPtr<QVNavErrorNode> QVNavErrorNode::create(const eng::Rect& rect,
                                                   const eng::Color3B& colour) {
    eng::RefPtr<QVNavErrorNode> node = eng::makeRef<QVNavErrorNode>();
    if (!node->init(rect, colour)) return nullptr;
    return node;
}

float QVNavErrorNode::insetForDevice() { return QVAppUtils::isDeviceTablet() ? 4.0f : 2.0f; }

// Kept below the inset (0.75 against 2, 1 against 4), so the widened ends stay inside the cell.
float QVNavErrorNode::halfBarWidthForDevice() {
    return QVAppUtils::isDeviceTablet() ? 1.0f : 0.75f;
}

bool QVNavErrorNode::init(const eng::Rect& rect, const eng::Color3B& colour) {
    if (!eng::NodeRGBA::init()) return false;
    frame = rect;
    setColor(colour);

    // The cross runs between the cell's corners, moved inwards by the inset.
    const float d = insetForDevice();
    const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    insetCorners[0] = eng::Point(x + d, y + d);
    insetCorners[1] = eng::Point(x + w - d, y + h - d);
    insetCorners[2] = eng::Point(x + d, y + h - d);
    insetCorners[3] = eng::Point(x + w - d, y + d);

    // Each bar is its diagonal widened by t on both sides.
    const float t = halfBarWidthForDevice();
    auto at = [](const eng::Point& p, float dx, float dy) { return eng::Point(p.x + dx, p.y + dy); };
    // Points go round the bar's outline, so the polygon doesn't cross itself. A 32 x 32 phone cell
    // at (0, 0) gives (1.25, 2.75), (2.75, 1.25), (30.75, 29.25), (29.25, 30.75).
    crossBars[0] = at(insetCorners[0], -t, t);
    crossBars[1] = at(insetCorners[0], t, -t);
    crossBars[2] = at(insetCorners[1], t, -t);
    crossBars[3] = at(insetCorners[1], -t, t);
    // This diagonal falls, so both offsets share a sign to point across it.
    crossBars[4] = at(insetCorners[2], -t, -t);
    crossBars[5] = at(insetCorners[2], t, t);
    crossBars[6] = at(insetCorners[3], t, t);
    crossBars[7] = at(insetCorners[3], -t, -t);
    return true;
}

void QVNavErrorNode::draw() {
    eng::setLineWidth(1);
    // Read at each draw, so later colour changes need no new points.
    const eng::Color4F colour = getDisplayColor4F();
    eng::drawSolidPoly(&crossBars[0], 4, colour, false);
    eng::drawSolidPoly(&crossBars[4], 4, colour, false);
}
