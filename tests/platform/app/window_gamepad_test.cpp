// A gamepad through the window, with a virtual pad of SDL's own in place of hardware: plugged in
// while the game runs, its left stick and buttons reach the input, and pulled out, it lets go of
// everything at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/window.h"
#include "platform/input/input.h"

namespace lumora {
namespace {

TEST(WindowGamepad, APadPluggedInWalksByItsStickAndPulledOutLetsGoAtOnce) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // SDL drops a pad's events while no window has the keyboard focus, as an offscreen one never does.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  std::string error;
  auto window = Window::Create(WindowConfig{}, error);
  ASSERT_TRUE(window) << error;
  Input input;
  auto frame = [&] {
    window->PollEvents(input);
    input.BeginFrame();
  };
  frame();
  EXPECT_EQ(input.stick(), glm::vec2(0.0f)) << "no pad yet";

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Test pad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index));
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
  frame();  // plugged in: the window opens it
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(id);
  ASSERT_NE(pad, nullptr) << "the window opened the pad it was told about";

  // Pushed up all the way (SDL's y points down), then a little inside the dead zone.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  frame();
  EXPECT_NEAR(input.stick().x, 0.0f, 1e-3f);
  EXPECT_NEAR(input.stick().y, 1.0f, 1e-3f) << "screen up";
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 3000);
  frame();
  EXPECT_EQ(input.stick(), glm::vec2(0.0f)) << "a pad at rest never walks";
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  frame();
  EXPECT_NEAR(input.stick().x, 1.0f, 0.01f);
  EXPECT_TRUE(input.GetKey(Key::Space)) << "A confirms as Space";
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  frame();
  EXPECT_FALSE(input.GetKey(Key::Space));
  EXPECT_TRUE(input.GetKey(Key::Escape)) << "B closes as Escape";

  // Pulled out with the stick pushed and B held.
  input.QueueKey(Key::Up, true);  // a keyboard key held meanwhile stays held
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  frame();
  EXPECT_EQ(input.stick(), glm::vec2(0.0f));
  EXPECT_FALSE(input.GetKey(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Up));
}

}  // namespace
}  // namespace lumora
