#include "engine/platform/XmlFile.h"

#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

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
    return FileUtils::getInstance()->writeFileAtomically(path,
                                                         text(document, indent, flags, sizeHint));
}

}  // namespace eng
