#pragma once
// A small generic board for the model tests, and a recorder of the board's notifications.
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUpdateNotification.h"

namespace model_test {

// A board filled the way a game board fills it after init: solution and initial values per
// cell, then the positions row by row. Values below 0 are given cells (as in the ship game).
class TestBoard : public QVGenModelBoard {
public:
    static eng::RefPtr<TestBoard> make(int rows, int cols, const std::vector<int>& solution,
                                       const std::vector<int>& initial,
                                       QVGenFormatSave* save = nullptr) {
        auto board = eng::makeRef<TestBoard>();
        board->init(nullptr, save);
        for (size_t i = 0; i < solution.size(); ++i) {
            board->solutionValues_->addObject(eng::Integer::create(solution[i]).get());
            auto start = eng::Integer::create(initial[i]);
            board->initialValues_->addObject(start.get());
            board->currentValues_->addObject(start.get());
            if (board->getIsCellFilled(static_cast<int>(i))) ++board->initialFilledCount_;
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) board->setCellIndex(r * cols + c, r, c);
        board->calculateSolvedCellsCount();
        return board;
    }
    // A rows x cols board whose solution is `value` everywhere and whose cells start empty.
    static eng::RefPtr<TestBoard> plain(int rows, int cols, int value = 1, QVGenFormatSave* save = nullptr) {
        return make(rows, cols, std::vector<int>(rows * cols, value), std::vector<int>(rows * cols, -1), save);
    }
    void setInitialFilledCount(int count) { initialFilledCount_ = count; }
};

struct Event {
    std::string name;
    int cellIndex;
    int oldValue;
    int newValue;
    bool inUndo;
    bool inRedo;
    int groupDepth;
};

// Records every model notification posted while it lives, in order.
class Recorder {
public:
    explicit Recorder(QVGenModelBoard* board) : board_(board) {
        for (const char* name : {NOTIFY_SOLVED, NOTIFY_CLEARED, NOTIFY_CELL_CHANGED, NOTIFY_SELECTED_CHANGED,
                                 NOTIFY_GROUP_START, NOTIFY_GROUP_END, NOTIFY_UNDO_START, NOTIFY_UNDO_END,
                                 NOTIFY_REDO_START, NOTIFY_REDO_END}) {
            eng::NotificationCenter::getInstance()->addObserver(this, name, [this](eng::Ref* object) {
                auto* update = dynamic_cast<QVGenModelUpdateNotification*>(object);
                if (!update) return;
                events.push_back({update->getName()->getString(), update->getCellIndex(),
                                  intOf(update->getOldValue()), intOf(update->getNewValue()),
                                  board_->getIsInUndoUpdate(), board_->getIsInRedoUpdate(),
                                  board_->getGroupDepth()});
                senders.push_back(update->getSender());
            });
        }
    }
    ~Recorder() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
    void clear() {
        events.clear();
        senders.clear();
    }
    static int intOf(eng::Ref* value) {
        auto* number = dynamic_cast<eng::Integer*>(value);
        return number ? number->getValue() : -999;
    }

    std::vector<Event> events;
    std::vector<eng::Ref*> senders;

private:
    QVGenModelBoard* board_;
};

}  // namespace model_test
