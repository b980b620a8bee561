/*
 * Keeps a map of the fingers that are down, by id, and turns host reports into dispatcher calls. A
 * begin adds an entry, a move updates it, and an end or cancel takes it out. The map is brought up
 * to date before the dispatcher is called, so a handler that calls back in sees the new state,
 * while local references keep the touches alive until the call returns.
 */
#include "engine/input/TouchInput.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

// A host's coordinate that is not a number or infinite names no place: it is refused, so
// that nothing above the engine sees it.
bool isPlace(float x, float y) {
    if (std::isfinite(x) && std::isfinite(y)) return true;
    log(LOG_WARN, "engine", "touch at a point that is not finite refused");
    return false;
}

}  // namespace

TouchInput::TouchInput(TouchDispatcher* dispatcher) : dispatcher_(dispatcher) {}

Point TouchInput::toView(float x, float y) {
    return Director::getInstance()->convertFramePixelsToView(Point(x, y));
}

Touch* TouchInput::getTouch(int id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second.get();
}

void TouchInput::touchesBegin(int id, float x, float y) {
    if (!isPlace(x, y)) return;
    auto it = touches_.find(id);
    if (it != touches_.end()) {
        // Holds the touch past the erase, which may drop its last other owner.
        RefPtr<Touch> stale = it->second;
        touches_.erase(it);
        dispatcher_->touchesCancelled({stale.get()});
    }
    // Tested after a stale touch is gone: with ten down, a repeated id leaves nine and gets in,
    // while an eleventh id is dropped and its later reports find no entry.
    if (touches_.size() >= kMaxTouches) return;
    RefPtr<Touch> touch = Touch::create(id, toView(x, y));
    touches_[id] = touch;
    dispatcher_->touchesBegan({touch.get()});
}

void TouchInput::touchesMove(const int* ids, const float* xs, const float* ys, size_t count) {
    if (!ids || !xs || !ys) return;
    // Every touch is moved before the single dispatch, so handlers see the whole batch at its new
    // places. An id listed twice is moved and reported twice.
    std::vector<RefPtr<Touch>> moved;
    for (size_t i = 0; i < count; ++i) {
        Touch* touch = getTouch(ids[i]);
        if (!touch || !isPlace(xs[i], ys[i])) continue;
        touch->moveTo(toView(xs[i], ys[i]));
        moved.emplace_back(touch);
    }
    if (moved.empty()) return;
    std::vector<Touch*> list;
    for (auto& t : moved) list.push_back(t.get());
    dispatcher_->touchesMoved(list);
}

void TouchInput::touchesEnd(int id, float x, float y) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    touches_.erase(it);
    // Without a place of its own the touch ends where it was last.
    if (isPlace(x, y)) touch->moveTo(toView(x, y));
    dispatcher_->touchesEnded({touch.get()});
}

void TouchInput::touchesCancel(const int* ids, const float* xs, const float* ys, size_t count) {
    if (!ids || !xs || !ys) return;
    std::vector<RefPtr<Touch>> cancelled;
    for (size_t i = 0; i < count; ++i) {
        // An id listed twice finds no entry the second time, so it is cancelled once.
        auto it = touches_.find(ids[i]);
        if (it == touches_.end()) continue;
        RefPtr<Touch> touch = it->second;
        touches_.erase(it);
        if (isPlace(xs[i], ys[i])) touch->moveTo(toView(xs[i], ys[i]));
        cancelled.push_back(touch);
    }
    if (cancelled.empty()) return;
    std::vector<Touch*> list;
    for (auto& t : cancelled) list.push_back(t.get());
    dispatcher_->touchesCancelled(list);
}

void TouchInput::cancelAllTouches() {
    std::vector<RefPtr<Touch>> cancelled;
    for (auto& entry : touches_) cancelled.push_back(entry.second);
    // Emptied before the dispatch, so a touch begun from a handler is not wiped out.
    touches_.clear();
    if (cancelled.empty()) return;
    std::vector<Touch*> list;
    for (auto& t : cancelled) list.push_back(t.get());
    dispatcher_->touchesCancelled(list);
}

}  // namespace eng
