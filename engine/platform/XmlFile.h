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
    // untouched, when the write fails or the text is larger than read() accepts: a document
    // the next open could not read is never written over one it can.
    static bool writeAtomically(const std::string& path, const pugi::xml_document& document,
                                const char* indent = "\t", unsigned flags = pugi::format_default,
                                size_t sizeHint = 0);

    // The largest document read() accepts, and so the largest writeAtomically() writes.
    static size_t maxDocumentBytes();

    // How reading a document ended.
    enum class ReadStatus {
        Read,         // parsed; the document holds it
        Missing,      // no file: nothing to read, nothing to keep
        Unreadable,   // the file exists but is too large, not a regular file, not readable or
                      // not well-formed; `reason` says which
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        // "too large (N bytes, at most M)", "not a regular file", "cannot be read", or the
        // parser's description of what is wrong.
        std::string reason;
        bool read() const { return status == ReadStatus::Read; }
        bool unreadable() const { return status == ReadStatus::Unreadable; }
    };
    // Reads the whole file and parses it from memory with `options`. The document is empty
    // unless the result is Read (pugixml keeps what it parsed before an error; a damaged
    // document must not pass for a whole one).
    static ReadResult read(const std::string& path, pugi::xml_document* document,
                           unsigned options = pugi::parse_default);
};

}  // namespace eng
