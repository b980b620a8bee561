#pragma once
// One colour of a palette: its "id" and its "rgb" value written in hexadecimal digits.
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatColor : public eng::Ref {
public:
    QVGenFormatColor() = default;
    ~QVGenFormatColor() override;

    virtual int getId() const { return id_; }
    virtual int getRgb() const { return rgb_; }
    // "id" and "rgb" are both required.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    int id_ = -1;
    int rgb_ = 0;
};
