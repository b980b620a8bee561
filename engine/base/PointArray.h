#pragma once
// An ordered list of points as a reference-counted object, so that point lists can live in
// object arrays (a group's outlines) and be handed around like the other containers.
#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class PointArray : public Ref {
public:
    static RefPtr<PointArray> create(size_t capacity = 0) {
        RefPtr<PointArray> array = makeRef<PointArray>();
        array->points_.reserve(capacity);
        return array;
    }
    static RefPtr<PointArray> create(std::vector<Point> points) {
        RefPtr<PointArray> array = makeRef<PointArray>();
        array->points_ = std::move(points);
        return array;
    }

    size_t count() const { return points_.size(); }
    void addPoint(const Point& point) { points_.push_back(point); }
    // (0, 0) when `index` is out of range.
    Point getPointAtIndex(size_t index) const {
        return index < points_.size() ? points_[index] : Point();
    }
    // An index out of range is ignored.
    void removePointAtIndex(size_t index) {
        if (index < points_.size()) points_.erase(points_.begin() + static_cast<long>(index));
    }
    void removeAllPoints() { points_.clear(); }

    const Point* data() const { return points_.data(); }
    const std::vector<Point>& points() const { return points_; }

private:
    std::vector<Point> points_;
};

}  // namespace eng
