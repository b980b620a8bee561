#pragma once
// The game-independent application delegate: the engine's application object for every game
// of the family. Its launch configures the director, its background hook stops the play clock
// and lets the open puzzle, its history and its view write their documents, its foreground
// hook restarts the clock, and loadPuzzle opens the puzzle the host named. A game derives from
// it to install its factory first and to show its own board view (createAppDelegate names
// the game's delegate).
//
// Everything runs on the engine's thread (the host's GL thread).
#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

class GenericAppDelegate : public eng::Application {
public:
    GenericAppDelegate();
    ~GenericAppDelegate() override;

    // Director: the shared GL view, its frame size as the design size (no border), content
    // scale 1, no statistics, 40 frames per second.
    bool applicationDidFinishLaunching() override;
    // Stops the play clock and posts the closing notification (also without a puzzle), on
    // which "save.xml", "queue.xml" and "gui.xml" are written.
    void applicationDidEnterBackground() override;
    // Restarts the play clock unless the puzzle is solved.
    void applicationWillEnterForeground() override;
    // The open puzzle is about to be let go for another: it, its history and its view write
    // their documents (the puzzle closing notification), so that nothing played since the
    // last background is lost.
    void closeOpenPuzzle();

    // The scene that shows the board view (what the last loadPuzzle pushed), or null.
    virtual eng::Scene* getGuiBoardScene() const { return guiBoardScene.get(); }
    // The old view stops following the old puzzle, then puzzle `id` is opened from its
    // directory. An identifier that names no directory opens nothing (the main puzzle is let
    // go); the empty identifier is the host not having named one yet.
    virtual void loadPuzzle(const std::string& id);
    virtual bool initInstance() { return true; }

    // 0xRRGGBBAA.
    uint32_t getFamilyColorMid() const { return familyColorMid; }
    // A window-sized layer of the family colour, drawn as the first scene's background and
    // behind each board view.
    eng::RefPtr<eng::LayerColor> createFamilyColorLayer() const;

    // The board views call these around their animations; they forward to QVDirector and
    // change nothing in the engine.
    static void pauseDirector();
    static void playDirector();

    // The application delegate the renderer made, or null.
    static GenericAppDelegate* getInstance();

protected:
    // Posts a closing notification (background, or the puzzle let go) once every live touch
    // has ended its gesture.
    void postClosing(const char* name);

    eng::RefPtr<eng::Scene> guiBoardScene;
    uint32_t familyColorMid = 0;
};

// Made by the game (the ship game names its own delegate): a new application delegate.
eng::RefPtr<GenericAppDelegate> createAppDelegate();
