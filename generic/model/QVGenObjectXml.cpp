#include "generic/model/QVGenObjectXml.h"

#include "generic/model/QVGenObjectXmlInit.h"

#include <cstring>

QVGenObjectXml::QVGenObjectXml() { document_.append_child("object"); }

eng::RefPtr<QVGenObjectXml> QVGenObjectXml::create(pugi::xml_node element) {
    auto payload = eng::makeRef<QVGenObjectXml>();
    copyElementContent(element, payload->getObjectElement());
    return payload;
}

eng::RefPtr<QVGenObjectXml> QVGenObjectXml::create(QVGenObjectXmlInit* init) {
    auto payload = eng::makeRef<QVGenObjectXml>();
    if (init) init->writeToXml(payload->getObjectElement());
    return payload;
}

void QVGenObjectXml::copyToXmlNode(pugi::xml_node element) const {
    copyElementContent(getObjectElement(), element);
}

bool QVGenObjectXml::copyToObject(QVGenObjectXmlInit* init) const {
    if (!init) return false;
    eng::RefPtr<eng::String> error;
    init->readFromXml(getObjectElement(), &error);
    return !error;
}

namespace {
// The bytes an attribute or a node takes when written, markup included, without the indent.
size_t attributeBytes(pugi::xml_attribute attribute) {
    return std::strlen(attribute.name()) + std::strlen(attribute.value()) + 4;
}
size_t nodeBytes(pugi::xml_node node) {
    // An element's name appears in its opening and its closing tag.
    return 2 * std::strlen(node.name()) + std::strlen(node.value()) + 5;
}
}  // namespace

bool QVGenObjectXml::fitsBounds(pugi::xml_node element, std::string* why) {
    size_t bytes = 0;
    for (pugi::xml_attribute attribute : element.attributes()) bytes += attributeBytes(attribute);
    // Depth first without recursion: the tree may be as deep as the document is long.
    pugi::xml_node node = element.first_child();
    int depth = 1;
    while (node && bytes <= kMaxBytes) {
        if (depth > kMaxDepth) {
            if (why) *why = "deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        // The indent of each line counts too: that is what grows with the depth.
        bytes += nodeBytes(node) + static_cast<size_t>(depth);
        for (pugi::xml_attribute attribute : node.attributes()) bytes += attributeBytes(attribute);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && node != element && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        node = node && node != element ? node.next_sibling() : pugi::xml_node();
    }
    if (bytes > kMaxBytes) {
        if (why) *why = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    return true;
}

void QVGenObjectXml::copyElementContent(pugi::xml_node source, pugi::xml_node target) {
    // Copying an element into itself would walk the children it is appending.
    if (!source || !target || source == target) return;
    for (pugi::xml_attribute attribute : source.attributes()) target.append_copy(attribute);
    for (pugi::xml_node child : source.children()) target.append_copy(child);
}
