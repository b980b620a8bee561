#pragma once
// The root of what the director shows. Its content size is the window size when it is made;
// its position names its lower-left corner.
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
};

}  // namespace eng
