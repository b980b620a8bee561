// The web page's binding: the core's host-neutral API (QVGenHostApi, QVNavHostApi and the
// tool entries of DesktopCore) offered to JavaScript through embind, and the host calls the
// core makes (device facts, text and shape bitmaps, change codes, messages) answered by the
// page's JavaScript object Module.navoraHost. Nothing here decides anything about the game:
// each function converts its arguments and calls the one C++ call every host shares.
//
// Threading: the page's main thread is the engine's thread; the worker that runs the
// generator calls makePuzzleJson only (pure generator, no scene, file or host call).
#include <EGL/egl.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/desktop/native/DesktopCore.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "generic/gui/NativeBitmapBridge.h"
#include "generic/shell/QVGenHostApi.h"
#include "navora/app/QVNavHostApi.h"

using emscripten::val;

namespace {

const char* const kTag = "web";

// The return type of a JNI method signature: what follows ')'.
std::string returnTypeOf(const std::string& signature) {
    const size_t close = signature.find(')');
    return close == std::string::npos ? std::string() : signature.substr(close + 1);
}

val toJs(const eng::HostValue& value) {
    using Kind = eng::HostValue::Kind;
    switch (value.kind) {
        case Kind::Int: return val(value.i);
        case Kind::Float: return val(value.f);
        case Kind::Bool: return val(value.b);
        case Kind::Text: return val(value.text);
        case Kind::Bytes: {
            val array = val::global("Uint8Array").new_(value.bytes.size());
            for (size_t i = 0; i < value.bytes.size(); ++i) array.set(i, value.bytes[i]);
            return array;
        }
        case Kind::IntArray: {
            val array = val::array();
            for (int32_t v : value.ints) array.call<void>("push", v);
            return array;
        }
        case Kind::FloatArray: {
            val array = val::array();
            for (float v : value.floats) array.call<void>("push", v);
            return array;
        }
        case Kind::Point: {
            val point = val::object();
            point.set("x", value.x);
            point.set("y", value.y);
            return point;
        }
        case Kind::Void: break;
    }
    return val::null();
}

// The page's answer read as the method's declared return type; a wrong kind reads as that
// type's default, as a host exception does on the JVM.
eng::HostValue fromJs(const val& answer, const std::string& returnType) {
    const std::string kind = answer.typeOf().as<std::string>();
    if (returnType == "I")
        return eng::HostValue::ofInt(kind == "number" ? answer.as<int>() : 0);
    if (returnType == "F")
        return eng::HostValue::ofFloat(kind == "number" ? answer.as<float>() : 0.0f);
    if (returnType == "Z")
        return eng::HostValue::ofBool(kind == "boolean" ? answer.as<bool>() : false);
    if (returnType == "Ljava/lang/String;")
        return eng::HostValue::ofText(kind == "string" ? answer.as<std::string>() : std::string());
    if (returnType == "Landroid/graphics/Point;") {
        if (kind != "object" || answer.isNull()) return eng::HostValue::ofPoint(0, 0);
        return eng::HostValue::ofPoint(answer["x"].as<int>(), answer["y"].as<int>());
    }
    return eng::HostValue::none();
}

// Every host call goes to Module.navoraHost.call(classPath, method, args): it answers
// {found: false} for a method the page does not offer, else {found: true, value}.
class PageHost : public eng::HostBackend {
public:
    bool callStatic(const std::string& classPath, const std::string& method,
                    const std::string& signature, const eng::HostArgs& args,
                    eng::HostValue* result) override {
        val host = val::module_property("navoraHost");
        if (host.isUndefined() || host.isNull()) return false;
        val jsArgs = val::array();
        for (const eng::HostValue& arg : args) jsArgs.call<void>("push", toJs(arg));
        val answer = host.call<val>("call", classPath, method, jsArgs);
        if (answer.isUndefined() || answer.isNull() || !answer["found"].as<bool>()) return false;
        if (result) *result = fromJs(answer["value"], returnTypeOf(signature));
        return true;
    }
};

PageHost& pageHost() {
    static PageHost host;
    return host;
}

// The page's WebGL 1 context on the canvas Module.canvas, made current through the EGL the
// toolchain emulates, so the engine adopts it as a phone's surface context.
bool makeCanvasContext() {
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    const EGLint configAttributes[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                       EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) return false;
    EGLSurface surface = eglCreateWindowSurface(display, config, 0, nullptr);
    if (surface == EGL_NO_SURFACE) return false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return false;
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

// After the browser gave back a lost context: the toolchain's record of the old one (its
// buffers for client-side vertex arrays among them) died with it, so it is let go and the
// restored canvas context is taken up again as a new one.
bool remakeCanvasContext() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLContext context = eglGetCurrentContext();
    if (display != EGL_NO_DISPLAY && context != EGL_NO_CONTEXT) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
    return makeCanvasContext();
}

void installPageHost() { eng::JavaBridge::setBackend(&pageHost()); }

// Touch lists from the page: ids, xs and ys as plain arrays of equal length (shorter
// coordinate arrays are refused, as on the JVM).
template <void (*Entry)(const int32_t*, const float*, const float*, size_t)>
void touches(const val& ids, const val& xs, const val& ys) {
    std::vector<int32_t> idValues = emscripten::vecFromJSArray<int32_t>(ids);
    std::vector<float> xValues = emscripten::vecFromJSArray<float>(xs);
    std::vector<float> yValues = emscripten::vecFromJSArray<float>(ys);
    if (xValues.size() < idValues.size() || yValues.size() < idValues.size()) {
        eng::log(eng::LOG_ERROR, kTag, "touches refused: %zu ids but fewer coordinates",
                 idValues.size());
        return;
    }
    Entry(idValues.data(), xValues.data(), yValues.data(), idValues.size());
}

// The pixels a drawing method of the page made: red, green, blue, alpha premultiplied, top
// row first, as the JVM host hands them over.
void initBitmapDC(int width, int height, const val& pixels) {
    std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(pixels);
    NativeBitmapBridge::getInstance()->receiveBitmap(width, height, bytes.data(), bytes.size());
}

val pointOrNull(bool found, float x, float y) {
    if (!found) return val::null();
    val point = val::object();
    point.set("x", x);
    point.set("y", y);
    return point;
}

val cellViewPoint(int row, int col) {
    float x = 0, y = 0;
    const bool found = DesktopCore::cellViewPoint(row, col, &x, &y);
    return pointOrNull(found, x, y);
}

val panelShipViewPoint(int length) {
    float x = 0, y = 0;
    const bool found = DesktopCore::panelShipViewPoint(length, &x, &y);
    return pointOrNull(found, x, y);
}

std::vector<int> intsOf(const val& array) { return emscripten::vecFromJSArray<int>(array); }

// The generator in the worker: seeds travel as decimal text, so no bit of a 64-bit seed is
// lost on the way through JavaScript numbers.
std::string makePuzzleJson(int rows, int cols, const val& fleet, int level,
                           const std::string& seed) {
    const unsigned long long seedValue = std::strtoull(seed.c_str(), nullptr, 10);
    return DesktopCore::madePuzzleJson(
        DesktopCore::makePuzzle(rows, cols, intsOf(fleet), level, seedValue));
}

// A field of the page's object: a number, a text or an array of numbers; a missing field or
// one of another kind reads as 0, empty or none (keepMadePuzzle then refuses what is short).
int intField(const val& object, const char* name) {
    val field = object[name];
    return field.typeOf().as<std::string>() == "number" ? field.as<int>() : 0;
}
std::string textField(const val& object, const char* name) {
    val field = object[name];
    return field.typeOf().as<std::string>() == "string" ? field.as<std::string>() : std::string();
}
std::vector<int> intsField(const val& object, const char* name) {
    val field = object[name];
    return val::global("Array").call<bool>("isArray", field) ? intsOf(field) : std::vector<int>();
}

// What the worker made, kept on the engine's thread: the fields of makePuzzleJson's answer,
// with the seed as the decimal text the page asked for.
std::string keepMadePuzzle(const val& made) {
    DesktopMadePuzzle puzzle;
    puzzle.error = textField(made, "error");
    if (!puzzle.error.empty()) return DesktopCore::keepMadePuzzle(puzzle);
    puzzle.rows = intField(made, "rows");
    puzzle.cols = intField(made, "cols");
    puzzle.grade = intField(made, "grade");
    puzzle.given = intField(made, "given");
    puzzle.attempts = intField(made, "attempts");
    puzzle.seed = std::strtoull(textField(made, "seedText").c_str(), nullptr, 10);
    puzzle.fleet = intsField(made, "fleet");
    puzzle.source = intsField(made, "source");
    return DesktopCore::keepMadePuzzle(puzzle);
}

std::vector<int> defaultFleet(int rows, int cols) { return DesktopCore::defaultFleet(rows, cols); }

// The cell under the keyboard's cursor frame, {row, col}, or null while no frame shows.
val keyCursor() {
    int row = 0, col = 0;
    if (!QVNavHostApi::keyCursor(&row, &col)) return val::null();
    val cell = val::object();
    cell.set("row", row);
    cell.set("col", col);
    return cell;
}

double playTime() { return static_cast<double>(QVGenHostApi::playTime()); }

}  // namespace

EMSCRIPTEN_BINDINGS(navora) {
    using emscripten::function;
    emscripten::register_vector<int>("IntVector");

    function("installPageHost", &installPageHost);
    function("makeCanvasContext", &makeCanvasContext);
    function("remakeCanvasContext", &remakeCanvasContext);
    function("initBitmapDC", &initBitmapDC);

    // The renderer.
    function("setPaths", &QVGenHostApi::setPaths);
    function("init", &QVGenHostApi::init);
    function("surfaceChanged", &QVGenHostApi::surfaceChanged);
    function("surfaceDestroyed", &QVGenHostApi::surfaceDestroyed);
    function("render", &QVGenHostApi::render);
    function("pause", &QVGenHostApi::pause);
    function("resume", &QVGenHostApi::resume);
    function("touchesBegin", &QVGenHostApi::touchesBegin);
    function("touchesEnd", &QVGenHostApi::touchesEnd);
    function("touchesMove", &touches<&QVGenHostApi::touchesMove>);
    function("touchesCancel", &touches<&QVGenHostApi::touchesCancel>);
    function("setBoolForKey", &QVGenHostApi::setBoolForKey);
    function("useManualClock", &QVGenHostApi::useManualClock);
    function("advanceClock", &QVGenHostApi::advanceClock);

    // The puzzle activity.
    function("setPuzzle", &QVGenHostApi::setPuzzle);
    function("undo", &QVGenHostApi::undo);
    function("redo", &QVGenHostApi::redo);
    function("hasUndo", &QVGenHostApi::hasUndo);
    function("hasRedo", &QVGenHostApi::hasRedo);
    function("isSolved", &QVGenHostApi::isSolved);
    function("isCleared", &QVGenHostApi::isCleared);
    function("solve", &QVGenHostApi::solve);
    function("restart", &QVGenHostApi::restart);
    function("errorsCount", &QVGenHostApi::errorsCount);
    function("showErrors", &QVGenHostApi::showErrors);
    function("settingsChanged", &QVGenHostApi::settingsChanged);
    function("playTime", &playTime);
    function("setBottomInset", &QVGenHostApi::setBottomInset);
    function("isAutoFillOn", &QVGenHostApi::isAutoFillOn);
    function("isPencilMarks", &QVNavHostApi::isPencilMarks);
    function("pencilMarksToggle", &QVNavHostApi::pencilMarksToggle);
    function("key", &QVNavHostApi::key);
    function("secondaryButton", &QVNavHostApi::secondaryButton);
    function("keyCursor", &keyCursor);

    // The tool entries the desktop host uses too.
    function("importPuzzle", &DesktopCore::importPuzzle);
    function("cellViewPoint", &cellViewPoint);
    function("panelShipViewPoint", &panelShipViewPoint);
    function("stateJson", &DesktopCore::stateJson);
    function("drawCallsLastFrame", &DesktopCore::drawCallsLastFrame);
    function("hintJson", &DesktopCore::hintJson);
    function("defaultFleet", &defaultFleet);
    function("makePuzzleJson", &makePuzzleJson);
    function("keepMadePuzzle", &keepMadePuzzle);
}
