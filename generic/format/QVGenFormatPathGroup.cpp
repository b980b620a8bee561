/*
 * Reads and writes a run of "path" children by handing each element to a QVGenFormatPath, with
 * paths_ holding the results in order.
 */
#include "generic/format/QVGenFormatPathGroup.h"

#include "generic/format/QVGenFormatPath.h"

QVGenFormatPathGroup::QVGenFormatPathGroup() : paths_(eng::Array::create()) {}

QVGenFormatPathGroup::~QVGenFormatPathGroup() = default;

bool QVGenFormatPathGroup::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // A fresh array lets a second read replace the first; after a failure it holds the paths read
    // before the bad one.
    paths_ = eng::Array::create();
    for (pugi::xml_node element = node.child("path"); element; element = element.next_sibling("path")) {
        auto path = eng::makeRef<QVGenFormatPath>();
        if (!path->fromXML(element, error)) return false;
        paths_->addObject(path.get());
    }
    return true;
}

bool QVGenFormatPathGroup::toXML(pugi::xml_node node) {
    for (const auto& object : *paths_) {
        auto* path = dynamic_cast<QVGenFormatPath*>(object.get());
        if (path) path->toXML(node.append_child("path"));
    }
    return true;
}
