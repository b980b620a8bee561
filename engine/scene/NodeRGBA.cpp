/*
 * Makes a plain node and returns null if init() fails.
 */
#include "engine/scene/NodeRGBA.h"

namespace eng {

RefPtr<NodeRGBA> NodeRGBA::create() {
    RefPtr<NodeRGBA> node = makeRef<NodeRGBA>();
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace eng
