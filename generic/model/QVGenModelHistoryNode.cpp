/*
 * Creates history entries from a type name or an XML element and writes them back, the type name
 * being all they carry. Both create and initWithCoder get their string through sharedDataType, so
 * entries of one type normally share one object. isDataType still compares the text, because types
 * that found the table full get separate objects.
 */
#include "generic/model/QVGenModelHistoryNode.h"

#include <cstring>

namespace {
const char* const kSource = "generic/model/QVGenModelHistoryNode";
}

eng::RefPtr<QVGenModelHistoryNode> QVGenModelHistoryNode::create(const std::string& dataType) {
    auto node = eng::makeRef<QVGenModelHistoryNode>();
    if (!node->init(sharedDataType(dataType.c_str()).get())) return nullptr;
    return node;
}

eng::RefPtr<eng::String> QVGenModelHistoryNode::sharedDataType(const char* text) {
    // Plain static storage, never destroyed: the objects are retained once and never released.
    static eng::String* shared[kMaxSharedDataTypes];
    static int count = 0;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(shared[i]->getCString(), text) == 0) return shared[i];
    eng::RefPtr<eng::String> made = eng::String::create(text);
    if (count < kMaxSharedDataTypes) {
        // The table holds plain pointers, so this extra reference keeps the string alive once made
        // is gone; without it a later lookup would read a freed object.
        made->retain();
        shared[count++] = made.get();
    }
    return made;
}

bool QVGenModelHistoryNode::init(eng::String* dataType) {
    dataType_ = dataType;
    return true;
}

bool QVGenModelHistoryNode::initWithCoder(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // "dataType" is written first: looked up by name only when it is not there.
    pugi::xml_attribute attribute = node.first_attribute();
    if (std::strcmp(attribute.name(), "dataType") != 0) attribute = node.attribute("dataType");
    const char* text = attribute.as_string("");
    // Stored before the check below, so an entry whose read fails still has a string object and
    // can be encoded again.
    dataType_ = sharedDataType(text);
    if (!attribute || text[0] == '\0') {
        setCoderError(error, kSource, "dataType");
        return false;
    }
    return true;
}

void QVGenModelHistoryNode::encodeWithCoder(pugi::xml_node node) const {
    node.append_attribute("dataType").set_value(dataType_ ? dataType_->getCString() : "");
}

bool QVGenModelHistoryNode::isDataType(const char* type) const {
    return dataType_ && type && dataType_->getString() == type;
}

void QVGenModelHistoryNode::setCoderError(eng::RefPtr<eng::String>* error, const char* source,
                                          const char* item) {
    if (error) *error = eng::String::createWithFormat("%s::%s: %s empty", source, "initWithCoder", item);
}
