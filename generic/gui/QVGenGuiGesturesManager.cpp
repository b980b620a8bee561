/*
 * Turns raw touches into tap, press, drag, pan and zoom reports for a delegate. At most two
 * fingers are tracked, and each gesture has its own state variable, so several can run at once,
 * such as a pan and a zoom. Two-finger moves go through the shared motion analysis, whose result
 * decides whether a pan or a zoom may begin; one-finger moves can begin a drag or carry on a pan.
 * A gesture begins only from idle, and the states return to idle when both tracked fingers are
 * gone, so an ended or cancelled gesture waits for the next touch sequence.
 */
#include "generic/gui/QVGenGuiGesturesManager.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/sched/Clock.h"
#include "engine/sched/Scheduler.h"
#include "generic/app/QVAppUtils.h"
#include "generic/gui/QVGenGuiTouchMotion.h"

namespace {

double now() { return eng::Clock::current().nowSeconds(); }

eng::Point midpoint(const eng::Point& a, const eng::Point& b) {
    return eng::Point((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Used for tap, drag, pan and zoom. The press is tested state by state instead, because its began
// state only means that the timer is waiting.
bool running(QVGenGuiGestureState s) {
    return s == QVGenGuiGestureStateBegan || s == QVGenGuiGestureStateChanged;
}

eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }

}  // namespace

eng::RefPtr<QVGenGuiGesturesManager> QVGenGuiGesturesManager::create(QVGenGuiGesturesDelegate* delegate) {
    eng::RefPtr<QVGenGuiGesturesManager> manager = eng::makeRef<QVGenGuiGesturesManager>();
    if (!manager->init(delegate)) return nullptr;
    return manager;
}

// The default distances grow with the screen density: at density 2 a drag needs more than 20
// points of travel and a tap must stay under 40.
QVGenGuiGesturesManager::QVGenGuiGesturesManager() {
    const float density = QVAppUtils::getDeviceDensity();
    dragThreshold = 10 * density;
    tapMaxDistance = 20 * density;
}

QVGenGuiGesturesManager::~QVGenGuiGesturesManager() = default;

bool QVGenGuiGesturesManager::init(QVGenGuiGesturesDelegate* receiver) {
    delegate = receiver;
    return true;
}

QVGenGuiGestureState* QVGenGuiGesturesManager::stateOf(int type) {
    switch (type) {
        case QVGenGuiGestureTypeTap: return &tapState;
        case QVGenGuiGestureTypePress: return &pressState;
        case QVGenGuiGestureTypeDrag: return &dragState;
        case QVGenGuiGestureTypePan: return &panState;
        case QVGenGuiGestureTypeZoom: return &zoomState;
        default: return nullptr;
    }
}

// The const_cast lets the const getter share stateOf; the state is only read. An unknown type
// counts as disabled.
QVGenGuiGestureState QVGenGuiGesturesManager::getState(int type) const {
    QVGenGuiGestureState* state = const_cast<QVGenGuiGesturesManager*>(this)->stateOf(type);
    return state ? *state : QVGenGuiGestureStateDisabled;
}

void QVGenGuiGesturesManager::report(QVGenGuiGestureType type, QVGenGuiGestureState state,
                                     const eng::Point& location, const eng::Point& translation,
                                     float scale) {
    if (delegate) delegate->onGesture(QVGenGuiGesture(type, state, location, translation, scale));
}

// Switching on changes only a disabled gesture, so a running one is not disturbed. Switching off
// cancels first, while the old state still tells whether a timer or a report is due.
void QVGenGuiGesturesManager::enableGesture(int type, bool on) {
    QVGenGuiGestureState* state = stateOf(type);
    if (!state) return;
    if (on) {
        if (*state == QVGenGuiGestureStateDisabled) *state = QVGenGuiGestureStateIdle;
        return;
    }
    cancelGesture(type);
    *state = QVGenGuiGestureStateDisabled;
}

// Does nothing without a touch. An idle gesture is marked cancelled too, which keeps it from
// starting in this sequence. A press still waiting for its timer ends silently, since the delegate
// has not heard of it. The report goes out before the state changes, so getState called from the
// delegate still gives the running state.
void QVGenGuiGesturesManager::cancelGesture(int type) {
    QVGenGuiGestureState* state = stateOf(type);
    if (!state || !firstTouch) return;
    const eng::Point zero;
    switch (type) {
        case QVGenGuiGestureTypePress:
            if (pressState == QVGenGuiGestureStateBegan)
                scheduler()->unschedule(&QVGenGuiGesturesManager::longPressFired, this);
            else if (pressState == QVGenGuiGestureStateChanged)
                report(QVGenGuiGestureTypePress, QVGenGuiGestureStateCancelled, firstTouchLocation, zero, 1);
            break;
        case QVGenGuiGestureTypeDrag:
            if (running(dragState)) report(QVGenGuiGestureTypeDrag, QVGenGuiGestureStateCancelled, dragPoint, zero, 1);
            break;
        case QVGenGuiGestureTypePan:
            if (running(panState)) report(QVGenGuiGestureTypePan, QVGenGuiGestureStateCancelled, panPoint, zero, 1);
            break;
        case QVGenGuiGestureTypeZoom:
            if (running(zoomState)) report(QVGenGuiGestureTypeZoom, QVGenGuiGestureStateCancelled, zoomPoint, zero, 1);
            break;
        default:
            break;  // a tap is cancelled without a report
    }
    // A disabled gesture stays disabled; the others are cancelled for this touch sequence.
    if (*state != QVGenGuiGestureStateDisabled) *state = QVGenGuiGestureStateCancelled;
}

bool QVGenGuiGesturesManager::touchBegan(eng::Touch* touch) {
    if (!touch) return false;
    const double time = now();
    if (!firstTouch) {
        firstTouch = touch;
        firstTouchTime = time;
        firstTouchLocation = touch->getLocation();
        if (longPressDelay > 0 && pressState == QVGenGuiGestureStateIdle) {
            scheduler()->scheduleOnce(&QVGenGuiGesturesManager::longPressFired, this, longPressDelay);
            pressState = QVGenGuiGestureStateBegan;
        }
    } else {
        // Refuses a third finger, a repeated touch, and a second finger once a press has ended in
        // this sequence or a drag has moved. A press that has already fired does not block the
        // second finger and goes on beside it.
        if (secondTouch || touch == firstTouch.get() || pressState == QVGenGuiGestureStateEnded ||
            dragState == QVGenGuiGestureStateChanged)
            return false;
        secondTouch = touch;
        secondTouchTime = time;
        secondTouchLocation = touch->getLocation();
        // Smoothing left from an earlier pair of fingers must not classify this one; with 0,
        // neither pan nor zoom begins before the next analysis.
        touchMotion = 0;
        motion.clear();
        if (pressState == QVGenGuiGestureStateIdle || pressState == QVGenGuiGestureStateBegan)
            cancelGesture(QVGenGuiGestureTypePress);
    }
    // The pan and zoom centre, and the finger distance of scale 1.
    const eng::Point first = firstTouch->getLocation();
    if (secondTouch) {
        panPoint = zoomPoint = midpoint(first, secondTouch->getLocation());
    } else {
        panPoint = zoomPoint = first;
    }
    // If a zoom is still running because only one finger was lifted and another came down, it goes
    // on from scale 1 with a new base. Reports carry ratios between steps, so the reset itself is
    // not seen as a zoom.
    pinchScale = 1;
    pinchBaseDistance = secondTouch ? firstTouchLocation.getDistance(secondTouchLocation) / pinchScale : 0;
    return true;
}

void QVGenGuiGesturesManager::longPressFired(float /*dt*/) {
    if (!firstTouch || pressState != QVGenGuiGestureStateBegan) return;
    pressState = QVGenGuiGestureStateChanged;
    report(QVGenGuiGestureTypePress, QVGenGuiGestureStateChanged, firstTouchLocation, eng::Point(), 1);
}

float QVGenGuiGesturesManager::analyzeTouches() {
    if (!firstTouch) return 0;
    const eng::Point cur1 = firstTouch->getLocation();
    const eng::Point move1 = cur1 - firstTouch->getPreviousLocation();
    eng::Point cur2, move2;
    if (secondTouch) {
        cur2 = secondTouch->getLocation();
        move2 = cur2 - secondTouch->getPreviousLocation();
    }
    // Unlike the board's, this recogniser weighs the radial part like the others.
    touchMotion = motion.analyze(cur1, move1, secondTouch ? &cur2 : nullptr,
                                 secondTouch ? &move2 : nullptr, 1);
    return motion.smoothedTranslation;
}

// The argument is only checked for null: either finger's move evaluates both stored touches.
void QVGenGuiGesturesManager::touchMoved(eng::Touch* touch) {
    if (!touch || !firstTouch) return;
    const eng::Point loc = firstTouch->getLocation();
    const eng::Point prev = firstTouch->getPreviousLocation();
    if (secondTouch) {
        moveTwoFingers(loc, secondTouch->getLocation(), prev, secondTouch->getPreviousLocation());
    } else {
        moveOneFinger(loc, prev);
    }
}

void QVGenGuiGesturesManager::moveTwoFingers(const eng::Point& loc, const eng::Point& loc2,
                                             const eng::Point& prev, const eng::Point& prev2) {
    if (loc == firstTouchLocation && loc2 == secondTouchLocation) return;
    analyzeTouches();
    const eng::Point zero;
    if (panState == QVGenGuiGestureStateIdle && touchMotion == 1) {
        panState = QVGenGuiGestureStateBegan;
        // Starting from the previous midpoint lets the block below report this step's movement at
        // once. If the midpoint goes from x 5 to 9, the pan begins at 5 and then changes by 4.
        panPoint = midpoint(prev, prev2);
        report(QVGenGuiGestureTypePan, QVGenGuiGestureStateBegan, panPoint, zero, 1);
    }
    if (zoomState == QVGenGuiGestureStateIdle && touchMotion == 2) {
        zoomPoint = midpoint(loc, loc2);
        const float d = loc.getDistance(loc2);
        if (std::fabs(pinchBaseDistance * pinchScale - d) > 8) {
            zoomState = QVGenGuiGestureStateBegan;
            // Moved 8 points towards d, so the zoom does not jump by the threshold.
            const float c = pinchBaseDistance <= d ? -8.0f : 8.0f;
            // With base 100, scale 1 and distance 110, the base becomes 108 and the first scale is
            // 110 / 108, about 1.02 instead of 1.1.
            pinchBaseDistance -= c / pinchScale;
            report(QVGenGuiGestureTypeZoom, QVGenGuiGestureStateBegan, zoomPoint, zero, 1);
        }
    }
    if (running(panState)) {
        const eng::Point m = midpoint(loc, loc2);
        if (m != panPoint) {
            panState = QVGenGuiGestureStateChanged;
            report(QVGenGuiGestureTypePan, QVGenGuiGestureStateChanged, m, m - panPoint, 1);
            panPoint = m;
        }
    }
    if (running(zoomState)) {
        const float d = loc.getDistance(loc2);
        const float old = pinchScale;
        if (touchMotion == 2) {
            if (pinchBaseDistance > 0) pinchScale = d / pinchBaseDistance;
        } else if (pinchScale > 0) {
            // While the fingers are not pinching, the scale is held and the base follows their
            // distance, so a later pinch resumes without a jump. At scale 1.5 and distance 165 the
            // base becomes 110; a pinch to 176 then gives 1.6.
            pinchBaseDistance = d / pinchScale;
        }
        zoomState = QVGenGuiGestureStateChanged;
        report(QVGenGuiGestureTypeZoom, QVGenGuiGestureStateChanged, zoomPoint, zero,
               old > 0 ? pinchScale / old : 1);
    }
}

void QVGenGuiGesturesManager::moveOneFinger(const eng::Point& loc, const eng::Point& prev) {
    const eng::Point zero;
    const eng::Point delta = loc - prev;
    if (!running(panState)) {
        if (dragState == QVGenGuiGestureStateIdle && loc.getDistance(firstTouchLocation) > dragThreshold &&
            !running(zoomState)) {
            dragState = QVGenGuiGestureStateBegan;
            // The drag begins at the previous location, and the last block reports the step from
            // there. With threshold 10 and moves from 0 to 8 to 14, it begins at 8 and then
            // changes by 6.
            dragPoint = prev;
            report(QVGenGuiGestureTypeDrag, QVGenGuiGestureStateBegan, dragPoint, zero, 1);
        }
    } else if (loc != panPoint) {
        // A pan goes on with the finger that is left.
        panState = QVGenGuiGestureStateChanged;
        panPoint = loc;
        // The translation is the finger's own step, not the distance from panPoint, which may
        // still be the old midpoint. With that at x 50 and the remaining finger going from 0 to 2,
        // the report says 2, not -48.
        report(QVGenGuiGestureTypePan, QVGenGuiGestureStateChanged, loc, delta, 1);
    }
    // Must stay between the drag's start and the block below, which turns began into changed. It
    // is the start of a drag, not movement as such, that stops a waiting press.
    if ((pressState == QVGenGuiGestureStateIdle || pressState == QVGenGuiGestureStateBegan) &&
        dragState == QVGenGuiGestureStateBegan)
        cancelGesture(QVGenGuiGestureTypePress);
    if (running(dragState) && dragPoint != loc) {
        dragState = QVGenGuiGestureStateChanged;
        dragPoint = loc;
        report(QVGenGuiGestureTypeDrag, QVGenGuiGestureStateChanged, loc, delta, 1);
    }
}

void QVGenGuiGesturesManager::touchEnded(eng::Touch* touch) {
    if (!touch) return;
    if (firstTouch && touch == firstTouch.get()) {
        endFirstTouch(touch);
    } else if (secondTouch && touch == secondTouch.get()) {
        // A running pan or zoom is not ended here; it lasts until the remaining finger is lifted.
        secondTouch = nullptr;
        secondTouchTime = 0;
    }
    if (!firstTouch && !secondTouch) {
        // The touch sequence is over: every enabled gesture may start again.
        for (QVGenGuiGestureState* state : {&panState, &zoomState, &dragState, &tapState, &pressState})
            if (*state != QVGenGuiGestureStateDisabled) *state = QVGenGuiGestureStateIdle;
    }
}

void QVGenGuiGesturesManager::touchCancelled(eng::Touch* touch) { touchEnded(touch); }

void QVGenGuiGesturesManager::endFirstTouch(eng::Touch* touch) {
    const eng::Point loc = touch->getLocation();
    const eng::Point zero;
    if (!secondTouch) {
        const bool tapPossible = tapState == QVGenGuiGestureStateIdle || running(tapState);
        // Tap and drag do not exclude each other: at density 1, a quick lift 15 points away ends
        // both, the tap being reported first.
        if (tapPossible && now() - firstTouchTime <= tapMaxDuration &&
            firstTouchLocation.getDistance(loc) < tapMaxDistance) {
            tapState = QVGenGuiGestureStateEnded;
            report(QVGenGuiGestureTypeTap, QVGenGuiGestureStateEnded, firstTouchLocation, zero, 1);
        }
        if (running(dragState)) {
            dragState = QVGenGuiGestureStateEnded;
            report(QVGenGuiGestureTypeDrag, QVGenGuiGestureStateEnded, dragPoint, touch->getDelta(), 1);
        }
        if (running(panState)) {
            panState = QVGenGuiGestureStateEnded;
            report(QVGenGuiGestureTypePan, QVGenGuiGestureStateEnded, panPoint, zero, 1);
        }
        if (running(zoomState)) {
            zoomState = QVGenGuiGestureStateEnded;
            report(QVGenGuiGestureTypeZoom, QVGenGuiGestureStateEnded, zoomPoint, zero, 1);
        }
    }
    // Has to come before firstTouch is replaced, because cancelGesture returns early without a
    // first touch and the timer would stay scheduled.
    if (pressState == QVGenGuiGestureStateBegan) {
        cancelGesture(QVGenGuiGestureTypePress);
    } else if (pressState == QVGenGuiGestureStateChanged) {
        pressState = QVGenGuiGestureStateEnded;
        report(QVGenGuiGestureTypePress, QVGenGuiGestureStateEnded, firstTouchLocation, zero, 1);
    }
    // The second finger, if any, carries on as the first.
    firstTouch = secondTouch;
    // The remaining finger keeps its own start, so it can still tap: down at 0.1 s and up at 0.35
    // s counts as 0.25 s, within the default 0.3.
    if (firstTouch) {
        firstTouchTime = secondTouchTime;
        firstTouchLocation = secondTouchLocation;
    }
    secondTouch = nullptr;
    secondTouchTime = 0;
}
