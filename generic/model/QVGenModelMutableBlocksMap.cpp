#include "generic/model/QVGenModelMutableBlocksMap.h"

#include "engine/base/Value.h"
#include "generic/format/QVGenFormatBlock.h"

eng::RefPtr<QVGenModelMutableBlocksMap> QVGenModelMutableBlocksMap::create() {
    return eng::makeRef<QVGenModelMutableBlocksMap>();
}

int QVGenModelMutableBlocksMap::addBlock(QVGenFormatBlock* block) {
    if (!block) return -1;
    // The block's index is its place in the list; its key is "x,y,type".
    const int index = static_cast<int>(blocks_->count());
    const char* type = block->getType() ? block->getType()->getCString() : "";
    auto key = eng::String::createWithFormat("%d,%d,%s", block->getX(), block->getY(), type);
    blocks_->addObject(block);
    // The index is listed under the block's type.
    auto* indexes = eng::refCast<eng::Array>(blocksByType_->objectForKey(type));
    if (!indexes) {
        auto created = eng::Array::create();
        blocksByType_->setObject(created.get(), type);
        indexes = created.get();
    }
    indexes->addObject(eng::Integer::create(index).get());
    keysByIndex_->setObject(key.get(), index);
    // The longest block so far.
    const int length = block->getCells() ? static_cast<int>(block->getCells()->count()) : 0;
    if (length > longestBlock_) longestBlock_ = length;
    return index;
}
