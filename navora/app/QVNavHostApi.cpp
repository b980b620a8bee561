#include "navora/app/QVNavHostApi.h"

#include "engine/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/shell/ShellState.h"
#include "navora/view/QVNavGuiBoard.h"

bool QVNavHostApi::isPencilMarks() {
    if (!isHostPuzzleOpen()) return false;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
        if (auto* view = dynamic_cast<QVNavGuiBoard*>(child.get()))
            return view->getIsPencilmarksMode();
    }
    return false;
}

void QVNavHostApi::pencilMarksToggle() {
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_PENCILMARKS_TOGGLE);
}
