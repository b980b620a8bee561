#pragma once
// The puzzle document ("caf.xml"): its header and its data. The generic record reads the
// header; each game's subclass brings its own data record and reads "data".
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/format/QVGenFormatData.h"
#include "generic/format/QVGenFormatHeader.h"

class QVGenFormatPuzzle : public eng::Ref {
public:
    QVGenFormatPuzzle();
    ~QVGenFormatPuzzle() override;

    // Null in the generic record; the game's subclass makes it.
    virtual QVGenFormatData* getData() const { return data_.get(); }
    virtual QVGenFormatHeader* getHeader() const { return header_.get(); }
    // `node` is the document's root element (its name is not checked). Reads "header".
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

protected:
    eng::RefPtr<QVGenFormatData> data_;

private:
    eng::RefPtr<QVGenFormatHeader> header_;
};
