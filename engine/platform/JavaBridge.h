#pragma once
// One way to call the host: find a static method of a host class by class path, name and JNI
// signature and call it with typed arguments. Two back ends: real JNI (the VM handed over when
// the library is loaded) and an in-process host where C++ registers the same methods (tests,
// command-line hosts).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

struct HostValue {
    enum class Kind { Void, Int, Float, Bool, Text, Bytes, IntArray, FloatArray, Point };
    Kind kind = Kind::Void;
    int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string text;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    int32_t x = 0, y = 0;  // android.graphics.Point's int fields

    static HostValue none() { return {}; }
    static HostValue ofInt(int32_t v) { HostValue h; h.kind = Kind::Int; h.i = v; return h; }
    static HostValue ofFloat(float v) { HostValue h; h.kind = Kind::Float; h.f = v; return h; }
    static HostValue ofBool(bool v) { HostValue h; h.kind = Kind::Bool; h.b = v; return h; }
    static HostValue ofText(std::string v) {
        HostValue h; h.kind = Kind::Text; h.text = std::move(v); return h;
    }
    static HostValue ofBytes(std::vector<uint8_t> v) {
        HostValue h; h.kind = Kind::Bytes; h.bytes = std::move(v); return h;
    }
    static HostValue ofInts(std::vector<int32_t> v) {
        HostValue h; h.kind = Kind::IntArray; h.ints = std::move(v); return h;
    }
    static HostValue ofFloats(std::vector<float> v) {
        HostValue h; h.kind = Kind::FloatArray; h.floats = std::move(v); return h;
    }
    static HostValue ofPoint(int32_t px, int32_t py) {
        HostValue h; h.kind = Kind::Point; h.x = px; h.y = py; return h;
    }
};

using HostArgs = std::vector<HostValue>;

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // False when the class or method cannot be found; `result` is then left as it was.
    virtual bool callStatic(const std::string& classPath, const std::string& method,
                            const std::string& signature, const HostArgs& args,
                            HostValue* result) = 0;
};

class JavaBridge {
public:
    // Calls through the installed back end. False when no back end is installed or the
    // method is missing; callers log their own "not found" text.
    static bool callStatic(const std::string& classPath, const std::string& method,
                           const std::string& signature, const HostArgs& args = {},
                           HostValue* result = nullptr);
    // Not owned; nullptr removes it.
    static void setBackend(HostBackend* backend);
    static HostBackend* getBackend();
};

// Host methods registered by C++ code; also records every call it answers.
class InProcessHost : public HostBackend {
public:
    using Method = std::function<HostValue(const HostArgs&)>;
    struct Call {
        std::string classPath, method, signature;
        HostArgs args;
    };

    void registerMethod(const std::string& classPath, const std::string& method,
                        const std::string& signature, Method body);
    void unregisterMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature);
    bool callStatic(const std::string& classPath, const std::string& method,
                    const std::string& signature, const HostArgs& args,
                    HostValue* result) override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    std::map<std::tuple<std::string, std::string, std::string>, Method> methods_;
    std::vector<Call> calls_;
};

// Installs an in-process host for the lifetime of the guard (tests).
class ScopedInProcessHost : public InProcessHost {
public:
    ScopedInProcessHost() { previous_ = JavaBridge::getBackend(); JavaBridge::setBackend(this); }
    ~ScopedInProcessHost() override { JavaBridge::setBackend(previous_); }

private:
    HostBackend* previous_ = nullptr;
};

}  // namespace eng
