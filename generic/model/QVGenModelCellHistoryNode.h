#pragma once
// One recorded change of a cell: which cell, the value objects before and after, and an
// optional XML payload.
#include <string>

#include "generic/model/QVGenModelHistoryNode.h"
#include "generic/model/QVGenObjectXml.h"

class QVGenModelCellHistoryNode : public QVGenModelHistoryNode {
public:
    QVGenModelCellHistoryNode() = default;
    ~QVGenModelCellHistoryNode() override = default;

    // Every field unset.
    static eng::RefPtr<QVGenModelCellHistoryNode> create(const std::string& dataType);
    static eng::RefPtr<QVGenModelCellHistoryNode> create(const std::string& dataType,
                                                         int cellIndex, eng::Ref* fromValue,
                                                         eng::Ref* toValue,
                                                         QVGenObjectXml* data);
    // An ordinary cell change, data type "default".
    static eng::RefPtr<QVGenModelCellHistoryNode> create(int cellIndex, eng::Ref* fromValue,
                                                         eng::Ref* toValue,
                                                         QVGenObjectXml* data);

    bool init(eng::String* dataType) override;
    bool initWithCoder(pugi::xml_node node, eng::RefPtr<eng::String>* error) override;
    void encodeWithCoder(pugi::xml_node node) const override;

    virtual int getCellIndex() const { return cellIndex_; }
    virtual eng::Ref* getFromValue() const { return fromValue_.get(); }
    virtual eng::Ref* getToValue() const { return toValue_.get(); }
    virtual QVGenObjectXml* getData() const { return data_.get(); }
    virtual bool init(eng::String* dataType, int cellIndex, eng::Ref* fromValue,
                      eng::Ref* toValue, QVGenObjectXml* data);

    // The file keeps only integer values: an integer object's value, 0 for anything else.
    static int storedValue(const eng::Ref* value);

private:
    // The payload of a "data" element, or null when there is none or it passes the bounds.
    eng::RefPtr<QVGenObjectXml> readPayload(pugi::xml_node data) const;

    int cellIndex_ = -2147483647 - 1;
    eng::RefPtr<eng::Ref> fromValue_;
    eng::RefPtr<eng::Ref> toValue_;
    eng::RefPtr<QVGenObjectXml> data_;
};
