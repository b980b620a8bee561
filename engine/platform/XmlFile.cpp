/*
 * Turns pugixml documents into text and files, and files back into documents. Writing serialises
 * into a string first, so the size is known before the file is touched. Reading fetches the whole
 * file through FileUtils, maps the outcome to a ReadResult and parses only what was fully read.
 * Both directions share the limit from maxDocumentBytes.
 */
#include "engine/platform/XmlFile.h"

#include "engine/platform/FileUtils.h"

#include <cstring>

namespace eng {

namespace {

// Adapter through which pugixml's save hands over its output in chunks. Each chunk is appended to
// a string the writer does not own, which must outlive it.
class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string* out) : out_(out) {}
    void write(const void* data, size_t size) override {
        out_->append(static_cast<const char*>(data), size);
    }

private:
    std::string* out_;
};

}  // namespace

std::string XmlFile::text(const pugi::xml_document& document, const char* indent, unsigned flags,
                          size_t sizeHint) {
    std::string text;
    text.reserve(sizeHint);
    StringWriter writer(&text);
    document.save(writer, indent, flags, pugi::encoding_auto);
    return text;
}

bool XmlFile::writeAtomically(const std::string& path, const pugi::xml_document& document,
                              const char* indent, unsigned flags, size_t sizeHint) {
    const std::string content = text(document, indent, flags, sizeHint);
    if (content.size() > maxDocumentBytes()) return false;
    return FileUtils::getInstance()->writeFileAtomically(path, content);
}

size_t XmlFile::maxDocumentBytes() { return FileUtils::kDefaultMaxFileBytes; }

XmlFile::ReadResult XmlFile::read(const std::string& path, pugi::xml_document* document,
                                  unsigned options) {
    ReadResult result;
    // Emptied first, so the early returns below leave no nodes of an earlier load behind.
    document->reset();
    std::string content;
    FileUtils::ReadOutcome outcome;
    FileUtils::getInstance()->getContents(path, &content, maxDocumentBytes(), &outcome);
    switch (outcome) {
        case FileUtils::ReadOutcome::Missing:
            result.status = ReadStatus::Missing;
            return result;
        case FileUtils::ReadOutcome::TooLarge:
            result.status = ReadStatus::Unreadable;
            result.reason = "too large (more than " + std::to_string(maxDocumentBytes()) + " bytes)";
            return result;
        case FileUtils::ReadOutcome::NotRegular:
            result.status = ReadStatus::Unreadable;
            result.reason = "not a regular file";
            return result;
        case FileUtils::ReadOutcome::Failed:
            result.status = ReadStatus::Unreadable;
            result.reason = "cannot be read";
            return result;
        case FileUtils::ReadOutcome::Read:
            break;
    }
    // Parsed in place in a buffer the document owns: the text is not held twice while the
    // nodes are made.
    pugi::xml_parse_result parsed;
    // The memory must come from pugixml's own allocator, because the document later frees it with
    // the matching function. Empty content or a failed allocation takes load_buffer below, which
    // parses a copy.
    void* buffer = content.empty() ? nullptr : pugi::get_memory_allocation_function()(content.size());
    if (buffer) {
        std::memcpy(buffer, content.data(), content.size());
        const size_t size = content.size();
        // clear() could keep the capacity; swapping with a temporary gives the memory back before
        // parsing starts.
        std::string().swap(content);
        // The document owns the buffer from here on, even when parsing fails, so it is not freed
        // here.
        parsed = document->load_buffer_inplace_own(buffer, size, options, pugi::encoding_auto);
    } else {
        parsed = document->load_buffer(content.data(), content.size(), options, pugi::encoding_auto);
    }
    if (!parsed) {
        document->reset();
        result.status = ReadStatus::Unreadable;
        result.reason = parsed.description();
        return result;
    }
    result.status = ReadStatus::Read;
    return result;
}

}  // namespace eng
