#pragma once
// A menu whose item also reacts to a long press: a touch held on an item for
// `longPressTimeout` calls the long-press callback with the selected item; the item is then
// activated at the touch's end only when `activateAfterLongPress` is set. A board can hold
// one as its overlay menu, which sees each new touch first.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

class QVGenGuiBoardMenu : public eng::Menu {
public:
    // A member of the target taking the selected item.
    using LongPressSelector = void (eng::Ref::*)(eng::Ref*);

    static eng::RefPtr<QVGenGuiBoardMenu> create();
    static eng::RefPtr<QVGenGuiBoardMenu> createWithItems(const std::vector<eng::MenuItem*>& items);
    QVGenGuiBoardMenu() = default;
    ~QVGenGuiBoardMenu() override;

    // The menu's own initialisation, then the defaults (no callback, timeout 0.35 s).
    bool init() override;
    bool initWithItems(const std::vector<eng::MenuItem*>& items);

    bool touchBegan(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

    virtual bool getActivateAfterLongPress() const { return activateAfterLongPress; }
    virtual void setActivateAfterLongPress(bool activate) { activateAfterLongPress = activate; }

    // Sets the timeout and the callback together; the target is not retained.
    void setLongPressTimeout(float timeout, eng::Ref* target, LongPressSelector selector);
    template <class T>
    void setLongPressTimeout(float timeout, T* target, void (T::*selector)(eng::Ref*)) {
        setLongPressTimeout(timeout, static_cast<eng::Ref*>(target),
                            static_cast<LongPressSelector>(selector));
    }
    // Timer target: runs once per touch.
    void longPressEnded(float dt);

    bool getIsMenuLongPressPending() const { return isMenuLongPressPending; }
    float getLongPressTimeout() const { return longPressTimeout; }

protected:
    bool activateAfterLongPress = false;
    bool isMenuLongPressPending = false;
    float longPressTimeout = 0.35f;
    eng::Ref* longPressTarget = nullptr;
    LongPressSelector longPressSelector = nullptr;

private:
    void setMenuDefaults();
    void stopLongPressTimer();
};
