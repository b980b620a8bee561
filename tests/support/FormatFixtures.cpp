/*
 * Converts between XML text and pugixml documents; the node parseDocument returns is a handle into
 * the caller's document, which must outlive it.
 */
#include "tests/support/FormatFixtures.h"

#include <sstream>

namespace eng_test {

pugi::xml_node parseDocument(pugi::xml_document& document, const std::string& text) {
    document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    return document.document_element();
}

std::string documentText(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_auto);
    return out.str();
}

}  // namespace eng_test
