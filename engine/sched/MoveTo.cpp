#include "engine/sched/MoveTo.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<MoveTo> MoveTo::create(float duration, const Point& position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float progress) {
    if (!target_) return;
    // The end is set as given, not as start + delta, which could miss it by a rounding step.
    if (progress >= 1.0f) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(start_ + (end_ - start_) * progress);
}

}  // namespace eng
