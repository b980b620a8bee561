#pragma once
// A palette: its "size" and its "color" children, each at the index its "id" names.
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatPalette : public eng::Ref {
public:
    QVGenFormatPalette();
    ~QVGenFormatPalette() override;

    virtual int getSize() const { return size_; }
    // QVGenFormatColor objects.
    virtual eng::Array* getColors() const { return colors_.get(); }
    // "size" is required, and the read succeeds only when the number of colours equals it.
    // A colour whose "id" is negative or beyond the colours read so far goes after them.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    int size_ = 0;
    eng::RefPtr<eng::Array> colors_;
};
