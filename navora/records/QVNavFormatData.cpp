/*
 * Reads a puzzle's data element under bounds taken from its own dimensions: those are checked
 * first, then the source tokens and the placement grid are loaded within them, and the inherited
 * read comes last. Surplus entries are logged as ignored and do not by themselves end the read,
 * while a missing source or placement does. A false result can leave the object partly filled,
 * since nothing already read is undone.
 */
#include "navora/records/QVNavFormatData.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatDimensions.h"
#include "generic/format/QVGenFormatErrorText.h"
#include "generic/format/QVGenFormatTokenText.h"

namespace {
const char* const kSource = "navora/QVNavFormatData";
}

QVNavFormatData::QVNavFormatData()
    : placement_(eng::makeRef<QVGenFormatGrid>()) {}

QVNavFormatData::~QVNavFormatData() = default;

bool QVNavFormatData::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // The dimensions bound what the lists may size, so they are looked at first (and read in
    // their turn at the end). A board beyond the limits is refused before anything is split.
    pugi::xml_node dimensions = node.child("dimensions");
    // A missing attribute reads as 0 here, so the test of the attributes themselves below is what
    // tells an absent dimension from a written 0.
    const int width = dimensions.attribute("width").as_int(0);
    const int height = dimensions.attribute("height").as_int(0);
    if (!QVGenFormatDimensions::withinLimits(width, height)) {
        if (error)
            *error = eng::String::createWithFormat(
                "%s::fromXML: board of %dx%d is larger than the limit of %d per side and %d cells", kSource,
                width, height, QVGenFormatDimensions::kMaxSide, QVGenFormatDimensions::kMaxCells);
        return false;
    }
    // Without usable dimensions (the read fails at the end) the limit itself bounds the lists.
    const bool sized = dimensions.attribute("width") && dimensions.attribute("height");
    const int cells = sized ? QVGenFormatDimensions::cellsOf(width, height) : QVGenFormatDimensions::kMaxCells;
    pugi::xml_node source = node.child("source");
    if (!source) {
        QVGenFormatSetError(error, kSource, "source");
        return false;
    }
    size_t sourceLeftOut = 0;
    const QVGenFormatTokenText sourceTokens(source.text().get());
    const char* sourceText = sourceTokens.get();
    // Finds how much of the text holds the first `cells` tokens, and counts the rest. On a 10x10
    // board with 103 tokens, 100 are read and sourceLeftOut is 3.
    const size_t sourceLength =
        QVAppBaseUtils::leadingTokensLength(sourceText, static_cast<size_t>(cells), &sourceLeftOut);
    source_.readText(sourceText, sourceLength);
    if (sourceLeftOut > 0) {
        eng::log(eng::LOG_WARN, QVAppBaseUtils::getLogTag().c_str(),
                 "QVNavFormatData::fromXML: source lists %zu values beyond the %d cells of %dx%d, ignored",
                 sourceLeftOut, cells, width, height);
    }
    pugi::xml_node placement = node.child("placement");
    if (!placement) {
        QVGenFormatSetError(error, kSource, "placement");
        return false;
    }
    // Height goes first here, the reverse of the calls above: 8 wide and 10 high gives
    // setBounds(10, 8). A negative dimension becomes a bound of 0.
    if (sized) placement_->setBounds(std::max(0, height), std::max(0, width));
    else placement_->setBounds(QVGenFormatDimensions::kMaxSide, QVGenFormatDimensions::kMaxSide);
    // The result is held back until the counts are looked at, so entries left out are logged even
    // when the placement fails to read.
    const bool placed = placement_->fromXML(placement, error);
    if (placement_->getRowsLeftOut() > 0 || placement_->getCellsLeftOut() > 0) {
        eng::log(eng::LOG_WARN, QVAppBaseUtils::getLogTag().c_str(),
                 "QVNavFormatData::fromXML: placement lists %zu rows and %zu entries beyond %dx%d, ignored",
                 placement_->getRowsLeftOut(), placement_->getCellsLeftOut(), width, height);
    }
    if (!placed) return false;
    // The generic data last.
    return QVGenFormatData::fromXML(node, error);
}
