#include "generic/model/QVGenObjectXml.h"

#include "generic/model/QVGenObjectXmlInit.h"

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

void QVGenObjectXml::copyElementContent(pugi::xml_node source, pugi::xml_node target) {
    // Copying an element into itself would walk the children it is appending.
    if (!source || !target || source == target) return;
    for (pugi::xml_attribute attribute : source.attributes()) target.append_copy(attribute);
    for (pugi::xml_node child : source.children()) target.append_copy(child);
}
