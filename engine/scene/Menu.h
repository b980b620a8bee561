#pragma once
// A layer of menu items. A touch that begins on an enabled, visible item selects it and is
// claimed; moving off the item unselects it (moving onto another selects that one); the
// touch's end activates the item under it; a cancelled touch activates nothing.
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace eng {

class Menu : public Layer {
public:
    // Asked before ordinary layers.
    static constexpr int kHandlerPriority = -128;

    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithItems(const std::vector<MenuItem*>& items);

    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    // The enabled, visible item whose rectangle holds the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;

private:
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace eng
