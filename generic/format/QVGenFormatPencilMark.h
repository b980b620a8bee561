#pragma once
// A per-cell pencil-mark record of other puzzle families: the cell "index" and its marks as
// tokens. The ship game keeps its marks in its save record instead.
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatPencilMark : public eng::Ref {
public:
    QVGenFormatPencilMark();
    ~QVGenFormatPencilMark() override;

    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }
    virtual eng::Array* getMarks() const { return marks_.get(); }
    // "index" is required; an empty text gives no marks.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);
    // Writes "index" and one text child with the marks joined by single spaces.
    virtual bool toXML(pugi::xml_node node);

private:
    int index_ = -1;
    eng::RefPtr<eng::Array> marks_;
};
