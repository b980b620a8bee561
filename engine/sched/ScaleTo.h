#pragma once
// Scales the target from its scale when the action starts to the given scale, ending
// exactly on it.
#include "engine/sched/ActionInterval.h"

namespace eng {

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

    float getEndScaleX() const { return endX_; }
    float getEndScaleY() const { return endY_; }

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

private:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

}  // namespace eng
