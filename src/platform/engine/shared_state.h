#pragma once
// State the whole run shares rather than an object owning it: a manager's instance, a flag
// that holds "since the application started", a static event. Each such static registers its
// own reset beside its definition; ResetAll runs them all, at start-up and in every test
// fixture, so no run or test sees what an earlier one left behind.
namespace lumora::SharedState {

using Reset = void (*)();

// Returns true, so that a registration can initialise a constant at namespace scope:
//   [[maybe_unused]] const bool resets = SharedState::Register(&Foo::ResetStatics);
bool Register(Reset reset);
void ResetAll();

}  // namespace lumora::SharedState
