#pragma once
// The receiver of the standalone recogniser's reports.
#include "generic/gui/QVGenGuiGesture.h"

class QVGenGuiGesturesDelegate {
public:
    virtual ~QVGenGuiGesturesDelegate() = default;
    virtual void onGesture(const QVGenGuiGesture& gesture) = 0;
};
