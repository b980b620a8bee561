// The hook the host's Java runtime calls when it loads the library: the VM is handed to the
// engine's JNI support, which every host call uses.
#include <jni.h>

#include "engine/EngineRenderer.h"
#include "engine/platform/EntryGuard.h"
#include "engine/platform/JniHost.h"
#if NAVORA_HEADLESS_CONTEXT
#include "engine/render/headless/HeadlessGLView.h"
#endif

namespace {

#if NAVORA_HEADLESS_CONTEXT
eng::RefPtr<eng::GLView> makeHeadlessView(int width, int height) {
    return eng::HeadlessGLView::create(width, height);
}
#endif

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // A library that cannot start tells the runtime so, and is not used.
    return eng::guardEntry(__func__, static_cast<jint>(JNI_ERR), [&]() -> jint {
        eng::JniHost::installForVM(vm);
#if NAVORA_HEADLESS_CONTEXT
        // A desktop host has no surface of its own: the first nativeInit makes the engine's.
        eng::EngineRenderer::setOffscreenViewMaker(&makeHeadlessView);
#endif
        return JNI_VERSION_1_4;
    });
}
