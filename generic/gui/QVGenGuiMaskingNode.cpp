#include "generic/gui/QVGenGuiMaskingNode.h"

#include "engine/Director.h"
#include "engine/render/GLStateCache.h"

namespace {

// A box value in window pixels, truncated; far values are held inside the int range and a
// negative size becomes empty (GL refuses negative scissor sizes).
int pixelValue(float v) {
    if (!(v == v)) return 0;
    if (v >= 1.0e9f) return 1000000000;
    if (v <= -1.0e9f) return -1000000000;
    return static_cast<int>(v);
}

int pixelSize(float v) { return v > 0 ? pixelValue(v) : 0; }

}  // namespace

eng::RefPtr<QVGenGuiMaskingNode> QVGenGuiMaskingNode::create() {
    eng::RefPtr<QVGenGuiMaskingNode> node = eng::makeRef<QVGenGuiMaskingNode>();
    if (!node->init()) return nullptr;
    return node;
}

bool QVGenGuiMaskingNode::init() {
    isEnabled = true;
    return true;
}

void QVGenGuiMaskingNode::visit() {
    const bool clipping = isEnabled;
    if (clipping) {
        const eng::Point bl = convertToWorldSpaceAR(clippingRegion.origin);
        const eng::Point tr = convertToWorldSpaceAR(
            clippingRegion.origin + eng::Point(clippingRegion.size.width, clippingRegion.size.height));
        const float scale = eng::Director::getInstance()->getContentScaleFactor();
        worldClippingRegion = eng::Rect(bl.x * scale, bl.y * scale, (tr.x - bl.x) * scale,
                                        (tr.y - bl.y) * scale);
        // The state cache flushes the sprites queued so far, so they are drawn unclipped.
        eng::GLStateCache::enableScissor(pixelValue(worldClippingRegion.origin.x),
                                         pixelValue(worldClippingRegion.origin.y),
                                         pixelSize(worldClippingRegion.size.width),
                                         pixelSize(worldClippingRegion.size.height));
    }
    eng::Node::visit();
    if (clipping) eng::GLStateCache::disableScissor();
}
