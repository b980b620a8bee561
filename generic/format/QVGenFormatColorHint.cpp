/*
 * Reads a hint's cell and colour; the checks run in the order x, y, color, and the error names the
 * first one absent.
 */
#include "generic/format/QVGenFormatColorHint.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatColorHint";
}

QVGenFormatColorHint::~QVGenFormatColorHint() = default;

bool QVGenFormatColorHint::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute x = node.attribute("x");
    if (!x) {
        QVGenFormatSetError(error, kSource, "x");
        return false;
    }
    pugi::xml_attribute y = node.attribute("y");
    if (!y) {
        QVGenFormatSetError(error, kSource, "y");
        return false;
    }
    pugi::xml_attribute color = node.attribute("color");
    if (!color) {
        QVGenFormatSetError(error, kSource, "color");
        return false;
    }
    // Text that is no number, such as "a", reads as 0, and no range is checked here.
    x_ = x.as_int(0);
    y_ = y.as_int(0);
    color_ = color.as_int(0);
    return true;
}
