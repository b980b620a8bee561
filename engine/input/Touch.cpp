/*
 * Records a touch's view points and clock times, converting to GL points only when asked. Results
 * therefore follow the director's conversion at the time of the call.
 */
#include "engine/input/Touch.h"

#include "engine/Director.h"
#include "engine/sched/Clock.h"

namespace eng {

RefPtr<Touch> Touch::create(int id, const Point& locationInView) {
    return makeRef<Touch>(id, locationInView);
}

// All three points start equal, so the delta is zero until the first moveTo.
Touch::Touch(int id, const Point& locationInView)
    : id_(id), location_(locationInView), previous_(locationInView), start_(locationInView) {
    startTime_ = time_ = Clock::current().nowSeconds();
}

Point Touch::getLocation() const { return Director::getInstance()->convertToGL(location_); }

Point Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(previous_); }

Point Touch::getStartLocation() const { return Director::getInstance()->convertToGL(start_); }

Point Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

void Touch::moveTo(const Point& locationInView) {
    // Must come first, or the old location is lost.
    previous_ = location_;
    location_ = locationInView;
    time_ = Clock::current().nowSeconds();
}

}  // namespace eng
