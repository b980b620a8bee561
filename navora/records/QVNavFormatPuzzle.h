#pragma once
// The ship game's puzzle document: the generic header and the ship game's data.
#include <pugixml.hpp>

#include "generic/format/QVGenFormatPuzzle.h"
#include "navora/records/QVNavFormatData.h"

class QVNavFormatPuzzle : public QVGenFormatPuzzle {
public:
    QVNavFormatPuzzle();
    ~QVNavFormatPuzzle() override;

    static eng::RefPtr<QVNavFormatPuzzle> create() { return eng::makeRef<QVNavFormatPuzzle>(); }

    // The header first; "data" only when the header was read.
    bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) override;
};
