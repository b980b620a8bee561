#pragma once
// The director handle the board views call around their animations (pause after, play
// before). It changes nothing in the engine: the engine's director keeps running its frames,
// so the calls are bookkeeping only and `isPaused` stays true.
#include "engine/base/Ref.h"

class QVDirector : public eng::Ref {
public:
    QVDirector() = default;

    void pauseDirector() {}
    void playDirector() {}
    void pauseDirectorAction(float /*seconds*/) {}
    // True while no one holds the director active, which nothing changes.
    bool isPaused() const { return activeCount == 0; }

    // The process-wide instance, made at the first call.
    static QVDirector* sharedDirector();

private:
    int activeCount = 0;
};
