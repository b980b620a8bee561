#pragma once
// An item of a Menu: a node with a callback run when the item is activated (the touch that
// selected it ended on it). MenuItemSprite shows one sprite normally and another while
// selected.
#include <functional>

#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"

namespace eng {

class MenuItem : public NodeRGBA {
public:
    using Callback = std::function<void(MenuItem*)>;

    static RefPtr<MenuItem> create(const Callback& callback = nullptr);
    MenuItem();

    void setCallback(const Callback& callback) { callback_ = callback; }

    // The item's rectangle in its parent's space (the touch area).
    virtual Rect rect() const;
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the callback when the item is enabled.
    virtual void activate();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Sprite* normal, Sprite* selected,
                                         const Callback& callback = nullptr);
    bool initWithSprites(Sprite* normal, Sprite* selected, const Callback& callback);

    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getSelectedImage() const { return selected_.get(); }

    void selected() override;
    void unselected() override;

private:
    void showSelected(bool selected);

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> selected_;
};

}  // namespace eng
