#pragma once
// A blocks map with the operation that fills it.
#include "generic/model/QVGenModelBlocksMap.h"

class QVGenModelMutableBlocksMap : public QVGenModelBlocksMap {
public:
    static eng::RefPtr<QVGenModelMutableBlocksMap> create();

    // Appends the block and returns its index; -1 for a null block.
    int addBlock(QVGenFormatBlock* block);
};
