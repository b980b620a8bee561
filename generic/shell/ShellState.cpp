/*
 * Holds the shell's process-wide state in slots that only the accessors here reach. The identifier
 * and the notifier sit in function-local statics, made on first use, so even a very early caller
 * finds them constructed. The puzzle and board view questions keep no answer: they ask the current
 * main puzzle and running scene anew each time.
 */
#include "generic/shell/ShellState.h"

#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiBoard.h"

namespace {

std::string& hostPuzzleIdSlot() {
    static std::string id;
    return id;
}

int maxBottomInsetSlot = 0;

eng::RefPtr<QVChangeNotifier>& changeNotifierSlot() {
    static eng::RefPtr<QVChangeNotifier> notifier;
    return notifier;
}

}  // namespace

// A reference to the slot itself, so it shows later changes; getPuzzleId gives a copy that does
// not.
const std::string& hostPuzzleId() { return hostPuzzleIdSlot(); }
void setHostPuzzleId(const std::string& id) { hostPuzzleIdSlot() = id; }
std::string getPuzzleId() { return hostPuzzleIdSlot(); }

int getMaxBottomInset() { return maxBottomInsetSlot; }
void setMaxBottomInset(int inset) { maxBottomInsetSlot = inset; }

QVChangeNotifier* changeNotifier() { return changeNotifierSlot().get(); }
void setChangeNotifier(QVChangeNotifier* notifier) { changeNotifierSlot() = notifier; }

void registerOnUserPuzzleChange(const std::string& name) {
    // Without a notifier the name is dropped, not kept for later, so registering has to follow the
    // first renderer initialisation.
    if (QVChangeNotifier* notifier = changeNotifier()) notifier->registerOnUserPuzzleChange(name);
}

void notifyUserPuzzleChange() {
    if (QVChangeNotifier* notifier = changeNotifier()) notifier->onUserPuzzleChanged(nullptr);
}

bool isHostPuzzleOpen() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    return puzzle && puzzle->getPuzzleId()->getString() == hostPuzzleId();
}

QVGenGuiBoard* findGuiBoard(eng::Node* parent) {
    if (!parent) return nullptr;
    // Looks at direct children only; a board view nested deeper is not found.
    for (const eng::RefPtr<eng::Node>& child : parent->getChildren()) {
        if (auto* view = dynamic_cast<QVGenGuiBoard*>(child.get())) return view;
    }
    return nullptr;
}

QVGenGuiBoard* runningGuiBoard() {
    return findGuiBoard(eng::Director::getInstance()->getRunningScene());
}
