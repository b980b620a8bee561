#pragma once
// Moves the target by an offset over the duration. Moves made by others while it runs
// (another MoveBy, a direct setPosition) add to it instead of being undone.
#include "engine/base/Geometry.h"
#include "engine/sched/ActionInterval.h"

namespace eng {

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

    const Point& getDelta() const { return delta_; }

protected:
    MoveBy(float duration, const Point& delta) : ActionInterval(duration), delta_(delta) {}

private:
    Point delta_;
    Point start_;
    Point previous_;
};

}  // namespace eng
