#pragma once
namespace lumora {
// Resets every piece of state the game keeps "since application start" (each registers its
// own reset beside its definition, see platform/engine/shared_state.h): the bootstrap and
// every test fixture call it.
void ResetStatics();
}  // namespace lumora
