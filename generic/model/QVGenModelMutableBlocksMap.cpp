#include "generic/model/QVGenModelMutableBlocksMap.h"

#include "engine/base/Value.h"
#include "generic/format/QVGenFormatBlock.h"

eng::RefPtr<QVGenModelMutableBlocksMap> QVGenModelMutableBlocksMap::create() {
    return eng::makeRef<QVGenModelMutableBlocksMap>();
}

int QVGenModelMutableBlocksMap::addBlock(QVGenFormatBlock* block) {
    if (!block) return -1;
    // 1.
    const int index = static_cast<int>(blocks_->count());
    // 2.
    const char* type = block->getType() ? block->getType()->getCString() : "";
    auto key = eng::String::createWithFormat("%d,%d,%s", block->getX(), block->getY(), type);
    // 3.
    blocks_->addObject(block);
    // 4.
    auto* indexes = eng::refCast<eng::Array>(blocksByType_->objectForKey(type));
    if (!indexes) {
        auto created = eng::Array::create();
        blocksByType_->setObject(created.get(), type);
        indexes = created.get();
    }
    indexes->addObject(eng::Integer::create(index).get());
    // 5.
    keysByIndex_->setObject(key.get(), index);
    // 6.
    const int length = block->getCells() ? static_cast<int>(block->getCells()->count()) : 0;
    if (length > longestBlock_) longestBlock_ = length;
    // 7.
    return index;
}
