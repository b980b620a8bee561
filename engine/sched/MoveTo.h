#pragma once
// Moves the target in a straight line from where it is when the action starts to a point,
// ending exactly on it.
#include "engine/base/Geometry.h"
#include "engine/sched/ActionInterval.h"

namespace eng {

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

    const Point& getEndPosition() const { return end_; }

protected:
    MoveTo(float duration, const Point& position) : ActionInterval(duration), end_(position) {}

private:
    Point start_;
    Point end_;
};

}  // namespace eng
