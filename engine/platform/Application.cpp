/*
 * Tracks the current application in one process-wide pointer and supplies the default hooks. The
 * frame interval goes straight to the director, and run() passes on the launch hook's answer.
 */
#include "engine/platform/Application.h"

#include "engine/Director.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {
Application* theApplication = nullptr;
}

Application::Application() {
    if (theApplication) log(LOG_WARN, "engine", "a second application replaces the first");
    theApplication = this;
}

Application::~Application() {
    // An application that was replaced must not clear its successor's registration when it dies.
    if (theApplication == this) theApplication = nullptr;
}

void Application::setAnimationInterval(double seconds) {
    Director::getInstance()->setAnimationInterval(seconds);
}

std::string Application::getCurrentLanguage() const { return "en"; }

TargetPlatform Application::getTargetPlatform() const {
#if defined(__ANDROID__)
    return TargetPlatform::Android;
#else
    return TargetPlatform::Linux;
#endif
}

bool Application::run() { return applicationDidFinishLaunching(); }

Application* Application::getInstance() { return theApplication; }

}  // namespace eng
