#pragma once
// A coloured hint at a cell: "x", "y" and "color".
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatColorHint : public eng::Ref {
public:
    QVGenFormatColorHint() = default;
    ~QVGenFormatColorHint() override;

    virtual int getX() const { return x_; }
    virtual int getY() const { return y_; }
    virtual int getColor() const { return color_; }
    // All three attributes are required; they are stored only when all exist.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    int x_ = -1;
    int y_ = -1;
    int color_ = 0;
};
