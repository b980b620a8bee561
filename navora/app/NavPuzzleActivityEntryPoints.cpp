#include "navora/app/NavPuzzleActivityEntryPoints.h"

#include "engine/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/EntryGuard.h"
#include "engine/scene/Scene.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/shell/ShellState.h"
#include "navora/view/QVNavGuiBoard.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeIsPencilMarks(JNIEnv*,
                                                                                         jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        if (!isHostPuzzleOpen()) return JNI_FALSE;
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return JNI_FALSE;
        for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
            if (auto* view = dynamic_cast<QVNavGuiBoard*>(child.get()))
                return view->getIsPencilmarksMode() ? JNI_TRUE : JNI_FALSE;
        }
        return JNI_FALSE;
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativePencilMarksToggle(JNIEnv*,
                                                                                          jobject) {
    eng::guardEntry(__func__, [&] {
        eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_PENCILMARKS_TOGGLE);
    });
}

}  // extern "C"
