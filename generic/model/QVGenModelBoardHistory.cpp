#include "generic/model/QVGenModelBoard.h"

#include <vector>

#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelHistoryNode.h"

// The history of QVGenModelBoard: groups, undo and redo (the rest of the board is in
// QVGenModelBoard.cpp).

// ---- history ----------------------------------------------------------------------------

void QVGenModelBoard::startHistoryGroup() {
    if (history_) history_->add(QVGenModelHistoryNode::create(HISTORY_GROUP_START).get());
    const bool outermost = groupDepth_ == 0;
    ++groupDepth_;
    if (outermost) dispatchEvent(NOTIFY_GROUP_START);
}

void QVGenModelBoard::openHistoryGroup() {
    if (history_ && history_->hasUndo() && history_->peek() &&
        history_->peek()->isDataType(HISTORY_GROUP_END)) {
        // Reopen the last closed group: the coming changes join it.
        history_->undo();
        history_->trim();
        ++groupDepth_;
        return;
    }
    startHistoryGroup();
}

void QVGenModelBoard::endHistoryGroup() {
    if (groupDepth_ == 0) {
        // No group is open. An end marker here would have no start: the next undo would walk
        // back over every earlier entry at once.
        updatePuzzleSolved();
        return;
    }
    if (history_ && history_->hasUndo()) {
        // An empty group leaves nothing behind; any other gets its end marker.
        QVGenModelHistoryNode* last = history_->peek();
        if (last && last->isDataType(HISTORY_GROUP_START)) {
            history_->undo();
            history_->trim();
        } else {
            history_->add(QVGenModelHistoryNode::create(HISTORY_GROUP_END).get());
        }
        --groupDepth_;
        if (groupDepth_ == 0) dispatchEvent(NOTIFY_GROUP_END);
    } else {
        // Nothing to close in the history (it was reset meanwhile).
        groupDepth_ = 0;
    }
    updatePuzzleSolved();
}

void QVGenModelBoard::undo(bool trimAfter) {
    // Step back over one plain entry or one whole outermost group.
    std::vector<eng::RefPtr<QVGenModelHistoryNode>> entries;
    int depth = 0;
    bool groupMet = false;
    while (history_ && history_->hasUndo()) {
        QVGenModelHistoryNode* entry = history_->undo();
        if (!entry) break;
        if (entry->isDataType(HISTORY_GROUP_END)) {
            ++depth;
            groupMet = true;
        } else if (entry->isDataType(HISTORY_GROUP_START)) {
            --depth;
        } else {
            entries.emplace_back(entry);
        }
        if (depth == 0) break;
    }
    // Undone entries that must not come back.
    if (trimAfter && history_) history_->trim();
    // Nothing was undone.
    if (entries.empty()) return;
    // The undo is announced, as a group when it undoes one.
    inUndoUpdate_ = true;
    dispatchEvent(NOTIFY_UNDO_START);
    if (groupMet) {
        ++groupDepth_;
        dispatchEvent(NOTIFY_GROUP_START);
    }
    // Newest first.
    for (const auto& entry : entries) actualUndo(entry.get());
    if (groupMet) {
        --groupDepth_;
        dispatchEvent(NOTIFY_GROUP_END);
    }
    inUndoUpdate_ = false;
    dispatchEvent(NOTIFY_UNDO_END);
    updatePuzzleSolved();
}

void QVGenModelBoard::redo() {
    // Step forward over one plain entry or one whole outermost group.
    std::vector<eng::RefPtr<QVGenModelHistoryNode>> entries;
    int depth = 0;
    bool groupMet = false;
    while (history_ && history_->hasRedo()) {
        QVGenModelHistoryNode* entry = history_->redo();
        if (!entry) break;
        if (entry->isDataType(HISTORY_GROUP_START)) {
            ++depth;
            groupMet = true;
        } else if (entry->isDataType(HISTORY_GROUP_END)) {
            --depth;
        } else {
            entries.emplace_back(entry);
        }
        if (depth == 0) break;
    }
    // Redoing trims nothing. Nothing was redone: no notification.
    if (entries.empty()) return;
    // The redo is announced, as a group when it redoes one.
    inRedoUpdate_ = true;
    dispatchEvent(NOTIFY_REDO_START);
    if (groupMet) {
        ++groupDepth_;
        dispatchEvent(NOTIFY_GROUP_START);
    }
    // Oldest first.
    for (const auto& entry : entries) actualRedo(entry.get());
    if (groupMet) {
        --groupDepth_;
        dispatchEvent(NOTIFY_GROUP_END);
    }
    inRedoUpdate_ = false;
    dispatchEvent(NOTIFY_REDO_END);
    updatePuzzleSolved();
}

bool QVGenModelBoard::hasUndo() const { return history_ && history_->hasUndo(); }

bool QVGenModelBoard::hasRedo() const { return history_ && history_->hasRedo(); }

void QVGenModelBoard::actualUndo(QVGenModelHistoryNode* node) {
    auto* change = dynamic_cast<QVGenModelCellHistoryNode*>(node);
    if (!change) return;
    setCellCurrentObject(change->getCellIndex(), change->getFromValue(), false, change->getData());
}

void QVGenModelBoard::actualRedo(QVGenModelHistoryNode* node) {
    auto* change = dynamic_cast<QVGenModelCellHistoryNode*>(node);
    if (!change) return;
    setCellCurrentObject(change->getCellIndex(), change->getToValue(), false, change->getData());
}

void QVGenModelBoard::resetHistory() {
    if (history_) history_->reset();
}
