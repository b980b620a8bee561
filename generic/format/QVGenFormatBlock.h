#pragma once
// A block of cells with a type and a sum (for families with cages or regions).
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatBlock : public eng::Ref {
public:
    QVGenFormatBlock();
    ~QVGenFormatBlock() override;

    virtual eng::String* getType() const { return type_.get(); }
    virtual int getSum() const { return sum_; }
    virtual int getX() const { return x_; }
    virtual int getY() const { return y_; }
    // String tokens of the element's text.
    virtual eng::Array* getCells() const { return cells_.get(); }
    // "type" and the text are required; "sum" (or else "value"), "x" and "y" are not.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    eng::RefPtr<eng::String> type_;
    int sum_ = -1;
    int x_ = -1;
    int y_ = -1;
    eng::RefPtr<eng::Array> cells_;
};
