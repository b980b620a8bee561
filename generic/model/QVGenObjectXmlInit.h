#pragma once
// What an object needs to travel as the XML payload of a history entry (QVGenObjectXml).
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenObjectXmlInit {
public:
    virtual ~QVGenObjectXmlInit() = default;
    // Reads the object back from `element`; sets `error` (when given) to say what was wrong.
    virtual void readFromXml(pugi::xml_node element, eng::RefPtr<eng::String>* error) = 0;
    // Writes the object's attributes and children into `element`.
    virtual void writeToXml(pugi::xml_node element) = 0;
};
