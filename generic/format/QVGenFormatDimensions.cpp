/*
 * Reads the board's two sides; a failed read leaves the former size, 0 x 0 in a new record.
 */
#include "generic/format/QVGenFormatDimensions.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatDimensions";
}

QVGenFormatDimensions::~QVGenFormatDimensions() = default;

bool QVGenFormatDimensions::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute width = node.attribute("width");
    if (!width) {
        QVGenFormatSetError(error, kSource, "width");
        return false;
    }
    pugi::xml_attribute height = node.attribute("height");
    if (!height) {
        QVGenFormatSetError(error, kSource, "height");
        return false;
    }
    // Stored as read, zero or negative included; the limits apply only through withinLimits() and
    // cellsOf(), where 1024 x 1024 (1048576 cells) is too many.
    width_ = width.as_int(0);
    height_ = height.as_int(0);
    return true;
}
