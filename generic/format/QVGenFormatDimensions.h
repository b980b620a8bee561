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
    // "width" and "height" must both exist; they are stored only then.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    int height_ = 0;
    int width_ = 0;
};
