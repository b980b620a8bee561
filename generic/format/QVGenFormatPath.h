#pragma once
// A path of cells with a colour: "color" (stored as the colour id), "id" and the cells as
// tokens.
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatPath : public eng::Ref {
public:
    QVGenFormatPath();
    ~QVGenFormatPath() override;

    virtual int getId() const { return id_; }
    virtual void setId(int id) { id_ = id; }
    virtual int getColorId() const { return colorId_; }
    virtual void setColorId(int colorId) { colorId_ = colorId; }
    virtual eng::Array* getCells() const { return cells_.get(); }
    // Keeps the new array and lets go of the old one.
    virtual void setCells(eng::Array* cells) { cells_ = cells; }
    // "color" is required; "id" is not; an empty text gives no cells.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);
    // Writes "color", then "id", then one text child with the cells joined by single spaces.
    virtual bool toXML(pugi::xml_node node);

private:
    int id_ = -1;
    int colorId_ = -1;
    eng::RefPtr<eng::Array> cells_;
};
