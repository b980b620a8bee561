/*
 * Builds and clears the process-wide state around each shell test. SetUp registers the host's
 * answers and then sets the view maker, paths, clock and autofill setting, so all of them are in
 * place before a test calls init. The host callback and the tests append to the one events list,
 * and codes() picks the change codes back out of it. TearDown shuts the application down first and
 * then clears the shared objects, since they would otherwise carry over into the next test.
 */
#include "ShellTestSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "generic/app/QVGenPuzzleFactory.h"

namespace shell_test {
namespace {

const char* const kActivity = "com/quovelle/generic/GenPuzzleActivity";
const char* const kAppUtils = "com/quovelle/generic/GenAppUtils";

eng::RefPtr<eng::GLView> makeHeadlessView(int width, int height) {
    return eng::HeadlessGLView::create(width, height);
}

}  // namespace

void ShellTest::SetUp() {
    using eng::HostArgs;
    using eng::HostValue;
    host.registerMethod(kAppUtils, "getFamilyName", "()Ljava/lang/String;",
                        [](const HostArgs&) { return HostValue::ofText(kFamily); });
    host.registerMethod(kAppUtils, "isDeviceTablet", "()Z",
                        [](const HostArgs&) { return HostValue::ofBool(false); });
    host.registerMethod(kAppUtils, "getDeviceDensity", "()F",
                        [](const HostArgs&) { return HostValue::ofFloat(1.0f); });
    host.registerMethod(kAppUtils, "getDeviceSize", "()Landroid/graphics/Point;",
                        [](const HostArgs&) { return HostValue::ofPoint(kWidth, kHeight); });
    // The key comes back as its own text, so tests can expect the keys themselves.
    host.registerMethod(kAppUtils, "getLocalizedString", "(Ljava/lang/String;)Ljava/lang/String;",
                        [](const HostArgs& args) { return HostValue::ofText(args.at(0).text); });
    host.registerMethod(kActivity, "onNativeAlertCursorTip", "()V",
                        [](const HostArgs&) { return HostValue::none(); });
    // Reads the member at call time, so a test may change hostOrientation between calls.
    host.registerMethod(kActivity, "getNativeDeviceOrientation", "()I",
                        [this](const HostArgs&) { return HostValue::ofInt(hostOrientation); });
    // Code 3 is recorded as "code 3", in the same list the tests write to, which keeps its place
    // among their own entries.
    host.registerMethod(kActivity, "onNativePuzzleChanged", "(I)V", [this](const HostArgs& args) {
        events.push_back("code " + std::to_string(args.at(0).i));
        return HostValue::none();
    });

    eng::EngineRenderer::setOffscreenViewMaker(&makeHeadlessView);
    // The data directory belongs to this fixture object, so files saved by one test are not seen
    // by another.
    eng::EngineRenderer::setPaths(dataDir.path(), eng_test::binaryPath("assets"));
    eng::EngineRenderer::useManualClock(1000000000.0);
    // Taps in these tests mean exactly the cells they name.
    eng::UserDefault::getInstance()->setBoolForKey("Settings-Autofill", false);
}

void ShellTest::TearDown() {
    // The host and the temporary directory are fixture members and are destroyed only after
    // TearDown, so both still exist during this call.
    shutdownApplication();
    eng::Director::getInstance()->reset();
    eng::EngineRenderer::reset();
    QVGenPuzzleFactory::setSharedFactory(nullptr);
    QVAppUtils::resetHostAnswers();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::UserDefault::destroyInstance();
}

std::string ShellTest::installBundledPuzzle(const std::string& folder, const std::string& id) {
    const std::string directory = QVAppUtils::getDataDir(id)->getString();
    // EXPECT rather than ASSERT: the fatal form needs a void function, and this one returns the
    // path even after a failure.
    EXPECT_TRUE(eng::FileUtils::getInstance()->createDirectory(directory));
    // readFile gives an empty string for a file it cannot open, so a wrong folder name leads to an
    // empty caf.xml.
    EXPECT_TRUE(eng_test::writeFile(
        directory + "/caf.xml", eng_test::readFile(eng_test::sourcePath("puzzles/" + folder + "/caf.xml"))));
    return directory;
}

std::string ShellTest::puzzleFile(const std::string& name, const std::string& id) const {
    return QVAppUtils::getDataDir(id)->getString() + "/" + name;
}

void ShellTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the drawing, so each frame sees its new time; frames(40) advances
        // it by one second.
        eng::EngineRenderer::advanceClock(0.025);
        eng::EngineRenderer::renderFrame();
    }
}

std::vector<int> ShellTest::codes() const {
    std::vector<int> heard;
    for (const std::string& event : events) {
        // rfind at position 0 is a prefix test: "code 12" gives 12. An entry a test adds with this
        // prefix must continue with a number, or stoi throws.
        if (event.rfind("code ", 0) == 0) heard.push_back(std::stoi(event.substr(5)));
    }
    return heard;
}

}  // namespace shell_test
