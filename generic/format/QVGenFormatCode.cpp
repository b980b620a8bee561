/*
 * Reads three attributes into string objects, looking all of them up before storing the first; an
 * absent element fails like one without attributes, at "family".
 */
#include "generic/format/QVGenFormatCode.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatCode";
}

QVGenFormatCode::~QVGenFormatCode() = default;

bool QVGenFormatCode::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute family = node.attribute("family");
    if (!family) {
        QVGenFormatSetError(error, kSource, "family");
        return false;
    }
    pugi::xml_attribute variant = node.attribute("variant");
    if (!variant) {
        QVGenFormatSetError(error, kSource, "variant");
        return false;
    }
    pugi::xml_attribute model = node.attribute("model");
    if (!model) {
        QVGenFormatSetError(error, kSource, "model");
        return false;
    }
    // Only existence was checked: an attribute that is present but empty is stored as an empty
    // string object, not as null.
    family_ = eng::String::create(family.as_string(""));
    variant_ = eng::String::create(variant.as_string(""));
    model_ = eng::String::create(model.as_string(""));
    return true;
}
