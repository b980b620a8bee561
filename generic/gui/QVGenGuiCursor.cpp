/*
 * Keeps the cursor in the window by correcting each position as it is set. The result depends on
 * the parent's transform at that moment, and nothing here corrects it again when the parent later
 * moves or scales; testCurrentPosition tells whether the stored position still holds.
 */
#include "generic/gui/QVGenGuiCursor.h"

#include "engine/Director.h"
#include "generic/gui/QVGenGuiUtils.h"

eng::RefPtr<QVGenGuiCursor> QVGenGuiCursor::create() {
    eng::RefPtr<QVGenGuiCursor> cursor = eng::makeRef<QVGenGuiCursor>();
    if (!cursor->init()) return nullptr;
    return cursor;
}

bool QVGenGuiCursor::init() {
    isBounded = true;
    boundingOffset = 0;
    return true;
}

void QVGenGuiCursor::setPosition(const eng::Point& position) {
    eng::Node::setPosition(calculatePosition(position));
}

eng::Point QVGenGuiCursor::calculatePosition(const eng::Point& position) const {
    const eng::Node* parent = getParent();
    if (!parent || !isBounded) return position;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float o = boundingOffset;
    // With an offset of 10 and a window 480 wide, x may run from 10 to 470.
    const eng::Rect bounds = o == 0 ? eng::Rect(0, 0, win.width, win.height)
                                    : eng::Rect(o, o, win.width - 2 * o, win.height - 2 * o);
    const eng::Point world = parent->convertToWorldSpace(position);
    const eng::Point bounded = QVGenGuiUtils::boundPoint(world, bounds);
    // Returning the input itself avoids rounding from the two conversions, which would upset the
    // exact comparison in testPosition.
    if (bounded == world) return position;
    return parent->convertToNodeSpace(bounded);
}

bool QVGenGuiCursor::testPosition(const eng::Point& position) const {
    return calculatePosition(position) == position;
}

bool QVGenGuiCursor::testCurrentPosition() const { return testPosition(getPosition()); }
