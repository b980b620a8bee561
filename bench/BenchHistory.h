#pragma once
// A long undo history as play leaves it, for the benchmarks.
#include <vector>

#include "engine/base/Value.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelNotifications.h"

namespace bench_history {

// `entries` entries: groups of one to four cell changes on cells below `cells`.
inline void fillPlayHistory(QVGenModelHistory* history, int entries, int cells) {
    int added = 0;
    for (int group = 0; added < entries; ++group) {
        history->add(QVGenModelHistoryNode::create(HISTORY_GROUP_START).get());
        ++added;
        for (int k = 0; k <= group % 4 && added < entries - 1; ++k, ++added)
            history->add(QVGenModelCellHistoryNode::create((group * 7 + k) % cells, eng::Integer::create(0).get(),
                                                           eng::Integer::create(1 + k % 2).get(), nullptr)
                             .get());
        if (added < entries) {
            history->add(QVGenModelHistoryNode::create(HISTORY_GROUP_END).get());
            ++added;
        }
    }
}

// Plays groups of one to four changes on `board` until its history holds at least `entries`
// entries: every change is one play makes (an open cell's next value), so the history fits the
// board, and its save, as the player's would.
inline void playHistory(QVGenModelBoard* board, int entries) {
    std::vector<int> open;
    for (int cell = 0; cell < board->getCellsCount(); ++cell)
        if (board->getCellCurrent(cell) >= 0) open.push_back(cell);
    if (open.empty()) return;
    size_t next = 0;
    for (int group = 0; board->getHistory()->getLength() < entries; ++group) {
        board->startHistoryGroup();
        for (int k = 0; k <= group % 4; ++k) {
            const int cell = open[next++ % open.size()];
            board->setCellCurrent(cell, (board->getCellCurrent(cell) + 1) % 3, true, nullptr);
        }
        board->endHistoryGroup();
    }
}

}  // namespace bench_history
