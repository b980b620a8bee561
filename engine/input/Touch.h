#pragma once
// One finger on the screen. Locations "in view" are window points with y growing downwards,
// as the host reports them; getLocation() and its kin give GL/world points (y upwards)
// through the director's view-to-GL conversion.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    static RefPtr<Touch> create(int id, const Point& locationInView);
    Touch(int id, const Point& locationInView);

    int getId() const { return id_; }

    Point getLocationInView() const { return location_; }
    Point getPreviousLocationInView() const { return previous_; }
    Point getStartLocationInView() const { return start_; }

    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getStartLocation() const;
    // Current minus previous GL location.
    Point getDelta() const;

    // Clock times (seconds) of the touch's start and of its latest report.
    double getStartTime() const { return startTime_; }
    double getTime() const { return time_; }

    // A new report for this touch: the current location becomes the previous one.
    void moveTo(const Point& locationInView);

private:
    int id_;
    Point location_;
    Point previous_;
    Point start_;
    double startTime_;
    double time_;
};

}  // namespace eng
