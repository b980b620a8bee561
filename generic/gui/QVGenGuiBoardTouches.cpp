// The board layer's touch recogniser: one-finger taps, presses and drags, two-finger pans and
// pinches, and the double-tap zoom. Touches arrive one by one from the engine's dispatcher;
// locations "in view" are window points with y down.
#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/sched/CallFunc.h"
#include "engine/sched/Clock.h"
#include "engine/sched/Sequence.h"
#include "engine/sched/Spawn.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/gui/QVGenGuiTouchMotion.h"
#include "generic/gui/QVGenGuiUtils.h"

// The frame pacing the Parts attach to gestures (resuming the director while a finger is
// down, pausing it after) has no effect in this engine, which draws every frame the host
// asks for; nothing is called for it here.

namespace {

double now() { return eng::Clock::current().nowSeconds(); }

eng::Point midpoint(const eng::Point& a, const eng::Point& b) {
    return eng::Point((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// How much the finger distance changed from the start pair to the current pair.
float distanceChange(const eng::Point& a, const eng::Point& b, const eng::Point& a0,
                     const eng::Point& b0) {
    return std::fabs(a.getDistance(b) - a0.getDistance(b0));
}

}  // namespace

eng::Point QVGenGuiBoard::boardPointFromView(const eng::Point& locationInView) const {
    return convertToNodeSpace(eng::Director::getInstance()->convertToGL(locationInView));
}

float QVGenGuiBoard::tapLimit(float drift) const {
    return std::min(tapMaxDistance, static_cast<float>(getCellSize()) * 0.5f * getScale()) - drift;
}

float QVGenGuiBoard::stillnessLimit() const {
    return std::min(panStartDistance, static_cast<float>(getCellSize()) * 0.7f * getScale()) -
           firstTouchDrift;
}

void QVGenGuiBoard::stopPressTimer() {
    unschedule(&QVGenGuiBoard::longPressEnded);
    isLongPressPending = false;
}

void QVGenGuiBoard::moveCursorTo(const eng::Point& boardPoint) {
    if (cursor) cursor->setPosition(getCellCenterAt(boardPoint));
}

// --- touch begin -----------------------------------------------------------------------------

bool QVGenGuiBoard::touchBegan(eng::Touch* touch) {
    // A board without cells shows nothing and takes no touches.
    if (!touch || !getHasCells()) return false;
    // A solved board swallows touches without gestures.
    if (getIsModelSolved()) return true;
    // Two fingers at most, each once, and none while the board animates.
    if (secondTouch || touch == firstTouch.get() || numberOfRunningActions() > 0) return false;

    // The overlay menu sees each new touch first; the board goes on either way.
    bool menuClaimed = false;
    if (boardMenu && !boardMenuTouch && boardMenu->touchBegan(touch)) {
        boardMenuTouch = touch;
        menuClaimed = true;
    }
    const double time = now();
    const bool tracked =
        firstTouch ? beginSecondTouch(touch, time) : beginFirstTouch(touch, time, menuClaimed);
    // A touch the board does not track still reaches the menu that claimed it.
    if (!tracked) return menuClaimed;

    gesturePoint = isCellTapMode ? boardPointFromView(firstTouchStart) : getCursorPosition();
    return true;
}

bool QVGenGuiBoard::beginFirstTouch(eng::Touch* touch, double time, bool /*menuClaimed*/) {
    isTouchStill = true;
    // The one-time cursor tip: a first touch on the cursor asks the host to explain it and
    // is not used as a gesture.
    if (isCursorTipPending && cursor) {
        const eng::Point location = boardPointFromView(touch->getLocationInView());
        const float h = static_cast<float>(getCellSize()) / 1.5f + 10 / getScale();
        const eng::Point c = cursor->getPosition();
        if (QVGenGuiUtils::isPointInRect(location, eng::Rect(c.x - h, c.y - h, 2 * h, 2 * h))) {
            alertCursorTip();
            isCursorTipPending = false;
            eng::UserDefault::getInstance()->setBoolForKey(CURSOR_TIP_WAS_SHOWN_KEY, true);
            eng::UserDefault::getInstance()->flush();
            return false;
        }
    }

    firstTouch = touch;
    firstTouchTime = time;
    firstTouchStart = firstTouchLast = touch->getLocationInView();
    firstTouchDrift = 0;
    isTapZoomArmed = false;

    if (isCellTapMode) {
        const eng::Point p = boardPointFromView(firstTouchStart);
        // Without zooming, a touch that begins off the board is none of the board's business.
        if (!getIsPointOnBoard(p) && !isZoomEnabled) {
            firstTouch = nullptr;
            return false;
        }
        isGestureActive = handleBeginGesture(p);
    } else {
        // The cursor's gesture becomes active only with a press.
        handleBeginGesture(getCursorPosition());
    }
    if (touch != boardMenuTouch.get() && longPressDelay > 0) {
        scheduleOnce(&QVGenGuiBoard::longPressEnded, longPressDelay);
        isLongPressPending = true;
    }
    return true;
}

bool QVGenGuiBoard::beginSecondTouch(eng::Touch* touch, double time) {
    if (!handleMultiBeginGesture(getCursorPosition())) return false;
    // Both fingers are measured from here on.
    firstTouchTime = time;
    firstTouchStart = firstTouch->getLocationInView();
    firstTouchDrift = 0;
    isPanning = false;

    secondTouch = touch;
    secondTouchTime = time;
    secondTouchStart = secondTouchLast = touch->getLocationInView();
    secondTouchDrift = 0;

    stopPressTimer();
    touchMotion = 0;
    motion.clear();
    pinchScale = 1;
    pinchStartScale = 1;
    pinchBaseDistance = firstTouchStart.getDistance(secondTouchStart) / pinchStartScale;

    // The second finger ends the one-finger gesture.
    const bool ended = handleEndGesture(getCursorPosition());
    isGestureActive = isGestureActive && !ended;
    return true;
}

// --- press -----------------------------------------------------------------------------------

void QVGenGuiBoard::longPressEnded(float /*dt*/) {
    detectedPressGesture(gesturePoint);
    if (isCellTapMode) {
        // Off the board nothing is pressed; the press stays pending until the touch ends.
        if (!getIsPointOnBoard(gesturePoint)) return;
        moveCursorTo(gesturePoint);
    }
    isLongPressPending = false;
    isGestureActive = handlePressGesture(gesturePoint);
}

// --- touch move ------------------------------------------------------------------------------

void QVGenGuiBoard::touchMoved(eng::Touch* touch) {
    if (!touch || getIsModelSolved() || !firstTouch) return;
    const eng::Point loc = firstTouch->getLocationInView();
    const eng::Point prev = firstTouch->getPreviousLocationInView();
    const double time = now();
    const float moved = loc.getDistance(firstTouchStart);

    if (isTouchStill) isTouchStill = moved < stillnessLimit();
    // In cursor mode a press is only for a touch that stays short and near.
    if (!isCellTapMode && isLongPressPending &&
        (time - firstTouchTime > tapMaxDuration || moved > panStartDistance - firstTouchDrift))
        isGestureActive = false;
    if (isLongPressPending && moved > panStartDistance) stopPressTimer();

    releaseMenuTouchUnlessTap(touch, time);

    if (!secondTouch) {
        // Drift correction: the first reported movement of a lone touch is the finger
        // settling, not a gesture; later limits are measured from where it settled.
        if (touch == firstTouch.get() && firstTouchDrift == 0) {
            firstTouchDrift = firstTouchStart.getDistance(touch->getLocationInView());
            firstTouchStart = touch->getLocationInView();
            if (!isCellTapMode) return;
        }
        moveOneFinger(touch, loc, prev);
    } else {
        moveTwoFingers(loc, prev);
        if (!secondTouch) return;
    }
    firstTouchLast = loc;
}

void QVGenGuiBoard::releaseMenuTouchUnlessTap(eng::Touch* touch, double time) {
    // The overlay menu keeps its touch only while it can still be a tap, measured with that
    // touch's own start and drift.
    if (!boardMenuTouch || touch != boardMenuTouch.get()) return;
    double startTime = touch->getStartTime();
    eng::Point start = touch->getStartLocationInView();
    float drift = 0;
    if (touch == firstTouch.get()) {
        startTime = firstTouchTime;
        start = firstTouchStart;
        drift = firstTouchDrift;
    } else if (touch == secondTouch.get()) {
        startTime = secondTouchTime;
        start = secondTouchStart;
        drift = secondTouchDrift;
    }
    if (time - startTime > tapMaxDuration || touch->getLocationInView().getDistance(start) > tapLimit(drift)) {
        if (boardMenu) boardMenu->touchCancelled(touch);
        boardMenuTouch = nullptr;
    }
}

void QVGenGuiBoard::moveOneFinger(eng::Touch* /*touch*/, const eng::Point& loc, const eng::Point& prev) {
    eng::Director* director = eng::Director::getInstance();
    if (isOneFingerPanEnabled || isPanning) {
        if (isPanning || loc.getDistance(firstTouchStart) > 20) {
            isPanning = true;
            handlePanGesture(getCursorPosition(), director->convertToGL(loc) - director->convertToGL(prev));
        }
        return;
    }
    // A cursor drag: the cursor follows the finger within the cell centres.
    const eng::Point delta = boardPointFromView(loc) - boardPointFromView(prev);
    const eng::Point old = getCursorPosition();
    const eng::Point target = QVGenGuiUtils::boundPoint(old + delta, cursorBounds);
    if (isGestureActive && !getIsModelSolved() && target != old) detectedDragGesture(target);
    refreshCursorLocation(delta);
    if (!isTouchStill && isGestureActive && !getIsModelSolved() && getCursorPosition() != old)
        isGestureActive = handleDragGesture(getCursorPosition());
}

void QVGenGuiBoard::moveTwoFingers(const eng::Point& loc, const eng::Point& prev) {
    const eng::Point loc2 = secondTouch->getLocationInView();
    const eng::Point prev2 = secondTouch->getPreviousLocationInView();
    // The drift of the lone first finger no longer counts: both are measured from here.
    if (firstTouchDrift > 0) {
        firstTouchStart = loc;
        secondTouchStart = loc2;
        firstTouchDrift = 0;
    }
    if (loc == firstTouchLast && loc2 == secondTouchLast) return;  // nothing moved
    analyzeTouches();
    startTwoFingerPan(loc, loc2);
    startPinch(loc, loc2);
    if (isGestureActive && !getIsModelSolved()) isGestureActive = !handleEndGesture(getCursorPosition());
    if (isZooming) pinchStep(loc, loc2);
    // Only a board zoomed in beyond its fitting zoom is moved by two fingers.
    if (isPanning && getScale() >= getInitialZoom()) {
        const eng::Point m = midpoint(loc, loc2);
        const eng::Point m0 = midpoint(prev, prev2);
        handlePanGesture(getCursorPosition(), eng::Point(m.x - m0.x, -(m.y - m0.y)));
    }
    if (secondTouch) secondTouchLast = loc2;
}

void QVGenGuiBoard::startTwoFingerPan(const eng::Point& loc, const eng::Point& loc2) {
    if (isPanning || (isZooming && !isPanWithZoomEnabled)) return;
    if (isPanWithZoomEnabled) {
        isPanning = true;
        return;
    }
    // Without panning during pinches, a pan needs a finger well away from its start while
    // the fingers keep their distance.
    const float zf = QVGenGuiUtils::getZoomFactor();
    const bool farEnough =
        loc.getDistance(firstTouchStart) > 20 * zf || loc2.getDistance(secondTouchStart) > 20 * zf;
    isPanning = farEnough && distanceChange(loc, loc2, firstTouchStart, secondTouchStart) < 25 * zf;
}

void QVGenGuiBoard::startPinch(const eng::Point& loc, const eng::Point& loc2) {
    if (isZooming || !isZoomEnabled || (isPanning && !isPanWithZoomEnabled) || touchMotion != 2) return;
    // A board at or below its fitting zoom pivots on its centre, a larger one on the fingers.
    if (isPanning || getScale() > getInitialZoom()) {
        zoomPivot = midpoint(boardPointFromView(loc), boardPointFromView(loc2));
    } else {
        const eng::Size board = getBoardSize();
        zoomPivot = eng::Point(board.width / 2, board.height / 2);
    }
    const float d = loc.getDistance(loc2);
    const float threshold = 8 * QVGenGuiUtils::getZoomFactor();
    if (std::fabs(d - pinchBaseDistance * pinchStartScale) > threshold) {
        isZooming = true;
        // Moved by the threshold towards d, so the zoom does not jump by it.
        if (pinchBaseDistance > d)
            pinchBaseDistance -= threshold / pinchStartScale;
        else
            pinchBaseDistance += threshold / pinchStartScale;
    }
}

void QVGenGuiBoard::pinchStep(const eng::Point& loc, const eng::Point& loc2) {
    const float d = loc.getDistance(loc2);
    if (isPanning) zoomPivot = midpoint(boardPointFromView(loc), boardPointFromView(loc2));
    const float old = pinchScale;
    if (touchMotion == 2 && pinchBaseDistance > 0) pinchScale = d / pinchBaseDistance;
    // Any other movement re-bases the distance instead of changing the scale.
    if (pinchScale > 0) pinchBaseDistance = d / pinchScale;
    if (old > 0) handleZoomGesture(getCursorPosition(), pinchScale / old);
}

void QVGenGuiBoard::analyzeTouches() {
    if (!firstTouch) return;
    const eng::Point cur1 = firstTouch->getLocationInView();
    const eng::Point move1 = cur1 - firstTouch->getPreviousLocationInView();
    eng::Point cur2, move2;
    if (secondTouch) {
        cur2 = secondTouch->getLocationInView();
        move2 = cur2 - secondTouch->getPreviousLocationInView();
    }
    // The board counts the radial part double: pinches win over drifting pans.
    touchMotion = motion.analyze(cur1, move1, secondTouch ? &cur2 : nullptr,
                                 secondTouch ? &move2 : nullptr, 2);
}

// --- touch end -------------------------------------------------------------------------------

void QVGenGuiBoard::touchEnded(eng::Touch* touch) { endTouch(touch, false); }

// A cancelled touch ends the gesture like any other end, but the system took it away (the
// application went to the background, a system gesture claimed the finger): it is no tap,
// for the board nor for the overlay menu, whose item must not be activated either.
void QVGenGuiBoard::touchCancelled(eng::Touch* touch) { endTouch(touch, true); }

void QVGenGuiBoard::endTouch(eng::Touch* touch, bool cancelled) {
    if (!touch) return;
    const eng::Point loc = touch->getLocationInView();
    const double time = now();
    const bool solved = getIsModelSolved();
    const bool menuTouch = boardMenuTouch && touch == boardMenuTouch.get();

    if (isTapZoomEnabled && !solved && !menuTouch && !cancelled) endTapZoom(touch, loc);
    if (firstTouch && touch == firstTouch.get()) {
        endFirstTouch(touch, loc, time, cancelled);
    } else if (secondTouch && touch == secondTouch.get()) {
        endSecondTouch();
    }
    if (menuTouch) {
        if (!solved && boardMenu) {
            if (cancelled)
                boardMenu->touchCancelled(touch);
            else
                boardMenu->touchEnded(touch);
        }
        boardMenuTouch = nullptr;
    }
    stopPressTimer();
    isZooming = false;
    // One finger left over continues a two-finger pan.
    isPanning = isPanning && firstTouch;
    isGestureActive = false;
}

void QVGenGuiBoard::endTapZoom(eng::Touch* touch, const eng::Point& loc) {
    const double time = now();
    if (secondTouch) {
        // A two-finger tap arms the double-tap zoom about the fingers' midpoint.
        const bool isFirst = touch == firstTouch.get();
        const bool isSecond = touch == secondTouch.get();
        if (!isFirst && !isSecond) return;
        const double start = isFirst ? firstTouchTime : secondTouchTime;
        const eng::Point from = isFirst ? firstTouchStart : secondTouchStart;
        const float drift = isFirst ? firstTouchDrift : secondTouchDrift;
        if (time - start <= tapMaxDuration && from.getDistance(loc) < tapLimit(drift)) {
            isTapZoomArmed = true;
            zoomPivot = midpoint(boardPointFromView(firstTouch->getLocationInView()),
                                 boardPointFromView(secondTouch->getLocationInView()));
        }
        return;
    }
    if (!isTapZoomArmed || touch != firstTouch.get()) return;
    if (!(time - firstTouchTime <= tapMaxDuration && firstTouchStart.getDistance(loc) < tapLimit(firstTouchDrift)))
        return;
    const float i = getInitialZoom();
    const float M = getMaxZoom();
    const float s = getScale();
    const float L = lastZoomScale;
    float target;
    if (s >= 0.9f * M)
        target = std::min(i, L);
    else if (s == L)
        target = s < 0.9f * i ? i : M;
    else
        target = (s < L && L >= 1.1f * i) ? L : M;
    handleTapZoomGesture(zoomPivot, target);
    firstTouchTime = 0;
    isTapZoomArmed = false;
}

void QVGenGuiBoard::endFirstTouch(eng::Touch* touch, const eng::Point& loc, double time, bool cancelled) {
    const bool menuTouch = boardMenuTouch && touch == boardMenuTouch.get();
    if (!secondTouch && !getIsModelSolved()) {
        // A lift can report a point no move reported (a fast finger, a mouse released after a
        // jump): the way there is the gesture's last step, before the end.
        const eng::Point lastReported = touch->getPreviousLocationInView();
        if (!cancelled && loc != lastReported) {
            if (isTouchStill) isTouchStill = loc.getDistance(firstTouchStart) < stillnessLimit();
            moveOneFinger(touch, loc, lastReported);
            firstTouchLast = loc;
        }
        const bool isTap = !cancelled && !menuTouch && time - firstTouchTime <= tapMaxDuration &&
                           firstTouchStart.getDistance(loc) < tapLimit(firstTouchDrift);
        if (isTap) {
            detectedTapGesture(gesturePoint);
            if (!isCellTapMode) {
                handleTapGesture(gesturePoint);
            } else if (getIsPointOnBoard(gesturePoint)) {
                moveCursorTo(gesturePoint);
                handleTapGesture(gesturePoint);
            }
        }
        handleEndGesture(getCursorPosition());
    }
    // The second finger, if any, carries on as the first.
    const bool hadSecond = static_cast<bool>(secondTouch);
    firstTouch = secondTouch;
    if (hadSecond) {
        firstTouchStart = secondTouchStart;
        firstTouchLast = secondTouchLast;
        firstTouchDrift = secondTouchDrift;
    }
    secondTouch = nullptr;
    if (!isTapZoomArmed) firstTouchTime = 0;
    if (hadSecond) handleMultiEndGesture(getCursorPosition());
}

void QVGenGuiBoard::endSecondTouch() {
    if (!getIsModelSolved()) handleMultiEndGesture(getCursorPosition());
    if (!isTapZoomArmed) firstTouchTime = 0;
    secondTouch = nullptr;
}

// --- default two-finger handlers -------------------------------------------------------------

bool QVGenGuiBoard::handleMultiBeginGesture(const eng::Point& /*cursorPosition*/) { return true; }

bool QVGenGuiBoard::handleZoomGesture(const eng::Point& /*cursorPosition*/, float factor) {
    if (factor != 1) lastZoomScale = zoom(getScale() * factor, zoomPivot);
    return true;
}

bool QVGenGuiBoard::handlePanGesture(const eng::Point& /*cursorPosition*/, const eng::Point& delta) {
    pan(getPosition() + delta, nullptr);
    return true;
}

bool QVGenGuiBoard::handleTapZoomGesture(const eng::Point& /*point*/, float target) {
    if (target == getScale() || numberOfRunningActions() > 0) return true;
    eng::RefPtr<eng::Array> actions = eng::Array::create();
    zoom(target, zoomPivot, actions.get());
    runAction(eng::Sequence::create({
        eng::CallFunc::create(this, &QVGenGuiBoard::onTapZoomAnimationStarted),
        eng::Spawn::createWithArray(actions.get()),
        eng::CallFunc::create(this, &QVGenGuiBoard::onTapZoomAnimationEnded),
    }));
    return true;
}

bool QVGenGuiBoard::handleMultiEndGesture(const eng::Point& /*cursorPosition*/) { return true; }

void QVGenGuiBoard::onTapZoomAnimationStarted() {}

void QVGenGuiBoard::onTapZoomAnimationEnded() { stopAllActions(); }
