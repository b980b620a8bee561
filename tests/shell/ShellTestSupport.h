#pragma once
// The application shell driven the way a host drives it: an in-process host that answers the
// host methods and records the change codes, the engine's headless context made by nativeInit,
// a manual clock, and a bundled puzzle placed in a fresh data directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EngineRenderer.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/headless/HeadlessGLView.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/shell/EntryPoints.h"
#include "generic/shell/RendererLifecycle.h"
#include "generic/shell/ShellState.h"
#include "tests/support/TestSupport.h"

namespace shell_test {

constexpr const char* kFamily = "navora";
// The bundled 6 x 6 puzzle: family NAV, variant 06, serial number 000001.
constexpr const char* kPuzzleId = "NAV06000001";
constexpr const char* kOtherPuzzleId = "NAV06000099";
constexpr int kWidth = 320;
constexpr int kHeight = 480;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the bundled document into the puzzle's directory; returns the directory.
    std::string installBundledPuzzle(const std::string& folder = "fleet-06x06",
                                     const std::string& id = kPuzzleId);
    std::string puzzleFile(const std::string& name, const std::string& id = kPuzzleId) const;

    // The renderer's initialisation through the exported entry point, as a host calls it.
    void init(int width = kWidth, int height = kHeight) {
        Java_com_quovelle_engine_EngineRenderer_nativeInit(nullptr, nullptr, width, height);
    }
    void surfaceLost() { Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceDestroyed(nullptr, nullptr); }
    // Frames of 25 ms on the manual clock.
    void frames(int count);

    // The change codes the host heard, in order.
    std::vector<int> codes() const;
    // Everything that happened, in order: "code N" for each change code and whatever the
    // tests add.
    std::vector<std::string> events;

    eng::ScopedInProcessHost host;
    int hostOrientation = 0;
    eng_test::TempDir dataDir;
};

}  // namespace shell_test
