#pragma once
// One entry of the undo history that carries only its data type: the markers that open and
// close a group of changes.
#include <string>

#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenModelHistoryNode : public eng::Ref {
public:
    QVGenModelHistoryNode() = default;
    ~QVGenModelHistoryNode() override = default;

    // Null when initialisation fails.
    static eng::RefPtr<QVGenModelHistoryNode> create(const std::string& dataType);

    virtual eng::String* getDataType() const { return dataType_.get(); }
    virtual bool init(eng::String* dataType);
    // Reads the entry from a "node" element; false, with `error` set, when "dataType" is
    // missing or empty.
    virtual bool initWithCoder(pugi::xml_node node, eng::RefPtr<eng::String>* error);
    // Writes the entry's attributes into a "node" element.
    virtual void encodeWithCoder(pugi::xml_node node) const;

    // Whether the data type is `type` (false without a data type).
    bool isDataType(const char* type) const;

    // The string object of a data type: one object shared by every entry of the type, for
    // the first kMaxSharedDataTypes types met (a history uses a handful); a new object for
    // any type after those, so that no document can make the table grow.
    static eng::RefPtr<eng::String> sharedDataType(const char* text);
    static constexpr int kMaxSharedDataTypes = 16;

protected:
    // "%s::%s: %s empty" from the source path, "initWithCoder" and the missing item.
    static void setCoderError(eng::RefPtr<eng::String>* error, const char* source,
                              const char* item);

private:
    eng::RefPtr<eng::String> dataType_;
};
