#pragma once
// The document's format version, "formatVersion" with the attributes "major" and "minor".
// Only its presence is checked; nothing reads the numbers.
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatVersion : public eng::Ref {
public:
    QVGenFormatVersion() = default;
    ~QVGenFormatVersion() override;

    // Both attributes must exist; they are stored only then.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);

    int getMajor() const { return major_; }
    int getMinor() const { return minor_; }

private:
    int major_ = 0;
    int minor_ = 0;
};
