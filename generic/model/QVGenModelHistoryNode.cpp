#include "generic/model/QVGenModelHistoryNode.h"

#include <cstring>

namespace {
const char* const kSource = "generic/model/QVGenModelHistoryNode";
}

eng::RefPtr<QVGenModelHistoryNode> QVGenModelHistoryNode::create(const std::string& dataType) {
    auto node = eng::makeRef<QVGenModelHistoryNode>();
    if (!node->init(eng::String::create(dataType).get())) return nullptr;
    return node;
}

bool QVGenModelHistoryNode::init(eng::String* dataType) {
    dataType_ = dataType;
    return true;
}

bool QVGenModelHistoryNode::initWithCoder(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute attribute = node.attribute("dataType");
    const char* text = attribute.as_string("");
    dataType_ = eng::String::create(text);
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
