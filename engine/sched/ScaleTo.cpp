/*
 * Interpolates the two scale axes separately, from the values read at start to the given ends.
 */
#include "engine/sched/ScaleTo.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so that an action later in a sequence begins from the scale
    // its predecessor left.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) return;
    // The ends are set directly because the float interpolation below could miss them by a
    // rounding step.
    if (progress >= 1.0f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * progress);
    target_->setScaleY(startY_ + (endY_ - startY_) * progress);
}

}  // namespace eng
