#include "generic/format/QVGenFormatHeader.h"

#include "generic/format/QVGenFormatDifficulty.h"

QVGenFormatHeader::~QVGenFormatHeader() = default;

eng::RefPtr<eng::String> QVGenFormatHeader::getDifficultyName() const {
    if (difficulty_ >= QVGenFormatDifficulty::getMinValue() &&
        difficulty_ <= QVGenFormatDifficulty::getMaxValue()) {
        auto* name = dynamic_cast<eng::String*>(
            QVGenFormatDifficulty::getNames()->objectAtIndex(static_cast<size_t>(difficulty_)));
        if (name) return name;
    }
    return eng::String::create("");
}

bool QVGenFormatHeader::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // The optional texts: the empty text when the child or its text is missing.
    guid_ = eng::String::create(node.child("guid").text().as_string(""));
    serialNumber_ = eng::String::create(node.child("serialNumber").text().as_string(""));
    builderVersion_ = eng::String::create(node.child("builderVersion").text().as_string(""));
    creationDate_ = eng::String::create(node.child("creationDate").text().as_string(""));

    // The format version; a missing element reads as one without attributes.
    formatVersion_ = eng::makeRef<QVGenFormatVersion>();
    if (!formatVersion_->fromXML(node.child("formatVersion"), error)) return false;

    // The code.
    code_ = eng::makeRef<QVGenFormatCode>();
    if (!code_->fromXML(node.child("code"), error)) return false;

    // The puzzle's name.
    pugi::xpath_node nameNode = node.select_node("properties/text[@name='name']");
    name_ = eng::String::create(nameNode.node().text().as_string(""));

    // The difficulty level.
    pugi::xpath_node difficulty = node.select_node("properties/numeric[@name='difficulty']/@value");
    difficulty_ = difficulty.attribute().as_int(0);

    // Every property; text properties come last, so they win over numeric ones of the
    // same name.
    properties_ = eng::Dictionary::create();
    pugi::xpath_node_set numerics = node.select_nodes("properties/numeric");
    numerics.sort();
    for (const pugi::xpath_node& numeric : numerics) {
        pugi::xml_node element = numeric.node();
        properties_->setObject(eng::Integer::create(element.attribute("value").as_int(0)).get(),
                               element.attribute("name").as_string(""));
    }
    pugi::xpath_node_set texts = node.select_nodes("properties/text");
    texts.sort();
    for (const pugi::xpath_node& text : texts) {
        pugi::xml_node element = text.node();
        properties_->setObject(eng::String::create(element.text().as_string("")).get(),
                               element.attribute("name").as_string(""));
    }

    return true;
}
