#pragma once
// The board cursor: a node whose position can be kept inside the window (less an offset
// from every edge). The board moves it and reads the selected cell from it.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class QVGenGuiCursor : public eng::Node {
public:
    // Constructed and initialised; null when the initialisation fails.
    static eng::RefPtr<QVGenGuiCursor> create();
    QVGenGuiCursor() = default;

    // The node's own initialisation, then bounded with offset 0.
    virtual bool init();
    using eng::Node::setPosition;
    // Sets calculatePosition(position).
    void setPosition(const eng::Point& position) override;

    virtual bool getIsBounded() const { return isBounded; }
    virtual void setIsBounded(bool bounded) { isBounded = bounded; }
    virtual float getBoundingOffset() const { return boundingOffset; }
    virtual void setBoundingOffset(float offset) { boundingOffset = offset; }

    // `position` (in the parent's space) moved so that its window point lies inside the
    // window less the offset; unchanged without a parent or when not bounded.
    eng::Point calculatePosition(const eng::Point& position) const;
    // True when the position needs no correction.
    bool testPosition(const eng::Point& position) const;
    bool testCurrentPosition() const;

protected:
    bool isBounded = true;
    float boundingOffset = 0;
};
