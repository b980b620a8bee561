/*
 * Builds, reads and writes the history entry for one cell change. A new entry keeps references to
 * the value objects it is given, while its XML form holds just integers, so an entry read back
 * carries integer objects whatever it held before. The board's undo and redo take the cell, one of
 * the two values and the payload from here, and its check of a stored history compares values
 * reduced by storedValue.
 */
#include "generic/model/QVGenModelCellHistoryNode.h"

#include <climits>
#include <cstring>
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
    if (!node->init(sharedDataType(dataType.c_str()).get())) return nullptr;
    return node;
}

eng::RefPtr<QVGenModelCellHistoryNode> QVGenModelCellHistoryNode::create(
    const std::string& dataType, int cellIndex, eng::Ref* fromValue, eng::Ref* toValue,
    QVGenObjectXml* data) {
    auto node = eng::makeRef<QVGenModelCellHistoryNode>();
    if (!node->init(sharedDataType(dataType.c_str()).get(), cellIndex, fromValue, toValue, data))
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
    // INT_MIN marks the cell as unset, since 0 is a valid cell index. The fields are cleared
    // before the base init, so they are unset even when that fails.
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
    // The objects are shared, not copied: altering one later would alter what undo or redo puts
    // back.
    fromValue_ = fromValue;
    toValue_ = toValue;
    data_ = data;
    return true;
}

bool QVGenModelCellHistoryNode::initWithCoder(pugi::xml_node node,
                                              eng::RefPtr<eng::String>* error) {
    // When the base part cannot be read, nothing of the cell change is read either.
    if (!QVGenModelHistoryNode::initWithCoder(node, error)) return false;
    bool complete = true;
    // One walk over the attributes finds the three, the first of each name as a lookup by
    // name would; the first letter tells most names apart before any comparison.
    pugi::xml_attribute cellIndex, fromValue, toValue;
    // The !cellIndex style guards keep the first of two attributes with the same name; without
    // them the last would win.
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        if (name[0] == 'c' && !cellIndex && std::strcmp(name, "cellIndex") == 0) cellIndex = attribute;
        else if (name[0] == 'f' && !fromValue && std::strcmp(name, "fromValue") == 0) fromValue = attribute;
        else if (name[0] == 't' && !toValue && std::strcmp(name, "toValue") == 0) toValue = attribute;
    }
    // A missing attribute is reported but does not stop the others from being read.
    if (!cellIndex) {
        setCoderError(error, kSource, "cellIndex");
        complete = false;
    }
    // A missing attribute is an empty handle here, for which as_int gives the default 0. The
    // fields are therefore filled even when the result is false, and a caller has to go by the
    // result, not by the values.
    cellIndex_ = cellIndex.as_int(0);
    if (!fromValue) {
        setCoderError(error, kSource, "fromValue");
        complete = false;
    }
    fromValue_ = eng::Integer::createShared(fromValue.as_int(0));
    if (!toValue) {
        setCoderError(error, kSource, "toValue");
        complete = false;
    }
    toValue_ = eng::Integer::createShared(toValue.as_int(0));
    // This comes after cellIndex_ is set, because the warning in readPayload names the cell. A
    // dropped payload does not make the entry incomplete.
    data_ = readPayload(node.child("data"));
    return complete;
}

void QVGenModelCellHistoryNode::encodeWithCoder(pugi::xml_node node) const {
    QVGenModelHistoryNode::encodeWithCoder(node);
    node.append_attribute("cellIndex").set_value(cellIndex_);
    // A change from integer 5 to a null value, for example, is meant to be stored as 5 and 0, and
    // reads back with an integer object 0 in place of the null.
    node.append_attribute("fromValue").set_value(storedValue(fromValue_.get()));
    node.append_attribute("toValue").set_value(storedValue(toValue_.get()));
    if (data_) data_->copyToXmlNode(node.append_child("data"));
}

eng::RefPtr<QVGenObjectXml> QVGenModelCellHistoryNode::readPayload(pugi::xml_node data) const {
    // With no "data" child the handle is empty, which is the ordinary case and is not logged.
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
    // The reduction loses the difference between 0 and a value that is no integer, so the history
    // check treats the two as equal.
    auto* number = eng::asInteger(value);
    return number ? number->getValue() : 0;
}
