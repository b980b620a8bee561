#pragma once
// A node that clips the drawing of itself and its children to a rectangle with the GL
// scissor test, for the duration of its own visit. A masking node inside another replaces
// the outer box (no intersection) and switches the test off when its visit ends.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class QVGenGuiMaskingNode : public eng::Node {
public:
    // Constructed and initialised; null when the initialisation fails.
    static eng::RefPtr<QVGenGuiMaskingNode> create();
    QVGenGuiMaskingNode() = default;

    // The node's own initialisation, then enabled.
    virtual bool init();
    void visit() override;

    // In the node's coordinates relative to its anchor point.
    virtual eng::Rect getClippingRegion() const { return clippingRegion; }
    virtual void setClippingRegion(const eng::Rect& region) { clippingRegion = region; }
    virtual bool getIsEnabled() const { return isEnabled; }
    virtual void setIsEnabled(bool enabled) { isEnabled = enabled; }
    // The box of the last visit in window pixels.
    eng::Rect getWorldClippingRegion() const { return worldClippingRegion; }

protected:
    eng::Rect clippingRegion;
    eng::Rect worldClippingRegion;
    bool isEnabled = false;
};
