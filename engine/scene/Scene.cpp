/*
 * Builds a scene the size of the director's window, read once on construction and not tracked
 * afterwards.
 */
#include "engine/scene/Scene.h"

#include "engine/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace eng
