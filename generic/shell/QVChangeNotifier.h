#pragma once
// Tells the host what changed in the open puzzle, as one integer code per report through the
// host method "onNativePuzzleChanged" of the activity class. It listens to the model's and the
// view's notifications and reports only what the host must react to (its undo and redo
// buttons, the solved and restarted states, the assistant, the view being ready).
//
// Runs on the engine's thread, like the notifications it hears.
#include <string>

#include "engine/base/Ref.h"

class QVChangeNotifier : public eng::Ref {
public:
    // The codes the host hears.
    enum Code {
        // A (re)initialised renderer: ask every question again.
        PUZZLE_CHANGE_REFRESH = 0,
        // Undo or redo availability changed.
        PUZZLE_CHANGE_UNDO_REDO = 1,
        // The puzzle is solved (its solution revealed, or the player completed it).
        PUZZLE_CHANGE_SOLVED = 2,
        // The board was cleared (restart).
        PUZZLE_CHANGE_CLEARED = 3,
        // The assistant hint was shown or hidden, or the game reported a change of its own.
        PUZZLE_CHANGE_ASSISTANT_OR_USER = 4,
        // The board view is ready (loaded or reloaded).
        PUZZLE_CHANGE_VIEW_READY = 5,
    };

    static const char* const HOST_CLASS;  // "com/quovelle/generic/GenPuzzleActivity"

    // Starts listening.
    QVChangeNotifier();
    // Stops listening.
    ~QVChangeNotifier() override;

    // A change of the board or the view. With no object: code 0. From a board view: code 5.
    // Otherwise code 1 when undo or redo availability differs from the last report, or code 2
    // when the board has just become solved by play. Nothing without a main puzzle.
    void onPuzzleChanged(eng::Ref* object);
    void onPuzzleSolve(eng::Ref* object);
    void onPuzzleClear(eng::Ref* object);
    void onAssistantDisplayedOrHided(eng::Ref* object);
    // Code 4 when the board reports a change of its own (then the board forgets it).
    void onUserPuzzleChanged(eng::Ref* object);
    // Also listens to `name` with onUserPuzzleChanged.
    void registerOnUserPuzzleChange(const std::string& name);

    // Sends `code` to the host; logs when the host has no such method.
    static void onPuzzleChangedJNI(int code);

private:
    // The next change of the history is reported again (after a solve or a clear).
    void forgetHistoryReport();

    bool lastHasUndo = false;
    bool lastHasRedo = false;
    // The solved state the host last knew of, so that completing the puzzle by play is
    // reported once.
    bool lastIsSolved = false;
};
