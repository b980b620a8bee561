#pragma once
// The numbered cell blocks of a sum puzzle, by index and by type.
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "generic/model/QVGenModelIntSet.h"

class QVGenFormatBlock;

class QVGenModelBlocksMap : public eng::Ref {
public:
    QVGenModelBlocksMap();
    ~QVGenModelBlocksMap() override;

    static eng::RefPtr<QVGenModelBlocksMap> create();

    virtual int getLongestBlock() const { return longestBlock_; }

    // The block record, or null outside 0..count-1.
    QVGenFormatBlock* blockByIndex(int index) const;
    // Its cell tokens, or null.
    eng::Array* blockCellsByIndex(int index) const;
    // The number of its cells, or 0.
    int blockLenghtByIndex(int index) const;
    // Its sum, or 0.
    int blockSumByIndex(int index) const;
    // A new set of the indexes of every block of that type.
    eng::RefPtr<QVGenModelIntSet> blocksByType(const std::string& type) const;
    int getBlocksCount() const { return static_cast<int>(blocks_->count()); }
    // "x,y,type" of the block, or null.
    eng::String* keyByIndex(int index) const;

protected:
    // Fields, in order.
    int longestBlock_ = 0;
    eng::RefPtr<eng::Dictionary> blocksByType_;
    eng::RefPtr<eng::IntDictionary> keysByIndex_;
    eng::RefPtr<eng::Array> blocks_;
};
