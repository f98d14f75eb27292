#pragma once
// What the run makes before its first scene, and the hooks the app runs the game with.
#include "platform/app/app.h"

namespace lumora {

class Engine;

// The objects that live for the whole run (publisher SDK start-up, frame rate), the
// stored test variants, and the names of the built-in pictures.
void Bootstrap(Engine& engine);
GameHooks MakeGameHooks();

}  // namespace lumora
