#pragma once
// Calls a function once, as a step of a sequence. The object whose member it calls and the
// object it passes are retained until the call has run or the action is stopped or
// destroyed, so a delayed call can never reach a destroyed object.
#include <functional>
#include <type_traits>

#include "engine/sched/ActionInstant.h"

namespace eng {

class CallFunc : public ActionInstant {
public:
    // Calls `function`; nothing is retained beyond what the function itself holds.
    static RefPtr<CallFunc> create(std::function<void()> function);
    // Calls `function`, keeping `target` alive until then.
    static RefPtr<CallFunc> create(Ref* target, std::function<void()> function);
    // Calls target->handler().
    template <class T>
    static RefPtr<CallFunc> create(T* target, void (T::*handler)()) {
        static_assert(std::is_base_of<Ref, T>::value, "call targets are Ref objects");
        return create(target, [target, handler]() { (target->*handler)(); });
    }
    // Calls target->handler(object), keeping both alive until then.
    template <class T, class O>
    static RefPtr<CallFunc> create(T* target, void (T::*handler)(O*), O* object) {
        static_assert(std::is_base_of<Ref, T>::value, "call targets are Ref objects");
        static_assert(std::is_base_of<Ref, O>::value, "call objects are Ref objects");
        auto call = create(target, [target, handler, object]() { (target->*handler)(object); });
        call->object_ = object;
        return call;
    }

    void update(float progress) override;
    void stop() override;

    // The retained call target and object (null once the call has run or was cancelled).
    Ref* getCallTarget() const { return callTarget_.get(); }
    Ref* getObject() const { return object_.get(); }
    bool hasRun() const { return hasRun_; }

protected:
    CallFunc() = default;

private:
    // Drops the call and what it keeps, without running it.
    void dropCall();

    std::function<void()> function_;
    RefPtr<Ref> callTarget_;
    RefPtr<Ref> object_;
    bool hasRun_ = false;
};

}  // namespace eng
