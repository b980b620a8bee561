#include "generic/model/QVGenModelCellHistoryNode.h"

#include <climits>
#include <string>

#include "engine/platform/Log.h"
#include "generic/base/QVAppBaseUtils.h"

namespace {
const char* const kSource = "generic/model/QVGenModelCellHistoryNode";
const char* const kDefaultDataType = "default";
}  // namespace

eng::RefPtr<QVGenModelCellHistoryNode> QVGenModelCellHistoryNode::create(
    const std::string& dataType) {
    auto node = eng::makeRef<QVGenModelCellHistoryNode>();
    if (!node->init(eng::String::create(dataType).get())) return nullptr;
    return node;
}

eng::RefPtr<QVGenModelCellHistoryNode> QVGenModelCellHistoryNode::create(
    const std::string& dataType, int cellIndex, eng::Ref* fromValue, eng::Ref* toValue,
    QVGenObjectXml* data) {
    auto node = eng::makeRef<QVGenModelCellHistoryNode>();
    if (!node->init(eng::String::create(dataType).get(), cellIndex, fromValue, toValue, data))
        return nullptr;
    return node;
}

eng::RefPtr<QVGenModelCellHistoryNode> QVGenModelCellHistoryNode::create(int cellIndex,
                                                                         eng::Ref* fromValue,
                                                                         eng::Ref* toValue,
                                                                         QVGenObjectXml* data) {
    return create(kDefaultDataType, cellIndex, fromValue, toValue, data);
}

bool QVGenModelCellHistoryNode::init(eng::String* dataType) {
    cellIndex_ = INT_MIN;
    fromValue_ = nullptr;
    toValue_ = nullptr;
    data_ = nullptr;
    return QVGenModelHistoryNode::init(dataType);
}

bool QVGenModelCellHistoryNode::init(eng::String* dataType, int cellIndex, eng::Ref* fromValue,
                                     eng::Ref* toValue, QVGenObjectXml* data) {
    if (!QVGenModelHistoryNode::init(dataType)) return false;
    cellIndex_ = cellIndex;
    fromValue_ = fromValue;
    toValue_ = toValue;
    data_ = data;
    return true;
}

bool QVGenModelCellHistoryNode::initWithCoder(pugi::xml_node node,
                                              eng::RefPtr<eng::String>* error) {
    if (!QVGenModelHistoryNode::initWithCoder(node, error)) return false;
    bool complete = true;
    // The attributes are usually in the order they are written; the hint makes each lookup
    // start where the previous one ended.
    pugi::xml_attribute hint = node.first_attribute();
    // A missing attribute is reported but does not stop the others from being read.
    pugi::xml_attribute cellIndex = node.attribute("cellIndex", hint);
    if (!cellIndex) {
        setCoderError(error, kSource, "cellIndex");
        complete = false;
    }
    cellIndex_ = cellIndex.as_int(0);
    pugi::xml_attribute fromValue = node.attribute("fromValue", hint);
    if (!fromValue) {
        setCoderError(error, kSource, "fromValue");
        complete = false;
    }
    fromValue_ = eng::Integer::create(fromValue.as_int(0));
    pugi::xml_attribute toValue = node.attribute("toValue", hint);
    if (!toValue) {
        setCoderError(error, kSource, "toValue");
        complete = false;
    }
    toValue_ = eng::Integer::create(toValue.as_int(0));
    data_ = readPayload(node.child("data"));
    return complete;
}

void QVGenModelCellHistoryNode::encodeWithCoder(pugi::xml_node node) const {
    QVGenModelHistoryNode::encodeWithCoder(node);
    node.append_attribute("cellIndex").set_value(cellIndex_);
    node.append_attribute("fromValue").set_value(storedValue(fromValue_.get()));
    node.append_attribute("toValue").set_value(storedValue(toValue_.get()));
    if (data_) data_->copyToXmlNode(node.append_child("data"));
}

eng::RefPtr<QVGenObjectXml> QVGenModelCellHistoryNode::readPayload(pugi::xml_node data) const {
    if (!data) return nullptr;
    // A payload past the bounds would be written back larger than the history can be read
    // again; the ship game stores none of its own, so the entry goes on without it.
    std::string why;
    if (!QVGenObjectXml::fitsBounds(data, &why)) {
        eng::log(eng::LOG_WARN, QVAppBaseUtils::getLogTag().c_str(),
                 "QVGenModelCellHistoryNode::initWithCoder -> payload of the entry for cell %d "
                 "is %s, dropped",
                 cellIndex_, why.c_str());
        return nullptr;
    }
    return QVGenObjectXml::create(data);
}

int QVGenModelCellHistoryNode::storedValue(const eng::Ref* value) {
    auto* number = dynamic_cast<const eng::Integer*>(value);
    return number ? number->getValue() : 0;
}
