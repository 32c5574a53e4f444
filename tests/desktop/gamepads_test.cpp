// A gamepad's buttons and left stick as the game's keys, without a pad plugged in.
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/gamepads.hpp"

namespace {

using arena::Key;
using arena::desktop::Gamepads;

TEST(Gamepad, ThePadMovesAPressesBGoesBack) {
  const std::pair<SDL_GameControllerButton, std::optional<Key>> cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::right},
      {SDL_CONTROLLER_BUTTON_A, Key::enter},        {SDL_CONTROLLER_BUTTON_START, Key::enter},
      {SDL_CONTROLLER_BUTTON_B, Key::escape},       {SDL_CONTROLLER_BUTTON_BACK, Key::escape},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::back_tab}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::tab},
      {SDL_CONTROLLER_BUTTON_X, std::nullopt},      {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
  };
  for (const auto& [button, key] : cases) EXPECT_EQ(Gamepads::key_for_button(static_cast<Uint8>(button)), key) << button;
}

TEST(Gamepad, AStickPushedGivesOneStepUntilItComesBack) {
  Gamepads pads;
  const Uint8 x = SDL_CONTROLLER_AXIS_LEFTX, y = SDL_CONTROLLER_AXIS_LEFTY;
  EXPECT_EQ(pads.key_for_axis(1, x, 3000), std::nullopt) << "a resting stick drifts";
  EXPECT_EQ(pads.key_for_axis(1, x, 20000), Key::right);
  EXPECT_EQ(pads.key_for_axis(1, x, 32767), std::nullopt) << "held: once";
  EXPECT_EQ(pads.key_for_axis(1, x, 12000), std::nullopt) << "between the marks it still counts as held";
  EXPECT_EQ(pads.key_for_axis(1, x, 20000), std::nullopt);
  EXPECT_EQ(pads.key_for_axis(1, x, 0), std::nullopt);
  EXPECT_EQ(pads.key_for_axis(1, x, 20000), Key::right) << "back to the middle and out again";
  EXPECT_EQ(pads.key_for_axis(1, x, -20000), Key::left) << "straight across";
  EXPECT_EQ(pads.key_for_axis(1, y, -20000), Key::up) << "each axis of its own";
  EXPECT_EQ(pads.key_for_axis(1, y, 0), std::nullopt);
  EXPECT_EQ(pads.key_for_axis(1, y, 20000), Key::down);
  EXPECT_EQ(pads.key_for_axis(2, y, 20000), Key::down) << "each pad of its own";
  EXPECT_EQ(pads.key_for_axis(1, SDL_CONTROLLER_AXIS_RIGHTX, 30000), std::nullopt) << "the right stick is not used";
}

TEST(Gamepad, ControllerSupportStartsWithNoPadPluggedIn) {
  Gamepads pads;
  EXPECT_TRUE(pads.start());
  EXPECT_EQ(pads.connected(), 0);
  pads.add(99);     // no such device: nothing opened
  pads.remove(42);  // nothing to close
  EXPECT_EQ(pads.connected(), 0);
}

}  // namespace
