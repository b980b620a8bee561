#pragma once
// Hands touches to targeted handlers. Handlers are asked in priority order (lower number
// first; equal priorities in order of registration). A handler that claims a new touch and
// swallows hides it from the handlers after it. A claimed touch's moves, end and
// cancellation go to the handlers that claimed it, and only to them.
//
// Handlers may be added or removed while a touch is being dispatched: one removed is not
// called again, even later in the same dispatch; one added hears the next touch. A handler
// that is a Ref object is retained while it is registered.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Touch;
class TouchDelegate;

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A handler that is registered already keeps its place.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    // Moves the handler to its place for the new priority (among equals, registration
    // order still decides).
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(TouchDelegate* delegate) const;
    size_t delegateCount() const;

    // While off, touches are dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    enum class Phase { Moved, Ended, Cancelled };
    struct Handler;

    std::shared_ptr<Handler> find(TouchDelegate* delegate) const;
    void insertSorted(std::shared_ptr<Handler> handler);
    void beginTouch(Touch* touch);
    void continueTouch(Touch* touch, Phase phase);
    void compact();

    std::vector<std::shared_ptr<Handler>> handlers_;
    uint64_t nextOrder_ = 0;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace eng
