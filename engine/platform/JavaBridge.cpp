/*
 * Routes host calls to one process-wide back end, and offers a back end built from C++ functions.
 * JavaBridge forwards through a borrowed pointer, so a call fails until setBackend has run.
 * InProcessHost finds a method by exact class path, name and signature, records the call, then
 * runs the registered body.
 */
#include "engine/platform/JavaBridge.h"

namespace eng {

namespace {
HostBackend* installedBackend = nullptr;
}

bool JavaBridge::callStatic(const std::string& classPath, const std::string& method,
                            const std::string& signature, const HostArgs& args,
                            HostValue* result) {
    if (!installedBackend) return false;
    // Gives the back end somewhere to write when the caller wants no answer.
    HostValue ignored;
    return installedBackend->callStatic(classPath, method, signature, args,
                                        result ? result : &ignored);
}

void JavaBridge::setBackend(HostBackend* backend) { installedBackend = backend; }

HostBackend* JavaBridge::getBackend() { return installedBackend; }

void InProcessHost::registerMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature, Method body) {
    methods_[{classPath, method, signature}] = std::move(body);
}

void InProcessHost::unregisterMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature) {
    methods_.erase({classPath, method, signature});
}

bool InProcessHost::callStatic(const std::string& classPath, const std::string& method,
                               const std::string& signature, const HostArgs& args,
                               HostValue* result) {
    auto it = methods_.find({classPath, method, signature});
    if (it == methods_.end()) return false;
    // Recorded before the body runs, so a host call made inside it is listed after this one.
    calls_.push_back(Call{classPath, method, signature, args});
    // Copy the body: a method may re-register itself while it runs.
    Method body = it->second;
    HostValue value = body(args);
    if (result) *result = std::move(value);
    return true;
}

}  // namespace eng
