/*
 * Gives a menu its items: a touch area, a selected state and a callback. The menu calls selected()
 * and unselected() as the touch moves and activate() when it ends on the item; the sprite variant
 * also swaps its two images on these calls.
 */
#include "engine/scene/MenuItem.h"

namespace eng {

RefPtr<MenuItem> MenuItem::create(const Callback& callback) {
    RefPtr<MenuItem> item = makeRef<MenuItem>();
    item->setCallback(callback);
    return item;
}

MenuItem::MenuItem() { setAnchorPoint(Point(0.5f, 0.5f)); }

// Position less the anchor's share of the size: 100 by 40 at (200, 100), anchored at its centre,
// gives a corner at (150, 80). Scale and rotation are not counted.
Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    const Point& anchor = getAnchorPoint();
    const Point& p = getPosition();
    return Rect(p.x - size.width * anchor.x, p.y - size.height * anchor.y, size.width, size.height);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the menu and this item with it.
    RefPtr<MenuItem> keep(this);
    callback_(this);
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Sprite* normal, Sprite* selected,
                                              const Callback& callback) {
    RefPtr<MenuItemSprite> item = makeRef<MenuItemSprite>();
    if (!item->initWithSprites(normal, selected, callback)) return nullptr;
    return item;
}

bool MenuItemSprite::initWithSprites(Sprite* normal, Sprite* selected, const Callback& callback) {
    if (!normal) return false;
    normal_ = normal;
    selected_ = selected;
    setCallback(callback);
    // The normal sprite alone sets the touch area, even if the selected one is larger.
    setContentSize(normal->getContentSize());
    normal->setAnchorPoint(Point(0, 0));
    normal->setPosition(Point(0, 0));
    addChild(normal);
    if (selected) {
        selected->setAnchorPoint(Point(0, 0));
        selected->setPosition(Point(0, 0));
        addChild(selected);
    }
    showSelected(false);
    return true;
}

void MenuItemSprite::showSelected(bool selected) {
    // This selected_ is the sprite, which hides the base class's private flag of the same name.
    // Without it the normal sprite stays visible throughout.
    if (selected_) {
        normal_->setVisible(!selected);
        selected_->setVisible(selected);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showSelected(true);
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showSelected(false);
}

}  // namespace eng
