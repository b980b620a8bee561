/*
 * Answers lookups over numbered blocks from three containers that the constructor creates empty,
 * so the methods read them without null checks. blockByIndex does the range check for the cell,
 * length and sum lookups, which turn its null into null or 0. Filling the containers is left to
 * derived classes, through the protected fields.
 */
#include "generic/model/QVGenModelBlocksMap.h"

#include "engine/base/Value.h"
#include "generic/format/QVGenFormatBlock.h"

QVGenModelBlocksMap::QVGenModelBlocksMap()
    : blocksByType_(eng::Dictionary::create()),
      keysByIndex_(eng::IntDictionary::create()),
      blocks_(eng::Array::create()) {}

QVGenModelBlocksMap::~QVGenModelBlocksMap() = default;

eng::RefPtr<QVGenModelBlocksMap> QVGenModelBlocksMap::create() {
    return eng::makeRef<QVGenModelBlocksMap>();
}

QVGenFormatBlock* QVGenModelBlocksMap::blockByIndex(int index) const {
    // The negative test comes first because -1 cast to size_t would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= blocks_->count()) return nullptr;
    return eng::refCast<QVGenFormatBlock>(blocks_->objectAtIndex(static_cast<size_t>(index)));
}

eng::Array* QVGenModelBlocksMap::blockCellsByIndex(int index) const {
    QVGenFormatBlock* block = blockByIndex(index);
    return block ? block->getCells() : nullptr;
}

int QVGenModelBlocksMap::blockLenghtByIndex(int index) const {
    eng::Array* cells = blockCellsByIndex(index);
    return cells ? static_cast<int>(cells->count()) : 0;
}

int QVGenModelBlocksMap::blockSumByIndex(int index) const {
    QVGenFormatBlock* block = blockByIndex(index);
    return block ? block->getSum() : 0;
}

// An unknown type gives an empty set, not null, and entries that are not integers are skipped.
eng::RefPtr<QVGenModelIntSet> QVGenModelBlocksMap::blocksByType(const std::string& type) const {
    auto set = QVGenModelIntSet::create();
    if (auto* indexes = eng::refCast<eng::Array>(blocksByType_->objectForKey(type)))
        for (const auto& index : *indexes)
            if (auto* number = eng::refCast<eng::Integer>(index)) set->addValue(number->getValue());
    return set;
}

eng::String* QVGenModelBlocksMap::keyByIndex(int index) const {
    return eng::refCast<eng::String>(keysByIndex_->objectForKey(index));
}
