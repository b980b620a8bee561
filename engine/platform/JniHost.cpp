/*
 * Carries out host calls through JNI, turning C++ values into Java arguments and the Java answer
 * back into a C++ value. callStatic drives the work: it gets the thread's environment, checks the
 * signature against the arguments, opens a local reference frame, finds the class and method,
 * converts, calls, and closes the frame. The signature text decides both how each argument is
 * passed and which JNI call is made. Once the frame is open, each way out must pop it and leave no
 * exception pending.
 */
#include "engine/platform/JniHost.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/TextCodec.h"

namespace eng {

namespace {

const char* kTag = "JavaBridge";

// Owns the process's host. The static is built on first use, so it does not depend on the
// initialisation order of other files.
std::unique_ptr<JniHost>& installedSlot() {
    static std::unique_ptr<JniHost> host;
    return host;
}

// Splits "(I[FLjava/lang/String;)V" into argument type descriptors and the return type.
bool parseSignature(const std::string& signature, std::vector<std::string>* args,
                    std::string* returns) {
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    // Reads one type at `i` and moves past it: leading '[' characters stay with their element
    // type, and a class name runs through its ';'. In "(I[FLjava/lang/String;)V" the reads start
    // at 1, 2 and 4 and give "I", "[F" and "Ljava/lang/String;", leaving `i` at 22 on the ')'.
    auto readType = [&](std::string* out) -> bool {
        size_t start = i;
        while (i < signature.size() && signature[i] == '[') ++i;
        if (i >= signature.size()) return false;
        if (signature[i] == 'L') {
            size_t end = signature.find(';', i);
            if (end == std::string::npos) return false;
            i = end + 1;
        } else {
            ++i;
        }
        *out = signature.substr(start, i - start);
        return true;
    };
    while (i < signature.size() && signature[i] != ')') {
        std::string type;
        if (!readType(&type)) return false;
        args->push_back(type);
    }
    // The loop also ends when the text runs out, which means the ')' is missing.
    if (i >= signature.size()) return false;
    ++i;
    if (!readType(returns)) return false;
    // Text left over after the return type makes the signature invalid.
    return i == signature.size();
}

// Clears a pending Java exception so it never unwinds through the core; true when one was.
bool clearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    // Describing comes before clearing, since it prints the pending exception.
    env->ExceptionDescribe();
    env->ExceptionClear();
    log(LOG_ERROR, kTag, "exception in host method %s", what.c_str());
    return true;
}

}  // namespace

// A JNIEnv belongs to one thread, so it is asked for on each call and not stored; only the JavaVM
// pointer may be shared between threads.
JNIEnv* JniHost::environment() const {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
            return nullptr;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return env;
}

std::string JniHost::toText(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    if (length <= 0) return {};
    std::u16string units(static_cast<size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar holds one UTF-16 unit");
    // The region call copies into our own buffer, so there are no string characters to release
    // afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return utf16ToUtf8(units);
}

jstring JniHost::newString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(text);
    // The length is passed explicitly, so a NUL inside the text does not cut it short.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

namespace {

// One argument as a Java value; false for a type the bridge does not pass. Arrays and texts
// are local references of the caller's frame.
bool toJavaArgument(JNIEnv* env, const std::string& type, const HostValue& arg, jvalue* v) {
    // The signature's type picks the field that is read; `kind` is not compared with it. An
    // ofFloat(2.5) passed for "I" therefore sends `i`, which is 0.
    if (type == "I") v->i = arg.i;
    else if (type == "F") v->f = arg.f;
    else if (type == "Z") v->z = arg.b ? JNI_TRUE : JNI_FALSE;
    else if (type == "Ljava/lang/String;") v->l = JniHost::newString(env, arg.text);
    else if (type == "[B") {
        // A failed allocation gives null with an exception pending. The fill is then skipped, and
        // the check at the end reports the failure.
        jbyteArray a = env->NewByteArray(static_cast<jsize>(arg.bytes.size()));
        if (a) env->SetByteArrayRegion(a, 0, static_cast<jsize>(arg.bytes.size()),
                                       reinterpret_cast<const jbyte*>(arg.bytes.data()));
        v->l = a;
    } else if (type == "[I") {
        jintArray a = env->NewIntArray(static_cast<jsize>(arg.ints.size()));
        if (a) env->SetIntArrayRegion(a, 0, static_cast<jsize>(arg.ints.size()), arg.ints.data());
        v->l = a;
    } else if (type == "[F") {
        jfloatArray a = env->NewFloatArray(static_cast<jsize>(arg.floats.size()));
        if (a) env->SetFloatArrayRegion(a, 0, static_cast<jsize>(arg.floats.size()), arg.floats.data());
        v->l = a;
    } else {
        return false;
    }
    return !env->ExceptionCheck();
}

// The answer of an object-returning method as a host value.
HostValue fromJavaObject(JNIEnv* env, const std::string& returnType, jobject object) {
    // `object` is not null here: invokeStatic answers null itself before the conversion. The
    // return type, not the object's class, selects the array casts.
    if (returnType == "Ljava/lang/String;") return HostValue::ofText(JniHost::toText(env, static_cast<jstring>(object)));
    if (returnType == "[B") {
        auto array = static_cast<jbyteArray>(object);
        std::vector<uint8_t> bytes(static_cast<size_t>(env->GetArrayLength(array)));
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<jbyte*>(bytes.data()));
        return HostValue::ofBytes(std::move(bytes));
    }
    if (returnType == "[I") {
        auto array = static_cast<jintArray>(object);
        std::vector<int32_t> ints(static_cast<size_t>(env->GetArrayLength(array)));
        env->GetIntArrayRegion(array, 0, static_cast<jsize>(ints.size()), ints.data());
        return HostValue::ofInts(std::move(ints));
    }
    // Objects with int fields "x" and "y" (a point of the platform).
    jclass objectClass = env->GetObjectClass(object);
    jfieldID fx = env->GetFieldID(objectClass, "x", "I");
    // A failed lookup leaves an exception pending, and no further lookup may be made in that
    // state, so "y" is tried only after "x" was found.
    jfieldID fy = fx ? env->GetFieldID(objectClass, "y", "I") : nullptr;
    if (fx && fy) return HostValue::ofPoint(env->GetIntField(object, fx), env->GetIntField(object, fy));
    // Drops the failed lookup's exception, so that an object without these fields yields a Void
    // value and callStatic does not take it for an exception of the host method.
    env->ExceptionClear();
    return HostValue();
}

// Calls the method with the call type its return type asks for.
HostValue invokeStatic(JNIEnv* env, jclass cls, jmethodID id, const std::string& returnType,
                       const jvalue* a) {
    // JNI requires the call function to match the method's declared return type; whatever is not
    // V, I, F or Z is called as an object method.
    if (returnType == "V") {
        env->CallStaticVoidMethodA(cls, id, a);
        return HostValue();
    }
    if (returnType == "I") return HostValue::ofInt(env->CallStaticIntMethodA(cls, id, a));
    if (returnType == "F") return HostValue::ofFloat(env->CallStaticFloatMethodA(cls, id, a));
    if (returnType == "Z") return HostValue::ofBool(env->CallStaticBooleanMethodA(cls, id, a) == JNI_TRUE);
    jobject object = env->CallStaticObjectMethodA(cls, id, a);
    // A thrown exception stays pending here, because callStatic must still see it to tell a throw
    // from a null answer.
    if (!object || env->ExceptionCheck()) return HostValue();
    return fromJavaObject(env, returnType, object);
}

}  // namespace

bool JniHost::callStatic(const std::string& classPath, const std::string& method,
                         const std::string& signature, const HostArgs& args, HostValue* result) {
    JNIEnv* env = environment();
    if (!env) return false;
    std::vector<std::string> argTypes;
    std::string returnType;
    // The count must match before the conversion loop, which indexes argTypes by argument
    // position.
    if (!parseSignature(signature, &argTypes, &returnType) || argTypes.size() != args.size()) {
        log(LOG_ERROR, kTag, "bad call of %s.%s%s", classPath.c_str(), method.c_str(),
            signature.c_str());
        return false;
    }
    // Every local reference made for this call goes when the frame is popped.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
        // The frame was not created, so this exit clears the exception without popping.
        clearException(env, method);
        return false;
    }
    jclass cls = env->FindClass(classPath.c_str());
    // With a null class the second test is not reached, so the exception is cleared below without
    // being logged; a missing class is an ordinary false answer.
    if (!cls || clearException(env, classPath)) {
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    // A failed lookup also leaves an exception pending, which has to go before control returns to
    // the core.
    if (!id || env->ExceptionCheck()) {
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
        return false;
    }
    std::vector<jvalue> values(args.size());
    bool argsOk = true;
    // Stops at the first failure, since creating more Java objects with an exception pending is
    // not allowed.
    for (size_t k = 0; k < args.size() && argsOk; ++k)
        argsOk = toJavaArgument(env, argTypes[k], args[k], &values[k]);
    if (!argsOk) {
        clearException(env, method);
        log(LOG_ERROR, kTag, "unsupported argument in %s%s", method.c_str(), signature.c_str());
        env->PopLocalFrame(nullptr);
        return false;
    }
    // `out` holds copies and no Java references, so it stays valid after the frame is popped.
    HostValue out = invokeStatic(env, cls, id, returnType, values.data());
    bool threw = clearException(env, method);
    env->PopLocalFrame(nullptr);
    // `result` is not written in this case, so it keeps what the caller put there.
    if (threw) return true;  // the method exists; its answer is the neutral value
    if (result) *result = std::move(out);
    return true;
}

void JniHost::installForVM(JavaVM* vm) {
    // The slot owns the host while the bridge only borrows it, so replacing the host must be
    // followed by handing over the new pointer.
    installedSlot().reset(new JniHost(vm));
    JavaBridge::setBackend(installedSlot().get());
}

JniHost* JniHost::installed() { return installedSlot().get(); }

}  // namespace eng
