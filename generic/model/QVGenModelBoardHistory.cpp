#include "generic/model/QVGenModelBoard.h"

#include <string>
#include <unordered_map>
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

// ---- does the stored history belong to this board ---------------------------------------

bool QVGenModelBoard::getRecordedValue(const std::string& /*dataType*/, int index, int* value) const {
    if (index < 0 || index >= getCellsCount()) return false;
    *value = getCellCurrent(index);
    return true;
}

bool QVGenModelBoard::getIsRecordableValue(const std::string& /*dataType*/, int /*index*/, int /*value*/) const {
    return true;
}

namespace {
// The values the walk has already moved past, by data type and cell; what the board holds
// for every other cell.
class WalkedValues {
public:
    explicit WalkedValues(const QVGenModelBoard* board) : board_(board) {}
    bool get(const std::string& dataType, int index, int* value) const {
        auto kind = changed_.find(dataType);
        if (kind != changed_.end()) {
            auto cell = kind->second.find(index);
            if (cell != kind->second.end()) {
                *value = cell->second;
                return true;
            }
        }
        return board_->getRecordedValue(dataType, index, value);
    }
    void set(const std::string& dataType, int index, int value) { changed_[dataType][index] = value; }

private:
    const QVGenModelBoard* board_;
    std::unordered_map<std::string, std::unordered_map<int, int>> changed_;
};

std::string dataTypeOf(const QVGenModelHistoryNode* entry) {
    return entry->getDataType() ? entry->getDataType()->getString() : std::string();
}

std::string misfit(int entry, const std::string& dataType, int cell, int expected, int held, bool known) {
    if (!known)
        return "entry " + std::to_string(entry) + " names cell " + std::to_string(cell) + ", which the board has not";
    return "entry " + std::to_string(entry) + " (" + dataType + ") expects " + std::to_string(expected) +
           " at cell " + std::to_string(cell) + ", the board holds " + std::to_string(held);
}

std::string unrecordable(int entry, const std::string& dataType, int cell, int value) {
    return "entry " + std::to_string(entry) + " (" + dataType + ") would put " + std::to_string(value) + " at cell " +
           std::to_string(cell) + ", a value the board never holds there";
}
}  // namespace

bool QVGenModelBoard::getHistoryFitsBoard(std::string* why) const {
    if (!history_ || !history_->getEntries()) return true;
    const eng::Array* entries = history_->getEntries();
    // One walk from the position, one entry after another (`step` -1 back, +1 forward): each
    // entry must find on the board the value it leaves there (walking back) or starts from
    // (walking forward), with the entries already walked over applied.
    auto walk = [&](int first, int end, int step) {
        WalkedValues values(this);
        for (int i = first; i != end; i += step) {
            auto* cell = dynamic_cast<QVGenModelCellHistoryNode*>(entries->objectAtIndex(static_cast<size_t>(i)));
            if (!cell) continue;
            const bool back = step < 0;
            const std::string type = dataTypeOf(cell);
            const int expected = QVGenModelCellHistoryNode::storedValue(back ? cell->getToValue() : cell->getFromValue());
            int held = 0;
            const bool known = values.get(type, cell->getCellIndex(), &held);
            if (!known || held != expected) {
                if (why) *why = misfit(i, type, cell->getCellIndex(), expected, held, known);
                return false;
            }
            values.set(type, cell->getCellIndex(),
                       QVGenModelCellHistoryNode::storedValue(back ? cell->getFromValue() : cell->getToValue()));
        }
        return true;
    };
    const int position = history_->getPosition();
    return walk(position - 1, -1, -1) && walk(position, history_->getLength(), 1);
}

bool QVGenModelBoard::getHistoryValuesRecordable(std::string* why) const {
    if (!history_ || !history_->getEntries()) return true;
    const eng::Array* entries = history_->getEntries();
    // An undo puts an entry's old value back, a redo its new one: both must be values play
    // gives the cell.
    for (size_t i = 0; i < entries->count(); ++i) {
        auto* cell = dynamic_cast<QVGenModelCellHistoryNode*>(entries->objectAtIndex(i));
        if (!cell) continue;
        const std::string type = dataTypeOf(cell);
        for (const eng::Ref* object : {cell->getFromValue(), cell->getToValue()}) {
            const int value = QVGenModelCellHistoryNode::storedValue(object);
            if (getIsRecordableValue(type, cell->getCellIndex(), value)) continue;
            if (why) *why = unrecordable(static_cast<int>(i), type, cell->getCellIndex(), value);
            return false;
        }
    }
    return true;
}

int QVGenModelBoard::getHistoryPointShownByBoard() const {
    if (!history_ || !history_->getEntries()) return -1;
    const eng::Array* entries = history_->getEntries();
    const int position = history_->getPosition();
    // What the history says each cell it names holds at the position: the new value of the
    // latest done entry for it. A cell the board has not never matches.
    struct Implied {
        int value;
        int held;
        bool known;
        bool differs() const { return !known || value != held; }
    };
    std::unordered_map<std::string, std::unordered_map<int, Implied>> implied;
    for (int i = 0; i < position; ++i) {
        auto* cell = dynamic_cast<QVGenModelCellHistoryNode*>(entries->objectAtIndex(static_cast<size_t>(i)));
        if (!cell) continue;
        Implied& at = implied[dataTypeOf(cell)][cell->getCellIndex()];
        at.value = QVGenModelCellHistoryNode::storedValue(cell->getToValue());
    }
    int differing = 0;
    for (auto& kind : implied) {
        for (auto& cell : kind.second) {
            cell.second.known = getRecordedValue(kind.first, cell.first, &cell.second.held);
            if (cell.second.differs()) ++differing;
        }
    }
    if (differing == 0) return position;
    // Walking back, entry by entry: the first point between whole groups where no cell
    // differs from the board is the state it was saved in.
    int depth = 0;
    for (int i = position - 1; i >= 0; --i) {
        auto* entry = static_cast<QVGenModelHistoryNode*>(entries->objectAtIndex(static_cast<size_t>(i)));
        if (entry->isDataType(HISTORY_GROUP_END)) ++depth;
        else if (entry->isDataType(HISTORY_GROUP_START)) --depth;
        if (auto* cell = dynamic_cast<QVGenModelCellHistoryNode*>(entry)) {
            Implied& at = implied[dataTypeOf(cell)][cell->getCellIndex()];
            const bool before = at.differs();
            at.value = QVGenModelCellHistoryNode::storedValue(cell->getFromValue());
            differing += (at.differs() ? 1 : 0) - (before ? 1 : 0);
        }
        if (differing == 0 && depth == 0) return i;
    }
    return -1;
}

void QVGenModelBoard::checkHistoryFitsBoard() {
    std::string why;
    if (!history_) return;
    // A history that would show what no play can is no older or newer state of this board.
    if (!getHistoryValuesRecordable(&why)) {
        history_->setAside(why);
        return;
    }
    if (getHistoryFitsBoard(&why)) return;
    // A history ahead of its save keeps what the board shows: undo goes on working, and the
    // moves the board never saw are not offered for redo.
    const int shown = getHistoryPointShownByBoard();
    if (shown >= 0) {
        history_->dropFrom(shown, why);
        if (getHistoryFitsBoard(nullptr)) return;
    }
    history_->setAside(why);
}
