#pragma once
// A grid of rows ("placement" in the ship game's puzzle document), in row order.
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatGrid : public eng::Ref {
public:
    QVGenFormatGrid();
    ~QVGenFormatGrid() override;

    // QVGenFormatRow objects.
    virtual eng::Array* getRows() const { return rows_.get(); }
    // Reads every child "row" in document order. A row goes to the index its "y" names;
    // one whose "y" is missing, negative or beyond the rows read so far goes after them.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);
    // Appends one "row" per row, numbering them 0, 1, 2, ... as it goes.
    virtual bool toXML(pugi::xml_node node);

private:
    eng::RefPtr<eng::Array> rows_;
};
