#pragma once
// The ship game's save document: the generic header, then "data" with the current value of
// every cell ("source") and the pencil marks ("pencilMarks").
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "generic/format/QVGenFormatSave.h"

class QVNavFormatSave : public QVGenFormatSave {
public:
    QVNavFormatSave();
    ~QVNavFormatSave() override;

    static eng::RefPtr<QVNavFormatSave> create() { return eng::makeRef<QVNavFormatSave>(); }

    // A document without a root element (an empty handle) reads as a save never made.
    bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) override;
    // The header, then "source"; "pencilMarks" only for an unsolved board with marks.
    bool toXML(pugi::xml_node node) override;
    // String objects after reading, integer objects when filled by the board.
    virtual eng::Array* getSource() const { return source_.get(); }
    virtual void setSource(eng::Array* source) { source_ = source; }
    virtual eng::Array* getMarks() const { return marks_.get(); }
    virtual void setMarks(eng::Array* marks) { marks_ = marks; }

private:
    eng::RefPtr<eng::Array> source_;
    eng::RefPtr<eng::Array> marks_;
};
