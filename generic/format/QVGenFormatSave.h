#pragma once
// The generic part of the save document ("save.xml"): the "header" with its times, flags and
// the code of the puzzle it belongs to. Games derive their own save record for "data".
#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/format/QVGenFormatDimensions.h"

class QVGenFormatSave : public eng::Ref {
public:
    QVGenFormatSave() = default;
    ~QVGenFormatSave() override;

    // Each string setter keeps the new object (null allowed) and lets go of the old one.
    virtual eng::String* getFirstSave() const { return firstSave_.get(); }
    virtual void setFirstSave(eng::String* value) { firstSave_ = value; }
    virtual eng::String* getLastSave() const { return lastSave_.get(); }
    virtual void setLastSave(eng::String* value) { lastSave_ = value; }
    virtual eng::String* getFamilyRef() const { return familyRef_.get(); }
    virtual void setFamilyRef(eng::String* value) { familyRef_ = value; }
    virtual eng::String* getVariantRef() const { return variantRef_.get(); }
    virtual void setVariantRef(eng::String* value) { variantRef_ = value; }
    virtual eng::String* getMemberRef() const { return memberRef_.get(); }
    virtual void setMemberRef(eng::String* value) { memberRef_ = value; }
    virtual eng::String* getSerial() const { return serial_.get(); }
    virtual void setSerial(eng::String* value) { serial_ = value; }
    // Play time in whole seconds.
    virtual int getTotal() const { return total_; }
    virtual void setTotal(int total) { total_ = total; }
    virtual bool getSolved() const { return solved_; }
    virtual void setSolved(bool solved) { solved_ = solved; }
    // `node` is the root element. "header" and its "time", "flags" and "code" are required;
    // their attributes are not.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);
    // Appends "header" (time, flags, code) and an empty "data" to `node`.
    virtual bool toXML(pugi::xml_node node);
    // Whether a read of `node` that failed with `error` met only the form the writer gives a
    // save with nothing more to store (a game's "no marks", a cleared board): everything the
    // document holds was read, and nothing is damaged. The generic save has no such form.
    virtual bool isCompleteDespite(pugi::xml_node node, const eng::String* error) const;

    // The most cells the board the save belongs to can have: a game's lists of values per
    // cell are read no further than one value past it (so that a list of another board is
    // still seen to be longer than this one). The board limit until the opening sets it.
    void setCellLimit(int cells) { cellLimit_ = cells < 0 ? 0 : cells; }
    int getCellLimit() const { return cellLimit_; }

private:
    eng::RefPtr<eng::String> firstSave_;
    eng::RefPtr<eng::String> lastSave_;
    eng::RefPtr<eng::String> familyRef_;
    eng::RefPtr<eng::String> variantRef_;
    eng::RefPtr<eng::String> memberRef_;
    eng::RefPtr<eng::String> serial_;
    int total_ = 0;
    int cellLimit_ = QVGenFormatDimensions::kMaxCells;
    bool solved_ = false;
};
