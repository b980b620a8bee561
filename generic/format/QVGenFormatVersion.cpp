/*
 * Reads the two numbers of a format version from attributes. Both are looked up before either is
 * stored, so a failed read leaves the old pair intact.
 */
#include "generic/format/QVGenFormatVersion.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatVersion";
}

QVGenFormatVersion::~QVGenFormatVersion() = default;

bool QVGenFormatVersion::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute major = node.attribute("major");
    if (!major) {
        QVGenFormatSetError(error, kSource, "major");
        return false;
    }
    pugi::xml_attribute minor = node.attribute("minor");
    if (!minor) {
        QVGenFormatSetError(error, kSource, "minor");
        return false;
    }
    // A value that is not a number is stored as 0 and the read still succeeds.
    major_ = major.as_int(0);
    minor_ = minor.as_int(0);
    return true;
}
