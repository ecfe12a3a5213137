/*
 * Checks that keys translate both ways, from an SDL scancode to a key and its name and from the
 * name back to the same key. It then walks the whole name tables for keys, pad buttons and pad
 * axes to show that no name is ambiguous. Bindings files refer to controls by these names, so a
 * changed or doubled name would change what a saved file means.
 */
#include "platform/input/key_names.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/backend/sdl_input.hpp"
#include "platform/input/pad_names.hpp"

namespace torvund {
namespace {

// The names the engine's own components and recordings rely on, for the keys SDL reports.
TEST(KeyNames, StableNamesOfSdlKeys) {
  const struct {
    SDL_Scancode key;
    const char* name;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, "Escape"}, {SDL_SCANCODE_RETURN, "Return"},  {SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
      {SDL_SCANCODE_SPACE, "Space"},   {SDL_SCANCODE_LEFT, "LeftArrow"}, {SDL_SCANCODE_RIGHT, "RightArrow"},
      {SDL_SCANCODE_UP, "UpArrow"},    {SDL_SCANCODE_DOWN, "DownArrow"}, {SDL_SCANCODE_A, "A"},
      {SDL_SCANCODE_1, "Digit1"},      {SDL_SCANCODE_KP_1, "Keypad1"},   {SDL_SCANCODE_LCTRL, "LeftControl"},
      {SDL_SCANCODE_F12, "F12"},       {SDL_SCANCODE_GRAVE, "BackQuote"}};
  for (const auto& c : cases) {
    EXPECT_EQ(key_name(key_of_scancode(c.key)), c.name);
    EXPECT_EQ(key_named(c.name), key_of_scancode(c.key)) << c.name;
  }
  EXPECT_EQ(key_name(key_of_scancode(SDL_SCANCODE_UNKNOWN)), "");
  // This is one past SDL's last scancode, so the lookup has to answer unknown at its upper bound.
  EXPECT_EQ(key_of_scancode(SDL_NUM_SCANCODES), Key::unknown);
  EXPECT_EQ(key_named("escape"), std::nullopt) << "names are exact";
}

TEST(KeyNames, EveryNameAndKeyAppearsOnce) {
  std::set<std::string_view> names;
  std::set<Key> keys;
  for (const KeyName& k : all_key_names()) {
    EXPECT_TRUE(names.insert(k.name).second) << k.name;
    EXPECT_TRUE(keys.insert(k.key).second) << k.name;
    EXPECT_EQ(key_name(k.key), k.name);
    EXPECT_EQ(k.name.find('+'), std::string_view::npos) << "'+' joins modifiers in bindings";
  }
  std::set<std::string_view> pad;
  for (const PadButtonName& p : all_pad_button_names()) EXPECT_TRUE(pad.insert(p.name).second) << p.name;
  // Two axes sharing a name would fail here, since a name can lead back to only one of them.
  for (const PadAxisName& p : all_pad_axis_names()) EXPECT_EQ(pad_axis_named(p.name), p.axis) << p.name;
}

}  // namespace
}  // namespace torvund
