#pragma once
// The ship game's "data": the solution as tokens ("source"), the cell numbering of the grid
// ("placement"), and the generic dimensions.
#include <pugixml.hpp>

#include <vector>

#include "engine/base/Array.h"
#include "generic/base/QVAppTokenList.h"
#include "generic/format/QVGenFormatData.h"
#include "generic/format/QVGenFormatGrid.h"

class QVNavFormatData : public QVGenFormatData {
public:
    QVNavFormatData();
    ~QVNavFormatData() override;

    // Reads "source", then "placement", then the generic part; each is required.
    bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) override;
    // String tokens of "source", in cell order (made on first call).
    virtual eng::Array* getSource() const { return source_.getArray(); }
    // The same tokens as integers, what the board reads.
    const std::vector<int>& getSourceValues() const { return source_.getValues(); }
    virtual QVGenFormatGrid* getPlacement() const { return placement_.get(); }

private:
    QVAppTokenList source_;
    eng::RefPtr<QVGenFormatGrid> placement_;
};
