#pragma once
// The host's touch entry: raw reports by touch id in view pixels (y down), turned into Touch
// objects that keep their start and previous locations, and handed to the dispatcher at
// once on the calling (engine) thread.
#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace eng {

class TouchDispatcher;

class TouchInput {
public:
    // More fingers than this at once are ignored (phones report at most ten).
    static constexpr size_t kMaxTouches = 10;

    explicit TouchInput(TouchDispatcher* dispatcher);
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    // Coordinates that are not finite are refused with a warning: such a begin or move is
    // dropped, such an end or cancel ends the touch where it was last.
    // A begin for an id that is still down means the host lost its end: the old touch is
    // cancelled first, so its claimers are not left waiting.
    void touchesBegin(int id, float x, float y);
    // Ids that are not down are skipped.
    void touchesMove(const int* ids, const float* xs, const float* ys, size_t count);
    void touchesEnd(int id, float x, float y);
    void touchesCancel(const int* ids, const float* xs, const float* ys, size_t count);
    // Cancels every touch that is down (the application goes to the background).
    void cancelAllTouches();

    Touch* getTouch(int id) const;
    size_t liveTouchCount() const { return touches_.size(); }
    // Forgets every touch without telling anyone (tests, director reset).
    void reset() { touches_.clear(); }

private:
    // View pixels to view points, through the director.
    static Point toView(float x, float y);

    TouchDispatcher* dispatcher_;
    std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace eng
