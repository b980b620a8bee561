#pragma once
// The puzzle's code: family, variant and model, the attributes of "code". Family, variant and
// the header's serial number together are the puzzle's identity.
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatCode : public eng::Ref {
public:
    QVGenFormatCode() = default;
    ~QVGenFormatCode() override;

    virtual eng::String* getFamily() const { return family_.get(); }
    virtual eng::String* getVariant() const { return variant_.get(); }
    virtual eng::String* getModel() const { return model_.get(); }
    // "family", "variant" and "model" must all exist; nothing is stored unless they do.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    eng::RefPtr<eng::String> family_;
    eng::RefPtr<eng::String> variant_;
    eng::RefPtr<eng::String> model_;
};
