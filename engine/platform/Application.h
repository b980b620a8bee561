#pragma once
// The application object a game derives from: the engine calls its launch hook once when the
// host's first surface is ready (run), and its background and foreground hooks when the host
// reports that the application pauses and resumes. Making one registers it as the process's
// one application; destroying it unregisters it. It is reference counted like every engine
// object, so it can be the sender of notifications.
//
// Everything runs on the engine's thread (the host's GL thread).
#include <string>

#include "engine/base/Ref.h"

namespace eng {

enum class TargetPlatform { Android, Linux };

class Application : public Ref {
public:
    Application();
    ~Application() override;

    // The game's start: scenes, director settings. The result is the engine's answer to the
    // host ("launched"); false stops nothing.
    virtual bool applicationDidFinishLaunching() = 0;
    // The application went to the background: stop clocks, write what must survive.
    virtual void applicationDidEnterBackground() = 0;
    // The application came back while its surface still exists.
    virtual void applicationWillEnterForeground() = 0;

    // The director's frame interval in seconds.
    virtual void setAnimationInterval(double seconds);
    // Two-letter language code of the user ("en" here; a phone build asks the platform).
    virtual std::string getCurrentLanguage() const;
    virtual TargetPlatform getTargetPlatform() const;

    // Runs the launch hook. Returns its answer.
    bool run();

    // The process's application, or null while none exists.
    static Application* getInstance();
};

}  // namespace eng
