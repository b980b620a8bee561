#pragma once
// The ship game's save document: the generic header, then "data" with the current value of
// every cell ("source") and the pencil marks ("pencilMarks").
#include <pugixml.hpp>

#include <vector>

#include "engine/base/Array.h"
#include "generic/base/QVAppTokenList.h"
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
    // A save without "pencilMarks" beside its "source" (no marks, or solved), and a cleared
    // board's "data" holding only "empty", are what the writer makes: their reads fail with
    // the item missing, and took all there is.
    bool isCompleteDespite(pugi::xml_node node, const eng::String* error) const override;
    // String objects after reading (made on first call), integer objects when filled by the
    // board.
    virtual eng::Array* getSource() const { return source_.getArray(); }
    virtual void setSource(eng::Array* source) { source_.setArray(source); }
    virtual eng::Array* getMarks() const { return marks_.getArray(); }
    virtual void setMarks(eng::Array* marks) { marks_.setArray(marks); }
    // The same lists as integers, what the board reads.
    const std::vector<int>& getSourceValues() const { return source_.getValues(); }
    const std::vector<int>& getMarksValues() const { return marks_.getValues(); }

private:
    QVAppTokenList source_;
    QVAppTokenList marks_;
};
