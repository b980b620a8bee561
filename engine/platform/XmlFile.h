#pragma once
// XML documents to text and to files: the one way the core serialises a document and writes
// it so that a crash leaves either the old file or the new one.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace eng {

class XmlFile {
public:
    XmlFile() = delete;

    // The document as pugixml's save writes it: `indent` and `flags` as there, the encoding
    // chosen by pugixml. `sizeHint` is the expected length, reserved up front so a large
    // document is written into one allocation instead of a chain of growing copies.
    static std::string text(const pugi::xml_document& document, const char* indent = "\t",
                            unsigned flags = pugi::format_default, size_t sizeHint = 0);
    // text() written to `path` with FileUtils::writeFileAtomically; false, with the old file
    // untouched, when the write fails.
    static bool writeAtomically(const std::string& path, const pugi::xml_document& document,
                                const char* indent = "\t", unsigned flags = pugi::format_default,
                                size_t sizeHint = 0);
};

}  // namespace eng
