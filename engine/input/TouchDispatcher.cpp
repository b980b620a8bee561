/*
 * Offers each new touch to a sorted list of handlers and records who claims it, then routes that
 * touch's later reports by those records. Every dispatch walks a copy of the list, while removal
 * only sets a flag that is checked before each call. Flagged entries leave the list in compact(),
 * once the outermost dispatch has finished. Priority and registration number together give a
 * strict order, which insertion and re-sorting both use.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace eng {

// One registration and its claims. It is shared between the list and running snapshots, so a
// change to `removed` or `claimed` is seen at once by a dispatch already under way.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    RefPtr<Ref> keepAlive;  // the delegate, when it is a Ref object
    int priority = 0;
    uint64_t order = 0;     // registration order, the tie-break between equal priorities
    bool swallows = false;
    bool removed = false;
    // Retains each touch until it ends, is cancelled, or the handler is removed.
    std::vector<RefPtr<Touch>> claimed;

    bool hasClaimed(const Touch* t) const {
        return std::any_of(claimed.begin(), claimed.end(),
                           [t](const RefPtr<Touch>& c) { return c.get() == t; });
    }
    void unclaim(const Touch* t) {
        claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                     [t](const RefPtr<Touch>& c) { return c.get() == t; }),
                      claimed.end());
    }
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() = default;

std::shared_ptr<TouchDispatcher::Handler> TouchDispatcher::find(TouchDelegate* delegate) const {
    // Flagged entries are passed over, so a delegate removed during a dispatch can be registered
    // again at once. It gets a new entry without the old claims.
    for (const auto& h : handlers_)
        if (!h->removed && h->delegate == delegate) return h;
    return nullptr;
}

void TouchDispatcher::insertSorted(std::shared_ptr<Handler> handler) {
    // Finds the first entry that sorts after the new one. With priorities 0, 0, 5 in the list, a
    // new handler of priority 0 has the highest order number and lands at index 2, before the 5.
    auto at = std::upper_bound(handlers_.begin(), handlers_.end(), handler,
                               [](const std::shared_ptr<Handler>& a, const std::shared_ptr<Handler>& b) {
                                   if (a->priority != b->priority) return a->priority < b->priority;
                                   return a->order < b->order;
                               });
    handlers_.insert(at, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate || find(delegate)) return;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    // A cross-cast that works because TouchDelegate is polymorphic. It gives null for a delegate
    // that is not a Ref; such a delegate is not kept alive here and must be removed before it is
    // destroyed.
    handler->keepAlive = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    handler->order = nextOrder_++;
    handler->swallows = swallowsTouches;
    insertSorted(std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (auto h = find(delegate)) {
        // The flag stops any snapshot that still holds this entry. The claims are dropped without
        // a cancel call to the delegate.
        h->removed = true;
        h->claimed.clear();
    }
    compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : handlers_) {
        h->removed = true;
        h->claimed.clear();
    }
    compact();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    auto h = find(delegate);
    if (!h || h->priority == priority) return;
    // Changed in place, so the handler keeps the touches it claimed; a dispatch running now
    // walks its own snapshot and is not disturbed by the new order.
    h->priority = priority;
    // The order number is the one from registration, so a handler registered first and moved to a
    // priority others already have goes ahead of them.
    std::stable_sort(handlers_.begin(), handlers_.end(),
                     [](const std::shared_ptr<Handler>& a, const std::shared_ptr<Handler>& b) {
                         if (a->priority != b->priority) return a->priority < b->priority;
                         return a->order < b->order;
                     });
}

bool TouchDispatcher::hasDelegate(TouchDelegate* delegate) const { return find(delegate) != nullptr; }

size_t TouchDispatcher::delegateCount() const {
    return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                             [](const auto& h) { return !h->removed; }));
}

void TouchDispatcher::beginTouch(Touch* touch) {
    // A snapshot: handlers added by a handler hear the next touch; the shared pointers keep
    // every handler (and its retained delegate) alive while it runs.
    std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (auto& h : snapshot) {
        if (h->removed) continue;
        // Declining passes the touch on, even when the handler is marked as swallowing.
        if (!h->delegate->touchBegan(touch)) continue;
        // The handler may have removed itself while claiming.
        if (h->removed) continue;
        // Checked first so that a touch is listed once per handler even if it is offered again.
        if (!h->hasClaimed(touch)) h->claimed.emplace_back(touch);
        // Reached only after a recorded claim. A handler that removed itself while claiming does
        // not swallow, and the touch goes on to the next one.
        if (h->swallows) break;
    }
}

void TouchDispatcher::continueTouch(Touch* touch, Phase phase) {
    std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (auto& h : snapshot) {
        if (h->removed || !h->hasClaimed(touch)) continue;
        switch (phase) {
            case Phase::Moved:
                h->delegate->touchMoved(touch);
                break;
            case Phase::Ended:
                // Unclaimed before the call, so a dispatch started from inside the callback cannot
                // deliver this touch to the same handler again.
                h->unclaim(touch);
                h->delegate->touchEnded(touch);
                break;
            case Phase::Cancelled:
                h->unclaim(touch);
                h->delegate->touchCancelled(touch);
                break;
        }
    }
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    if (!dispatchEvents_) return;
    ++dispatchDepth_;
    for (Touch* t : touches) {
        if (!t) continue;
        // Unclaiming or a handler may release the last other reference while the touch is still in
        // use.
        RefPtr<Touch> keep(t);
        beginTouch(t);
    }
    --dispatchDepth_;
    compact();
}

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    if (!dispatchEvents_) return;
    ++dispatchDepth_;
    for (Touch* t : touches) {
        if (!t) continue;
        RefPtr<Touch> keep(t);
        continueTouch(t, Phase::Moved);
    }
    --dispatchDepth_;
    compact();
}

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    ++dispatchDepth_;
    for (Touch* t : touches) {
        if (!t) continue;
        RefPtr<Touch> keep(t);
        // Ends are delivered even while dispatch is off, or claimers would wait forever;
        // they only go to handlers that claimed the touch.
        continueTouch(t, Phase::Ended);
    }
    --dispatchDepth_;
    compact();
}

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    ++dispatchDepth_;
    for (Touch* t : touches) {
        if (!t) continue;
        RefPtr<Touch> keep(t);
        continueTouch(t, Phase::Cancelled);
    }
    --dispatchDepth_;
    compact();
}

void TouchDispatcher::compact() {
    // A dispatch may start inside another; only the outermost one, back at depth 0, cleans up.
    if (dispatchDepth_ > 0) return;
    std::vector<std::shared_ptr<Handler>> dropped;
    for (auto& h : handlers_)
        if (h->removed) dropped.push_back(h);
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const auto& h) { return h->removed; }),
                    handlers_.end());
    // Released after the list is consistent: a delegate's destructor may call back in.
    dropped.clear();
}

}  // namespace eng
