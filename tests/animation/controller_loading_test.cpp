// Reading controller files: each is read once and shared; a broken one gives one error line
// naming the file and the place; the controllers the game ships all load.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animation/animation_library.hpp"
#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sprite_library.hpp"
#include "tests/animation/animation_support.hpp"

namespace torvund::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A valid controller that several tests share. They rely on its names: the entry state Idle shows
// hero/idle0 first, and the jump trigger leads to the state Jump, which shows hero/jump0.
constexpr const char* kGood = R"({
  "parameters": [{"name": "grounded", "type": "bool", "default": true}, {"name": "jump", "type": "trigger"}],
  "clips": [{"name": "idle", "frames": ["hero/idle0", "hero/idle1"], "fps": 4},
            {"name": "jump", "frames": ["hero/jump0"], "loop": false}],
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Jump", "clip": "jump"}],
  "entry": "Idle",
  "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"param": "jump"}]}]
})";

// Throws the message of the ContentError that reading `name` gives, or "" if it loads.
std::string load_error(AnimationLibrary& library, const std::string& name) {
  // Only ContentError is turned into text; any other exception escapes and fails the calling test.
  // The empty result therefore stands for a load that went through.
  try {
    library.controller(name);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(AnimationLibrary, AControllerIsReadOnceAndSharedByEveryAnimator) {
  TempContent content;
  // The path is kept so that the file can be deleted between the two animators.
  const auto file = content.controller("hero", kGood);
  EngineFixture fx(content.root());
  auto& a = fx.make("A").add<Animator>();
  auto& b = fx.make("B").add<Animator>();
  a.set_controller("hero");
  // Gone from disk: a second animator must not need the file again.
  std::filesystem::remove(file);
  b.set_controller("hero");
  ASSERT_NE(a.controller_data(), nullptr);
  // Compares addresses, not contents: both animators must point at one and the same controller
  // object.
  EXPECT_EQ(a.controller_data(), b.controller_data());
  // Asking the library by name, with the file already deleted, must also hand out that same
  // object.
  EXPECT_EQ(fx.engine->service<AnimationLibrary>().controller("hero").get(), a.controller_data());
  EXPECT_EQ(b.state(), "Idle");
  EXPECT_FALSE(fx.engine->fatal_error().has_value());
}

TEST(AnimationLibrary, ABrokenFileGivesOneLineNamingFileAndPlace) {
  // Each case is kGood with one thing broken.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
  };
  // Building blocks for the cases: one parameter of each of the four types, one clip and two
  // states that share it. A case joins the pieces it needs and adds its mistake.
  const std::string params = R"("parameters": [{"name": "grounded", "type": "bool"}, {"name": "speed", "type": "float"},
                                {"name": "lives", "type": "int"}, {"name": "jump", "type": "trigger"}])";
  const std::string clips = R"("clips": [{"name": "idle", "frames": ["hero/idle0"]}])";
  const std::string states = R"("states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "idle"}])";
  // Puts the given condition alone into a single Idle -> Run transition, so its errors are
  // reported under transitions[0] > conditions[0].
  const auto with_condition = [&](const std::string& condition) {
    return "{" + params + ", " + clips + ", " + states + R"(, "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [)" +
           condition + "]}]}";
  };
  // Each entry holds a label, the whole file text and the pieces its message must contain. Some
  // numbers depend on the text: a clip of two frames takes events at 0..2, so frame 3 is refused,
  // and the cut-off JSON is 11 characters long, so its error is at column 12. Changing a text
  // means checking the expected place too.
  const Case cases[] = {
      {"unknown state in a transition",
       "{" + params + ", " + clips + ", " + states + R"(, "transitions": [{"from": "Idle", "to": "Jump"}]})",
       {"transitions[0] (Idle -> Jump) > 'to': no state named 'Jump'"}},
      {"unknown from-state",
       "{" + params + ", " + clips + ", " + states + R"(, "transitions": [{"to": "Run", "from": "Rum"}]})",
       {"transitions[0] (Rum -> Run) > 'from': no state named 'Rum'"}},
      {"a number test on a bool",
       with_condition(R"({"param": "grounded", "greater": 1})"),
       {"transitions[0] (Idle -> Run) > conditions[0]: ", "bool parameter 'grounded'", "\"is\""}},
      {"a bool test on a float",
       with_condition(R"({"param": "speed", "is": true})"),
       {"conditions[0]: float parameter 'speed' needs exactly one of"}},
      {"two tests in one condition",
       with_condition(R"({"param": "speed", "greater": 1, "less": 2})"),
       {"conditions[0]: float parameter 'speed' needs exactly one of"}},
      {"a value on a trigger",
       with_condition(R"({"param": "jump", "is": true})"),
       {"conditions[0]: 'is' does not apply to trigger parameter 'jump'"}},
      {"a fraction for an int",
       with_condition(R"({"param": "lives", "equals": 1.5})"),
       {"conditions[0] > 'equals': expected a whole number, got number 1.5"}},
      {"an unknown parameter",
       with_condition(R"({"param": "sped", "less": 1})"),
       {"conditions[0] > 'param': no parameter named 'sped'"}},
      {"an unknown test", with_condition(R"({"param": "speed", "above": 1})"), {"conditions[0]: unknown key 'above'"}},
      {"a missing clip",
       "{" + params + ", " + clips +
           R"(, "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"}]})",
       {"states[1] 'Run' > 'clip': no clip named 'run'"}},
      {"a state without a clip",
       "{" + clips + R"(, "states": [{"name": "Idle"}]})",
       {"states[0] 'Idle': 'clip': missing"}},
      {"a clip without frames",
       R"({"clips": [{"name": "idle", "frames": []}], "states": []})",
       {"clips[0] 'idle' > 'frames': a clip needs at least one frame"}},
      {"a sprite name that is a path",
       R"({"clips": [{"name": "idle", "frames": ["ok", "../../secret"]}]})",
       {"clips[0] 'idle' > 'frames' > [1]: '../../secret' is not a plain sprite name"}},
      {"an event past the end",
       R"({"clips": [{"name": "idle", "frames": ["a", "b"], "events": [{"frame": 3, "call": "Hit"}]}]})",
       {"clips[0] 'idle' > events[0] > 'frame': out of range 0..2"}},
      {"fps of zero", R"({"clips": [{"name": "idle", "frames": ["a"], "fps": 0}]})", {"clips[0] 'idle' > 'fps'"}},
      {"no states", "{" + clips + R"(, "states": []})", {"'states': a controller needs at least one state"}},
      {"two states of one name",
       "{" + clips + R"(, "states": [{"name": "A", "clip": "idle"}, {"name": "A", "clip": "idle"}]})",
       {"states[1] 'A': a second state named 'A'"}},
      {"an unknown entry state",
       "{" + clips + ", " + states + R"(, "entry": "Jump"})",
       {"'entry': no state named 'Jump'"}},
      {"a default on a trigger",
       R"({"parameters": [{"name": "jump", "type": "trigger", "default": true}]})",
       {"parameters[0] > 'default': a trigger has no default"}},
      {"an unknown parameter type",
       R"({"parameters": [{"name": "jump", "type": "string"}]})",
       {"parameters[0] > 'type': expected bool, float, int or trigger"}},
      {"an unknown key", "{" + clips + ", " + states + R"(, "layers": []})", {": unknown key 'layers'"}},
      {"bad JSON", R"({"clips": [)", {": bad JSON at line 1, column 12"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder and new libraries for each case, so no controller or error carries over from
    // the case before.
    TempContent content;
    const auto file = content.controller("broken", c.text);
    ContentLibrary library(content.root(), {});
    AnimationLibrary animations(library);
    const std::string error = load_error(animations, "broken");
    // The message must open with the full path of the file, ahead of the place inside it.
    EXPECT_THAT(error, StartsWith(file.string() + ": "));
    for (const auto& part : c.expected) EXPECT_THAT(error, HasSubstr(part));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Asked again: the same error, not a half-read controller.
    EXPECT_EQ(load_error(animations, "broken"), error);
  }
}

// A name must be refused for its form, before it is used as a path.
TEST(AnimationLibrary, ControllerNamesArePlainNamesInsideTheContentFolder) {
  TempContent content;
  // A valid controller outside the animations folder. Were the name simply joined to that folder,
  // ../secret would reach it and load, so the expected error can only come from the name check.
  content.write("secret.json", kGood);
  ContentLibrary library(content.root(), {});
  AnimationLibrary animations(library);
  EXPECT_THAT(load_error(animations, "../secret"), HasSubstr("'../secret' is not a plain animation controller name"));
  // An absolute path matters separately, because joining one to a std::filesystem path replaces
  // the folder instead of extending it.
  EXPECT_THAT(load_error(animations, "/etc/passwd"), HasSubstr("not a plain animation controller name"));
  // This name is well formed, so it passes the check and the error is about the file, with its
  // place under the content folder.
  EXPECT_THAT(load_error(animations, "missing"),
              AllOf(HasSubstr("animations/missing.json"), HasSubstr("file not found")));
}

TEST(AnimationLibrary, AnAnimatorWithABrokenControllerStopsTheGameAndStaysIdle) {
  TempContent content;
  // The JSON itself is sound; the mistake is a state that names a clip the empty list does not
  // hold.
  content.controller("broken", R"({"clips": [], "states": [{"name": "A", "clip": "none"}]})");
  // Swallows the log lines of the expected failure. Declared before the fixture, it is still in
  // place while the fixture is torn down.
  ScopedLogSink quiet([](LogLevel, std::string_view) {});
  EngineFixture fx(content.root());
  SceneObject& o = fx.make("Door");
  auto& sprite = o.add<SpriteRenderer>();
  auto& a = o.add<Animator>();
  a.set_controller("broken");
  // Frames run after the failure, to show that the animator copes with having no controller.
  fx.frames(3);
  // An ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(fx.engine->fatal_error().has_value());
  EXPECT_THAT(*fx.engine->fatal_error(), HasSubstr("broken.json: states[0] 'A' > 'clip': no clip named 'none'"));
  // Neither a state nor a sprite may come from the controller that failed to load.
  EXPECT_EQ(a.state(), "");
  EXPECT_EQ(sprite.sprite.str(), "");
}

// --- as content -------------------------------------------------------------------------------

class AnimatorContent : public ::testing::Test {
 protected:
  // Every test of this fixture gets a project with the one scene "stage" and the good controller;
  // the scene file itself is written later by scene().
  AnimatorContent() {
    content.write("project.json", R"({"build_order": ["stage"]})");
    content.controller("hero", kGood);
  }
  // Writes the scene with one object, Hero, whose SpriteRenderer is listed ahead of the components
  // passed in. The argument is one JSON object, or several separated by commas, without the
  // enclosing brackets.
  void scene(const std::string& components) {
    content.write("scenes/stage.json",
                  R"({"objects": [{"name": "Hero", "components": [{"type": "SpriteRenderer"}, )" + components + "]}]}");
  }
  // Loads the whole content as the game would see it and returns the message of the ContentError,
  // or an empty string when the scene loads.
  std::string scene_error() {
    try {
      ContentFixture fx(content.root());
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  TempContent content;
};

TEST_F(AnimatorContent, AScenesAnimatorStartsInItsEntryStateWithItsFirstFrameShown) {
  scene(R"({"type": "Animator", "controller": "hero"})");
  ContentFixture fx(content.root());
  SceneObject* hero = fx.engine->find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->get<Animator>()->state(), "Idle");
  // The test has not asked for a frame yet, so the picture must come from loading alone.
  EXPECT_EQ(hero->get<SpriteRenderer>()->sprite.str(), "hero/idle0");
  // Setting the trigger is followed by a single frame, which must be enough to take the transition
  // and show the new clip's first sprite.
  hero->get<Animator>()->set_trigger("jump");
  fx.frames(1);
  EXPECT_EQ(hero->get<SpriteRenderer>()->sprite.str(), "hero/jump0");
}

TEST_F(AnimatorContent, FieldsTheAnimatorKeepsCannotBeSetAndTheControllerMustBeAPlainName) {
  const std::string scene_file = (content.root() / "scenes/stage.json").string();
  struct Case {
    const char* component;
    const char* expected;
  };
  // The last two cases use a state and a parameter that the hero controller really has, so the
  // refusal is about setting the field at all and not about a bad value.
  const Case cases[] = {
      {R"({"type": "Animator", "controller": "../hero"})",
       "object 'Hero' > component 'Animator' > field 'controller': animation controller name '../hero' is not a plain "
       "name"},
      {R"({"type": "Animator", "controller": 3})", "field 'controller': expected animation controller name"},
      {R"({"type": "Animator", "controller": "hero", "state": "Jump"})",
       "field 'state': kept by the animator; content cannot set it"},
      {R"({"type": "Animator", "controller": "hero", "parameters": {"grounded": false}})",
       "field 'parameters': kept by the animator"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    // Overwrites the scene of the case before; the controller file stays the same throughout.
    scene(c.component);
    EXPECT_THAT(scene_error(), AllOf(StartsWith(scene_file + ": "), HasSubstr(c.expected)));
  }
}

// Checks the real content folder, whose path is fixed at build time by TORVUND_CONTENT_DIR,
// instead of a temporary one.
TEST(ShippedAnimations, EveryControllerOfTheGamesContentLoadsAndShowsSpritesThatExist) {
  const std::filesystem::path root = TORVUND_CONTENT_DIR;
  ContentLibrary library(root, {});
  AnimationLibrary animations(library);
  SpriteLibrary sprites(root / "sprites");
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / AnimationLibrary::kFolder)) {
    if (entry.path().extension() != ".json") continue;
    // Turns a file path into the name the library expects: a file boss/walk.json below the folder
    // becomes boss/walk.
    const auto name = entry.path().lexically_relative(root / AnimationLibrary::kFolder).replace_extension().string();
    SCOPED_TRACE(name);
    // An ASSERT, because the loop below asks for the same controller again and would throw if it
    // could not load.
    ASSERT_EQ(load_error(animations, name), "");
    for (const auto& clip : animations.controller(name)->clips()) {
      // An EXPECT instead, so one run lists every missing sprite of a controller with its clip.
      for (const auto& frame : clip.frames) EXPECT_TRUE(sprites.exists(frame)) << clip.name << ": " << frame;
    }
    ++count;
  }
  // Without this an empty folder would pass, as the loop would have checked nothing.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace torvund::testing
