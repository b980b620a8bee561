#pragma once
// A touch-to-gesture recogniser any view can own: the view forwards its touches, the manager
// keeps one explicit state per gesture type (tap, press, drag, pan, zoom) and reports every
// change to its delegate. Every gesture starts disabled; enableGesture turns it on. A gesture
// that ended or was cancelled is not restarted until every finger is lifted.
//
// Locations are the touches' GL locations (y up); times come from the engine clock; the
// press timer runs on the director's scheduler.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "generic/gui/QVGenGuiGesture.h"
#include "generic/gui/QVGenGuiGesturesDelegate.h"
#include "generic/gui/QVGenGuiTouchMotion.h"

class QVGenGuiGesturesManager : public eng::Ref {
public:
    // Constructed and initialised with `delegate` (not retained).
    static eng::RefPtr<QVGenGuiGesturesManager> create(QVGenGuiGesturesDelegate* delegate);
    QVGenGuiGesturesManager();
    ~QVGenGuiGesturesManager() override;

    bool init(QVGenGuiGesturesDelegate* delegate);

    // On: a disabled gesture becomes idle. Off: cancelled, then disabled. Types above 4 are
    // ignored.
    void enableGesture(int type, bool on);
    void cancelGesture(int type);

    // Whether the touch is taken.
    bool touchBegan(eng::Touch* touch);
    void touchMoved(eng::Touch* touch);
    void touchEnded(eng::Touch* touch);
    // Handled as ended.
    void touchCancelled(eng::Touch* touch);
    // Timer target of the press.
    void longPressFired(float dt);
    // Sets touchMotion (0 undecided, 1 translation, 2 pinch, 3 rotation); the result is
    // not meaningful.
    float analyzeTouches();

    QVGenGuiGestureState getState(int type) const;
    int getTouchMotion() const { return touchMotion; }
    float getPinchScale() const { return pinchScale; }

    float getDragThreshold() const { return dragThreshold; }
    void setDragThreshold(float threshold) { dragThreshold = threshold; }
    float getTapMaxDuration() const { return tapMaxDuration; }
    void setTapMaxDuration(float seconds) { tapMaxDuration = seconds; }
    float getTapMaxDistance() const { return tapMaxDistance; }
    void setTapMaxDistance(float distance) { tapMaxDistance = distance; }
    float getLongPressDelay() const { return longPressDelay; }
    // 0 or less disables presses.
    void setLongPressDelay(float seconds) { longPressDelay = seconds; }

protected:
    QVGenGuiGesturesDelegate* delegate = nullptr;
    eng::RefPtr<eng::Touch> firstTouch;
    eng::RefPtr<eng::Touch> secondTouch;
    double firstTouchTime = 0;
    double secondTouchTime = 0;
    eng::Point firstTouchLocation;
    eng::Point secondTouchLocation;
    float dragThreshold = 0;
    float tapMaxDuration = 0.3f;
    float tapMaxDistance = 0;
    float longPressDelay = 0.35f;
    eng::Point dragPoint;
    eng::Point panPoint;
    eng::Point zoomPoint;
    float pinchBaseDistance = 0;
    float pinchScale = 1;
    int touchMotion = 0;
    // The smoothed translation, radial and tangential motion of analyzeTouches.
    QVGenGuiTouchMotion motion;
    QVGenGuiGestureState tapState = QVGenGuiGestureStateDisabled;
    QVGenGuiGestureState pressState = QVGenGuiGestureStateDisabled;
    QVGenGuiGestureState dragState = QVGenGuiGestureStateDisabled;
    QVGenGuiGestureState panState = QVGenGuiGestureStateDisabled;
    QVGenGuiGestureState zoomState = QVGenGuiGestureStateDisabled;

private:
    void report(QVGenGuiGestureType type, QVGenGuiGestureState state, const eng::Point& location,
                const eng::Point& translation, float scale);
    QVGenGuiGestureState* stateOf(int type);
    void moveTwoFingers(const eng::Point& loc, const eng::Point& loc2, const eng::Point& prev,
                        const eng::Point& prev2);
    void moveOneFinger(const eng::Point& loc, const eng::Point& prev);
    void endFirstTouch(eng::Touch* touch);
};
