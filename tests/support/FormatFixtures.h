#pragma once
// Helpers for the document tests: parsing fixture texts the way the core does and writing
// documents the way the core writes them.
#include <string>

#include <pugixml.hpp>

namespace eng_test {

// Parses `text` from memory with the default options; the root element (empty when none).
pugi::xml_node parseDocument(pugi::xml_document& document, const std::string& text);
// The bytes save_file would write: tab indent, default format, automatic encoding.
std::string documentText(const pugi::xml_document& document);

}  // namespace eng_test
