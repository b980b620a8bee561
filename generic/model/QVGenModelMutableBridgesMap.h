#pragma once
// A bridges map with the operations that fill it.
#include "generic/model/QVGenModelBridgesMap.h"

class QVGenModelBoard;

class QVGenModelMutableBridgesMap : public QVGenModelBridgesMap {
public:
    static eng::RefPtr<QVGenModelMutableBridgesMap> create();

    // Adds the bridge between two island cells of `board` and returns its index; -1 when an
    // island is not a cell of the board.
    int addBridge(int islandA, int islandB, const QVGenModelBoard* board);
    // Records that the two bridges cross, both ways.
    void addCrossingBridge(int bridgeA, int bridgeB);

private:
    void coverPosition(int bridge, int row, int col, bool betweenEnds);
};
