#pragma once
// One report of the standalone gesture recogniser: which gesture, its new state, where, the
// movement of this step and the scale step of a zoom.
#include "engine/base/Geometry.h"

enum QVGenGuiGestureType {
    QVGenGuiGestureTypeTap = 0,
    QVGenGuiGestureTypePress = 1,
    QVGenGuiGestureTypeDrag = 2,
    QVGenGuiGestureTypePan = 3,
    QVGenGuiGestureTypeZoom = 4,
};

enum QVGenGuiGestureState {
    QVGenGuiGestureStateIdle = 0,
    QVGenGuiGestureStateBegan = 1,
    QVGenGuiGestureStateChanged = 2,
    QVGenGuiGestureStateEnded = 3,
    QVGenGuiGestureStateCancelled = 4,
    QVGenGuiGestureStateDisabled = 5,
};

struct QVGenGuiGesture {
    QVGenGuiGesture(QVGenGuiGestureType gestureType, QVGenGuiGestureState gestureState,
                    const eng::Point& gestureLocation, const eng::Point& gestureTranslation,
                    float gestureScale)
        : type(gestureType),
          state(gestureState),
          location(gestureLocation),
          translation(gestureTranslation),
          scale(gestureScale) {}

    QVGenGuiGestureType type;
    QVGenGuiGestureState state;
    eng::Point location;
    // The touch's last movement for a drag step and a one-finger pan step, the midpoint's
    // movement for a two-finger pan step, else zero.
    eng::Point translation;
    // The scale step of a zoom that changed, else 1.
    float scale;
};
