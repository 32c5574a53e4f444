// A gamepad's buttons and left stick as the game's keys, without a pad plugged in.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.hpp"
#include "desktop/gamepads.hpp"
#include "env_var.hpp"
#include "temp_dir.hpp"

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

// The game in this process, off screen and silent, its reminders to a stand-in service manager.
// A virtual pad is plugged in before it starts; how many times the game heard of it.
int pads_heard(int frames) {
  arena::testing::TempDir dir("arena-pads");
  std::filesystem::create_directories(dir / "bin");
  for (const char* name : {"systemd-run", "systemctl"}) {
    arena::testing::write_file(dir / "bin" / name, "#!/bin/sh\nexit 0\n");
    ::chmod((dir / "bin" / name).c_str(), 0755);
  }
  const char* path = std::getenv("PATH");
  const std::string search = (dir / "bin").string() + (path != nullptr ? ":" + std::string(path) : "");
  arena::testing::EnvVar video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy"),
      on_path("PATH", search.c_str()), config("XDG_CONFIG_HOME", dir.file("config").c_str()),
      cache("XDG_CACHE_HOME", dir.file("cache").c_str());
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0 ||
      SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1) < 0)
    return -1;
  int heard = 0;
  const SDL_EventFilter count = [](void* to, SDL_Event* e) {
    if (e->type == SDL_CONTROLLERDEVICEADDED) ++*static_cast<int*>(to);
    return 0;
  };
  SDL_AddEventWatch(count, &heard);
  arena::app::Options o;
  o.profile = dir.file("profile.sqlite3");
  o.sound = false;
  o.frames = frames;
  o.size = arena::app::Options::Size{640, 360};
  const int status = arena::app::run(o, [](const std::string&, const std::string&) {});
  SDL_Quit();  // the watch and the pad with it
  return status == 0 ? heard : -1;
}

// The first frame does not wait for the pads; a pad already plugged in is heard of right after.
TEST(Gamepad, APadPluggedInBeforeTheStartIsTakenOnceTheFirstFrameIsUp) {
  EXPECT_EQ(pads_heard(1), 0);
  EXPECT_EQ(pads_heard(3), 1);
}

}  // namespace
