#pragma once
namespace lumora {
// Resets every piece of state the game keeps "since application start": the bootstrap and
// every test fixture call it.
void ResetStatics();
}  // namespace lumora
