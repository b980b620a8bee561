#pragma once
// The cross that marks a wrong cell after a check: two filled bars from corner to corner of
// the cell, inset a little, in the node's colour and opacity. Black marks a wrong cell that is
// also in a conflict, red any other wrong cell (the ship view picks the colour).
//
// The bars are filled polygons of the engine's primitives, so every cross on the board rides
// in the renderer's batch with its neighbours: a hundred crosses cost one draw call.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/NodeRGBA.h"

class QVNavErrorNode : public eng::NodeRGBA {
public:
    QVNavErrorNode() = default;
    ~QVNavErrorNode() override;

    // A new node initialised with init(rect, colour); null when that fails.
    static eng::RefPtr<QVNavErrorNode> create(const eng::Rect& rect, const eng::Color3B& colour);
    using eng::NodeRGBA::init;
    bool init(const eng::Rect& rect, const eng::Color3B& colour);

    void draw() override;
    virtual eng::Rect getFrame() const { return frame; }

    // The points the cross is built from (for tests and for anyone drawing it elsewhere).
    const eng::Point* getInsetCorners() const { return insetCorners; }
    const eng::Point* getCrossBars() const { return crossBars; }

    // Distance of the bars' ends from the cell's corners, and half the width of a bar.
    static float insetForDevice();
    static float halfBarWidthForDevice();

private:
    // The cell rectangle in the node's own coordinates.
    eng::Rect frame;
    // Frame corners moved inwards: lower-left, upper-right, upper-left, lower-right.
    eng::Point insetCorners[4];
    // Two four-point bars: 0-3 along the diagonal from corner 0 to 1, 4-7 from corner 2 to 3.
    eng::Point crossBars[8];
};
