/*
 * Moves a node by an offset while keeping displacements made by others between updates.
 */
#include "engine/sched/MoveBy.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<MoveBy> MoveBy::create(float duration, const Point& delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void MoveBy::update(float progress) {
    if (!target_) return;
    Point current = target_->getPosition();
    // Whatever moved the target since the last update shifts the start: found at 12 after being
    // left at 10, start_ grows by 2.
    start_ = start_ + (current - previous_);
    Point next = start_ + delta_ * progress;
    target_->setPosition(next);
    previous_ = next;
}

}  // namespace eng
