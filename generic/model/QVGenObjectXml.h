#pragma once
// An opaque XML payload carried by a history entry: the attributes and children of one
// element named "object", kept in a document of its own.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Ref.h"

class QVGenObjectXmlInit;

class QVGenObjectXml : public eng::Ref {
public:
    QVGenObjectXml();
    ~QVGenObjectXml() override = default;

    // A payload holding a copy of the attributes and children of `element`.
    static eng::RefPtr<QVGenObjectXml> create(pugi::xml_node element);
    // A payload written by `init`.
    static eng::RefPtr<QVGenObjectXml> create(QVGenObjectXmlInit* init);

    // Appends the payload's attributes and children to `element`.
    void copyToXmlNode(pugi::xml_node element) const;
    // Lets `init` read the payload; true when it reported no error.
    bool copyToObject(QVGenObjectXmlInit* init) const;

    // The "object" element itself.
    pugi::xml_node getObjectElement() const { return document_.first_child(); }

    // What a payload read from a document may be. Written back, every level is indented one
    // more tab, so the text grows with the square of the depth; the bounds keep what is
    // written within a small multiple of what was read.
    static constexpr int kMaxDepth = 16;            // levels of elements below the payload's own
    static constexpr size_t kMaxBytes = 16 * 1024;  // names, values and text, with their markup
    // Whether the attributes and descendants of `element` stay within both bounds; when not,
    // `why` says which is passed. Walks no further than the bounds allow.
    static bool fitsBounds(pugi::xml_node element, std::string* why);

    // Appends a copy of every attribute and then of every child node of `source` to `target`.
    static void copyElementContent(pugi::xml_node source, pugi::xml_node target);

private:
    pugi::xml_document document_;
};
