/*
 * Turns one touch at a time into a selection and, at its end, an activation. touchBegan claims the
 * touch and sets tracking_; the later touch methods ignore calls while it is false. select() keeps
 * at most one item selected and holds a reference to it.
 */
#include "engine/scene/Menu.h"

#include "engine/Director.h"
#include "engine/input/Touch.h"

namespace eng {

RefPtr<Menu> Menu::create() { return createWithItems({}); }

RefPtr<Menu> Menu::createWithItems(const std::vector<MenuItem*>& items) {
    RefPtr<Menu> menu = makeRef<Menu>();
    if (!menu->initWithItems(items)) return nullptr;
    return menu;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kHandlerPriority);
    setTouchEnabled(true);
    const Size win = Director::getInstance()->getWinSize();
    // The items are placed around the window's centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(win);
    // With the anchor ignored, this puts the menu's origin at the window's centre, so an item at
    // (0, 0) appears there.
    setPosition(Point(win.width / 2, win.height / 2));
    int z = 0;
    for (MenuItem* item : items) {
        // A null entry is skipped and uses up no z-order.
        if (item) addChild(item, z++);
    }
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Point world = touch->getLocation();
    // Backwards through the drawing order, so that of overlapping items the one drawn last, on
    // top, wins.
    for (auto it = getChildren().rbegin(); it != getChildren().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // rect() is in the menu's space, hence the conversion of the touch.
        if (item->rect().containsPoint(convertToNodeSpace(world))) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (selectedItem_.get() == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isVisible()) return false;
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    select(item);
    tracking_ = true;
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    // Found anew, since the touch may have moved, and held because the callback may drop it.
    // Activation comes last, after the menu's own state is reset.
    RefPtr<MenuItem> item = itemForTouch(touch);
    select(nullptr);
    if (item) item->activate();
}

void Menu::touchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    select(nullptr);
}

void Menu::onExit() {
    if (tracking_) {
        // Left set, it would make touchBegan refuse touches after the menu enters again.
        tracking_ = false;
        select(nullptr);
    }
    Layer::onExit();
}

}  // namespace eng
