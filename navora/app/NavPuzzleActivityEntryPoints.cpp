#include "navora/app/NavPuzzleActivityEntryPoints.h"

#include "engine/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/shell/ShellState.h"
#include "navora/app/NavoraBoardInput.h"
#include "navora/view/QVNavGuiBoard.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeIsPencilMarks(JNIEnv*,
                                                                                         jobject) {
    if (!isHostPuzzleOpen()) return JNI_FALSE;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return JNI_FALSE;
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
        if (auto* view = dynamic_cast<QVNavGuiBoard*>(child.get()))
            return view->getIsPencilmarksMode() ? JNI_TRUE : JNI_FALSE;
    }
    return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativePencilMarksToggle(JNIEnv*,
                                                                                          jobject) {
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_PENCILMARKS_TOGGLE);
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeKey(JNIEnv*, jobject, jint key,
                                                                                jboolean shift) {
    return navoraBoardKey(key, shift == JNI_TRUE) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeSecondaryButton(JNIEnv*, jobject,
                                                                                        jboolean down) {
    navoraBoardSecondaryButton(down == JNI_TRUE);
}

}  // extern "C"
