#pragma once
// Keeps a board's ship lists in step with its cells while it lives: after every cell change
// it does what the board view does, QVNavModelBoard::updateShipListsAfterChange. For the
// hosts and programs that play a board without the view (the command-line host, the fuzz
// targets, the benchmarks).
#include "engine/base/Ref.h"
#include "navora/model/QVNavModelBoard.h"

class QVNavShipListFollower {
public:
    // `board` is borrowed and must outlive the follower.
    explicit QVNavShipListFollower(QVNavModelBoard* board);
    ~QVNavShipListFollower();
    QVNavShipListFollower(const QVNavShipListFollower&) = delete;
    QVNavShipListFollower& operator=(const QVNavShipListFollower&) = delete;

    // Observer of the cell-changed notification.
    void onCellChanged(eng::Ref* notification);

private:
    QVNavModelBoard* board_;
};
