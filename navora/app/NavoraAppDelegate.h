#pragma once
// The ship game's application delegate: installs the game's factory before the generic
// launch, and shows each opened puzzle in a scene of the family colour with the ship board
// view on top.
#include "generic/shell/GenericAppDelegate.h"

class NavoraAppDelegate : public GenericAppDelegate {
public:
    // Opaque light blue.
    static constexpr uint32_t FAMILY_COLOR_MID = 0xB0DAF2FF;

    NavoraAppDelegate();
    ~NavoraAppDelegate() override;

    bool applicationDidFinishLaunching() override;
    // Opens puzzle `id`, then replaces whatever the director shows above its first scene by a
    // scene holding the colour layer (z -1, tag -1) and a new ship board view (z 0, tag 0).
    // Without an open puzzle the view is empty.
    void loadPuzzle(const std::string& id) override;

    static constexpr int COLOR_LAYER_TAG = -1;
    static constexpr int BOARD_VIEW_TAG = 0;
};
