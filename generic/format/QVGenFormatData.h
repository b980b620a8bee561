#pragma once
// The generic part of the puzzle document's "data": the board's dimensions. Games derive
// their own data record and read their elements before this part.
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/format/QVGenFormatDimensions.h"

class QVGenFormatData : public eng::Ref {
public:
    QVGenFormatData();
    ~QVGenFormatData() override;

    virtual QVGenFormatDimensions* getDimensions() const { return dimensions_.get(); }
    // `node` is the "data" element; its child "dimensions" is required.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    eng::RefPtr<QVGenFormatDimensions> dimensions_;
};
