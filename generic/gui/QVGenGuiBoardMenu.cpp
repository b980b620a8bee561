/*
 * Adds a timed long press to the engine menu's touch handling. When touchBegan claims a touch and
 * a callback is set, it starts a scheduler timer and raises isMenuLongPressPending. Either
 * longPressEnded runs first and lowers the flag, or the touch ends or is cancelled and the timer
 * is stopped. touchEnded reads that flag to choose between activating the item and cancelling the
 * touch.
 */
#include "generic/gui/QVGenGuiBoardMenu.h"

#include "engine/Director.h"
#include "engine/sched/Scheduler.h"

eng::RefPtr<QVGenGuiBoardMenu> QVGenGuiBoardMenu::create() {
    eng::RefPtr<QVGenGuiBoardMenu> menu = eng::makeRef<QVGenGuiBoardMenu>();
    if (!menu->init()) return nullptr;
    return menu;
}

eng::RefPtr<QVGenGuiBoardMenu> QVGenGuiBoardMenu::createWithItems(
    const std::vector<eng::MenuItem*>& items) {
    eng::RefPtr<QVGenGuiBoardMenu> menu = eng::makeRef<QVGenGuiBoardMenu>();
    if (!menu->initWithItems(items)) return nullptr;
    return menu;
}

QVGenGuiBoardMenu::~QVGenGuiBoardMenu() = default;

bool QVGenGuiBoardMenu::init() { return initWithItems({}); }

bool QVGenGuiBoardMenu::initWithItems(const std::vector<eng::MenuItem*>& items) {
    if (!eng::Menu::initWithItems(items)) return false;
    setMenuDefaults();
    return true;
}

// Runs inside initWithItems, so a callback set before initialisation is lost; call
// setLongPressTimeout afterwards.
void QVGenGuiBoardMenu::setMenuDefaults() {
    activateAfterLongPress = false;
    isMenuLongPressPending = false;
    longPressTimeout = 0.35f;
    longPressTarget = nullptr;
    longPressSelector = nullptr;
}

// A null target or selector switches the long press off: touchBegan starts no timer and touchEnded
// goes straight to the base menu.
void QVGenGuiBoardMenu::setLongPressTimeout(float timeout, eng::Ref* target,
                                            LongPressSelector selector) {
    longPressTimeout = timeout;
    longPressTarget = target;
    longPressSelector = selector;
}

void QVGenGuiBoardMenu::stopLongPressTimer() {
    eng::Director::getInstance()->getScheduler()->unschedule(&QVGenGuiBoardMenu::longPressEnded, this);
}

bool QVGenGuiBoardMenu::touchBegan(eng::Touch* touch) {
    const bool claimed = eng::Menu::touchBegan(touch);
    if (claimed && longPressTarget && longPressSelector) {
        // Drops a timer left from an earlier touch, so the whole timeout counts from this one.
        stopLongPressTimer();
        eng::Director::getInstance()->getScheduler()->schedule(&QVGenGuiBoardMenu::longPressEnded,
                                                               this, longPressTimeout, false);
        isMenuLongPressPending = true;
    }
    return claimed;
}

void QVGenGuiBoardMenu::longPressEnded(float /*dt*/) {
    // Once per touch.
    stopLongPressTimer();
    // Lowered before the callback runs, so a callback that queries the menu already sees the press
    // as finished.
    isMenuLongPressPending = false;
    if (longPressTarget && longPressSelector) (longPressTarget->*longPressSelector)(getSelectedItem());
}

void QVGenGuiBoardMenu::touchEnded(eng::Touch* touch) {
    if (longPressTarget && longPressSelector && !isMenuLongPressPending && !activateAfterLongPress) {
        // The long press has fired: the item is not activated as well.
        eng::Menu::touchCancelled(touch);
        return;
    }
    stopLongPressTimer();
    isMenuLongPressPending = false;
    eng::Menu::touchEnded(touch);
}

void QVGenGuiBoardMenu::touchCancelled(eng::Touch* touch) {
    if (isMenuLongPressPending) {
        stopLongPressTimer();
        isMenuLongPressPending = false;
    }
    eng::Menu::touchCancelled(touch);
}
