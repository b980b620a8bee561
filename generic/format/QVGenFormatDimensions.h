#pragma once
// The board's size, "dimensions" with the attributes "width" and "height".
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatDimensions : public eng::Ref {
public:
    QVGenFormatDimensions() = default;
    ~QVGenFormatDimensions() override;

    virtual int getHeight() const { return height_; }
    virtual int getWidth() const { return width_; }
    // The largest board read: far beyond any puzzle a person plays, small enough that every
    // document stays a few megabytes and every table of the board a few tens.
    static constexpr int kMaxSide = 1024;
    static constexpr int kMaxCells = 1000000;
    // Whether a board of width x height is within both limits (sides of 0 or less are).
    static bool withinLimits(int width, int height) {
        return width <= kMaxSide && height <= kMaxSide &&
               static_cast<long long>(width) * height <= kMaxCells;
    }
    // The most cells a board of width x height can hold: 0 for a side of 0 or less.
    static int cellsOf(int width, int height) {
        return width > 0 && height > 0 && withinLimits(width, height) ? width * height : 0;
    }

    // "width" and "height" must both exist; they are stored only then.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    int height_ = 0;
    int width_ = 0;
};
