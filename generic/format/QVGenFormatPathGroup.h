#pragma once
// A group of paths, the "path" children of one element.
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatPathGroup : public eng::Ref {
public:
    QVGenFormatPathGroup();
    ~QVGenFormatPathGroup() override;

    // QVGenFormatPath objects, in document order.
    virtual eng::Array* getPaths() const { return paths_.get(); }
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);
    // Appends one "path" per path.
    virtual bool toXML(pugi::xml_node node);

private:
    eng::RefPtr<eng::Array> paths_;
};
