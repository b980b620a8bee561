#pragma once
// The puzzle document's header: identity texts, format version, code, difficulty and the
// free-form properties ("properties"/"numeric" and "properties"/"text").
#include <pugixml.hpp>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/format/QVGenFormatCode.h"
#include "generic/format/QVGenFormatVersion.h"

class QVGenFormatHeader : public eng::Ref {
public:
    QVGenFormatHeader() = default;
    ~QVGenFormatHeader() override;

    virtual eng::String* getGuid() const { return guid_.get(); }
    virtual eng::String* getSerialNumber() const { return serialNumber_.get(); }
    virtual eng::String* getName() const { return name_.get(); }
    virtual eng::String* getBuilderVersion() const { return builderVersion_.get(); }
    virtual eng::String* getCreationDate() const { return creationDate_.get(); }
    virtual QVGenFormatVersion* getFormatVersion() const { return formatVersion_.get(); }
    virtual QVGenFormatCode* getCode() const { return code_.get(); }
    virtual int getDifficulty() const { return difficulty_; }
    // Text keys to integer objects (numeric properties) or string objects (text properties).
    virtual eng::Dictionary* getProperties() const { return properties_.get(); }
    // The level's name for a difficulty of 1..7, otherwise a new empty string.
    virtual eng::RefPtr<eng::String> getDifficultyName() const;
    // `node` is the "header" element. Fails only for a missing or incomplete "formatVersion"
    // or "code"; every other item is optional.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

private:
    eng::RefPtr<eng::String> guid_;
    eng::RefPtr<eng::String> serialNumber_;
    eng::RefPtr<eng::String> name_;
    eng::RefPtr<eng::String> builderVersion_;
    eng::RefPtr<eng::String> creationDate_;
    eng::RefPtr<QVGenFormatVersion> formatVersion_;
    eng::RefPtr<QVGenFormatCode> code_;
    int difficulty_ = 0;
    eng::RefPtr<eng::Dictionary> properties_;
};
