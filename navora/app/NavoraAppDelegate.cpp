/*
 * Sets up the ship game's factory before the generic launch, then shows each loaded puzzle in a
 * fresh scene holding a colour layer and the board view.
 */
#include "navora/app/NavoraAppDelegate.h"

#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "navora/view/QVNavGuiBoard.h"
#include "navora/app/QVNavPuzzleFactory.h"

NavoraAppDelegate::NavoraAppDelegate() { familyColorMid = FAMILY_COLOR_MID; }

NavoraAppDelegate::~NavoraAppDelegate() = default;

bool NavoraAppDelegate::applicationDidFinishLaunching() {
    // Everything after this asks the shared factory for the game's objects.
    QVNavPuzzleFactory::initSharedFactory();
    return GenericAppDelegate::applicationDidFinishLaunching();
}

void NavoraAppDelegate::loadPuzzle(const std::string& id) {
    GenericAppDelegate::loadPuzzle(id);
    eng::Director* director = eng::Director::getInstance();
    // Popping to the root first makes a second load replace the earlier board's scene instead of
    // stacking on top of it.
    director->popToRootScene();
    auto scene = eng::Scene::create();
    scene->addChild(createFamilyColorLayer().get(), -1, COLOR_LAYER_TAG);
    scene->addChild(QVNavGuiBoard::create().get(), 0, BOARD_VIEW_TAG);
    director->pushScene(scene.get());
    // Updated on every load, so it refers to the scene just pushed.
    guiBoardScene = scene;
}

eng::RefPtr<GenericAppDelegate> createAppDelegate() { return eng::makeRef<NavoraAppDelegate>(); }
