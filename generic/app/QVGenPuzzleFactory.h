#pragma once
// The game's maker of its own objects. The generic framework never names a game class: it
// asks the shared factory, which the game installs once at launch.
#include "engine/base/Ref.h"
#include "generic/format/QVGenFormatPuzzle.h"
#include "generic/format/QVGenFormatSave.h"
#include "generic/model/QVGenModelBoard.h"

class QVGenPuzzleFactory : public eng::Ref {
public:
    ~QVGenPuzzleFactory() override;

    // A new board model of the game, constructed but not yet initialised.
    virtual eng::RefPtr<QVGenModelBoard> createModelBoard() = 0;
    // A new, empty puzzle document record of the game.
    virtual eng::RefPtr<QVGenFormatPuzzle> createFormatPuzzle() = 0;
    // A new, empty save document record of the game.
    virtual eng::RefPtr<QVGenFormatSave> createFormatSave() = 0;

    // Keeps `factory` (null allowed) and lets go of the previous one.
    static void setSharedFactory(QVGenPuzzleFactory* factory);
    // Null until a game installed its factory.
    static QVGenPuzzleFactory* getSharedFactory();

protected:
    QVGenPuzzleFactory() = default;
};
