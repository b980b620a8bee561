/*
 * Subscribes to the cell-changed notification on construction and drops all its observers on
 * destruction; each notification in between makes the board update its ship lists, unless the
 * board pointer is null.
 */
#include "navora/model/QVNavShipListFollower.h"

#include "engine/event/NotificationCenter.h"
#include "generic/model/QVGenModelNotifications.h"

QVNavShipListFollower::QVNavShipListFollower(QVNavModelBoard* board) : board_(board) {
    eng::NotificationCenter::getInstance()->addObserver(
        this, &QVNavShipListFollower::onCellChanged, NOTIFY_CELL_CHANGED);
}

QVNavShipListFollower::~QVNavShipListFollower() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

void QVNavShipListFollower::onCellChanged(eng::Ref* /*notification*/) {
    if (board_) board_->updateShipListsAfterChange();
}
