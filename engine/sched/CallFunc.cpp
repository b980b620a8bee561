#include "engine/sched/CallFunc.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    RefPtr<CallFunc> call(new CallFunc());
    call->function_ = std::move(function);
    return call;
}

RefPtr<CallFunc> CallFunc::create(Ref* target, std::function<void()> function) {
    RefPtr<CallFunc> call = create(std::move(function));
    call->callTarget_ = target;
    return call;
}

void CallFunc::update(float) {
    if (hasRun_ || !function_) return;
    hasRun_ = true;
    // Moved out first: the call may stop this action (or drop its last owner), and the
    // target and object must stay alive until the call returns.
    std::function<void()> function = std::move(function_);
    RefPtr<Ref> target = std::move(callTarget_);
    RefPtr<Ref> object = std::move(object_);
    function_ = nullptr;
    RefPtr<CallFunc> self(this);
    function();
}

void CallFunc::stop() {
    dropCall();
    ActionInstant::stop();
}

void CallFunc::dropCall() {
    std::function<void()> function = std::move(function_);
    function_ = nullptr;
    RefPtr<Ref> target = std::move(callTarget_);
    RefPtr<Ref> object = std::move(object_);
}

}  // namespace eng
