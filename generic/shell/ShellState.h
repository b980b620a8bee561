#pragma once
// What the host bridge keeps for the life of the process: the puzzle the host names as
// current, the largest bottom inset it reported, and the change notifier; with the free
// functions game code uses to reach them, and the two questions every guarded entry point
// asks (does the open puzzle match the host's, which board view is showing).
//
// Everything runs on the engine's thread (the host's GL thread); nothing takes a lock.
#include <string>

#include "generic/shell/QVChangeNotifier.h"

class QVGenGuiBoard;
namespace eng {
class Node;
}

// The identifier of the puzzle the host considers current; empty until nativeSetPuzzle. Only
// nativeSetPuzzle changes it.
const std::string& hostPuzzleId();
void setHostPuzzleId(const std::string& id);
// A copy of the host's current identifier.
std::string getPuzzleId();

// The largest bottom inset reported while the host's puzzle was open (or the last one while it
// was not), in pixels; 0 at start.
int getMaxBottomInset();
void setMaxBottomInset(int inset);

// Made by the first renderer initialisation and kept for the life of the process; null
// before.
QVChangeNotifier* changeNotifier();
void setChangeNotifier(QVChangeNotifier* notifier);
// Forwarded to the change notifier when it exists.
void registerOnUserPuzzleChange(const std::string& name);
void notifyUserPuzzleChange();

// A main puzzle exists and its identity equals the host's current identifier exactly.
bool isHostPuzzleOpen();
// The first child of `parent`, in child order, that is a board view; null without one.
QVGenGuiBoard* findGuiBoard(eng::Node* parent);
// The board view of the running scene, or null.
QVGenGuiBoard* runningGuiBoard();
