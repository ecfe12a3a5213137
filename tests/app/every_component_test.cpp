// Every component class the game registers, on an object of its own in an otherwise empty
// scene of the game's content: built with its defaults, dumped, built again from the dump by
// the content loader, and run for a frame. Both copies dump the same before and after the
// frame, so every field reads back what it writes and a lone component does the same from the
// same values; and neither copy stops the game or logs a warning, as a component whose
// objects are missing stays quiet.
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/runtime/state_dump.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

// Classes that cannot be tried alone, and why. Keep this short: a class belongs here only when
// an object of its own cannot show what it does.
const std::map<std::string, std::string> kNotAlone = {
    {"PolygonCollider", "has no shape until given 3 to 8 points, and content refuses it without them"},
};

// Fields the dump shows in another form than content gives them, left out of the rebuild.
const std::map<std::string, std::map<std::string, std::string>> kDumpOnly = {
    {"Animator",
     {{"state", "the animator's own read-out of its state"},
      {"parameters", "the animator's own read-out; defaults come from the controller file"}}},
    {"TileLayer", {{"cells", "a count and a hash of the cells, not the cells"}}},
};

// The game's content with one scene, "alone", that the tests write.
const TempContent& game_content() {
  static const TempContent folder{"sounds", "sprites", "animations", "templates", "texts", "input"};
  static const bool written = [] {
    folder.write_game_project({"alone"});
    return true;
  }();
  (void)written;
  return folder;
}

struct AloneRun {
  Json fields;  // the component's fields once loaded
  Json after;   // the whole state after one frame
  std::vector<std::string> warnings;
  std::optional<std::string> fatal;
};

// Loads "alone" with one object, "Alone", holding one `type` with `fields` set, and runs a
// frame.
AloneRun run_alone(const std::string& type, const Json& fields) {
  Json component = fields;
  component["type"] = type;
  const Json scene = {{"objects", Json::array({{{"name", "Alone"}, {"components", Json::array({component})}}})}};
  game_content().write("scenes/alone.json", scene.dump(2));

  AloneRun run;
  ScopedLogSink sink([&](LogLevel level, std::string_view line) {
    if (level >= LogLevel::warning) run.warnings.emplace_back(line);
  });
  Stage stage(game_content().root(), {.scene = 0});
  const Json before = dump_state(stage.engine());
  run.fields = dump_fields(*dump_object(before, "Alone"), type);
  stage.frames(1);
  run.after = dump_state(stage.engine());
  if (stage.engine().fatal_error()) run.fatal = *stage.engine().fatal_error();
  return run;
}

std::vector<std::string> every_class() {
  std::vector<std::string> names;
  for (const std::string& name : full_registry().names()) {
    if (!kNotAlone.contains(name)) names.push_back(name);
  }
  return names;
}

class EveryComponent : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryComponent, ItsDefaultsReadBackFromTheDumpAndAFrameAloneIsQuiet) {
  const std::string& type = GetParam();
  const AloneRun defaults = run_alone(type, Json::object());
  ASSERT_TRUE(defaults.fields.is_object());
  Json from_dump = defaults.fields;
  if (const auto it = kDumpOnly.find(type); it != kDumpOnly.end()) {
    for (const auto& [field, why] : it->second) from_dump.erase(field);
  }
  const AloneRun rebuilt = run_alone(type, from_dump);
  EXPECT_EQ(rebuilt.fields, defaults.fields) << "fields that do not read back what the dump wrote";
  EXPECT_EQ(rebuilt.after, defaults.after) << "a frame from the same values went differently";
  EXPECT_EQ(defaults.fatal, std::nullopt);
  EXPECT_THAT(defaults.warnings, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryComponent, ::testing::ValuesIn(every_class()), [](const auto& i) {
  std::string name = i.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// The exceptions name registered classes and their fields only, each with a reason.
TEST(EveryComponentExceptions, NameRegisteredClassesAndFieldsWithAReason) {
  const ComponentRegistry registry = full_registry();
  for (const auto& [name, why] : kNotAlone) {
    EXPECT_NE(registry.find(name), nullptr) << name;
    EXPECT_FALSE(why.empty()) << name;
  }
  for (const auto& [name, fields] : kDumpOnly) {
    const ComponentType* type = registry.find(name);
    ASSERT_NE(type, nullptr) << name;
    for (const auto& [field, why] : fields) {
      EXPECT_NE(type->find_field(field), nullptr) << name << "." << field;
      EXPECT_FALSE(why.empty()) << name << "." << field;
    }
  }
}

}  // namespace
}  // namespace torvund::testing
