/*
 * Reads one XML element into a type, an optional sum and position, and a list of cell tokens, and
 * fails when the type or the text is missing.
 */
#include "generic/format/QVGenFormatBlock.h"

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"
#include "generic/format/QVGenFormatTokenText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatBlock";
}

QVGenFormatBlock::QVGenFormatBlock() : cells_(eng::Array::create()) {}

QVGenFormatBlock::~QVGenFormatBlock() = default;

bool QVGenFormatBlock::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute type = node.attribute("type");
    if (!type) {
        QVGenFormatSetError(error, kSource, "type");
        return false;
    }
    type_ = eng::String::create(type.as_string(""));
    pugi::xml_attribute sum = node.attribute("sum");
    if (!sum) sum = node.attribute("value");
    // An absent attribute leaves its field as it was, while text that is no number reads as 0, not
    // -1.
    if (sum) sum_ = sum.as_int(-1);
    if (pugi::xml_attribute x = node.attribute("x")) x_ = x.as_int(-1);
    if (pugi::xml_attribute y = node.attribute("y")) y_ = y.as_int(-1);
    const QVGenFormatTokenText tokens(node.text().get());
    const char* text = tokens.get();
    if (*text == '\0') {
        // A failure here comes after the type, sum and position were replaced; only cells_ keeps
        // its earlier list.
        QVGenFormatSetError(error, kSource, "text()");
        return false;
    }
    cells_ = QVAppBaseUtils::stringComponentsSeparatedByString(text, " ");
    return true;
}
