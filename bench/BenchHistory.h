#pragma once
// A long undo history as play leaves it, for the benchmarks.
#include "engine/base/Value.h"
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

}  // namespace bench_history
