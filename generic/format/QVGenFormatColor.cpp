#include "generic/format/QVGenFormatColor.h"

#include <cstdint>
#include <cstdlib>

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatColor";
}

QVGenFormatColor::~QVGenFormatColor() = default;

bool QVGenFormatColor::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute id = node.attribute("id");
    if (!id) {
        QVGenFormatSetError(error, kSource, "id");
        return false;
    }
    pugi::xml_attribute rgb = node.attribute("rgb");
    if (!rgb) {
        QVGenFormatSetError(error, kSource, "rgb");
        return false;
    }
    id_ = id.as_int(0);
    // Base 16 as the C library reads it; the 32 bits of the value are kept as they are, so
    // "FFFFFFFF" is -1 rather than a clamped maximum.
    const unsigned long long value = std::strtoull(rgb.as_string(""), nullptr, 16);
    rgb_ = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
}
