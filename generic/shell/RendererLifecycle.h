#pragma once
// The renderer's two calls into the game, and the device orientation as the views see it.
//
// Threading: the host's GL thread (the engine's only thread) calls these, as it calls every
// entry point; nothing here takes a lock.

// The host's drawing surface was created, `width` x `height` pixels, with its GL context
// current. The first time it starts the application (delegate, launch, change notifier, a
// first scene of the family colour); later times it rebuilds the engine's GL resources and
// lets the view refresh itself. Either way it then opens the host's current puzzle unless it
// is open already, and reports code 0 to the host.
void onRendererInit(int width, int height);
// The surface changed size or orientation: the window, the colour layer and the board view
// follow. Nothing happens when the size is the current one.
void onRendererResize(int width, int height);

// Lets go of everything the renderer initialisation made and the host set (delegate, change
// notifier, main puzzle, host identifier, bottom inset), so the next initialisation starts the
// application again. For tests; a process simply ends.
void shutdownApplication();

// The host's rotation code (0 to 3; -1 when it cannot be asked) turned by a quarter when it
// disagrees with the window's shape (landscape window with code 0 or 2, portrait with 1 or 3).
int getDeviceOrientation();
