#pragma once
// The motion analysis both touch recognisers share: how much two fingers moved together
// (translation), apart or towards each other (radial) and around their midpoint
// (tangential), smoothed over the reports and classified by which component dominates.
#include "engine/base/Geometry.h"

struct QVGenGuiTouchMotion {
    // Running values, smoothed over the reports (cleared when a second finger comes down).
    float smoothedTranslation = 0;
    float smoothedRadial = 0;
    float smoothedTangential = 0;

    // Takes one report: each finger's current location and its move since the previous one
    // (with one finger only its translation counts). `radialWeight` is how much the radial
    // part counts against the others. Returns 0 undecided, 1 translation, 2 pinch, 3 rotation.
    int analyze(const eng::Point& current1, const eng::Point& move1, const eng::Point* current2,
                const eng::Point* move2, float radialWeight);
    void clear() { smoothedTranslation = smoothedRadial = smoothedTangential = 0; }
};
