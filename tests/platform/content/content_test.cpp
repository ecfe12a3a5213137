// Reading content: a good folder builds what it says; every broken file gives one error
// line naming the file and the place in it.

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/expect_near.hpp"
#include "tests/support/probe_components.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Loads content folders and checks both outcomes. The good folder runs in an engine, and its
// objects, fields, references and journal of lifecycle calls are compared with known values. The
// broken folders go to a bare ContentLibrary: load_project comes first, because it supplies the
// build order that turns a scene name into an index, and then loading the scene must throw.
// content_error_of turns that throw into text, and expect_names_all looks in it for the file and
// the place. Tables pair a broken scene or project with the fragments its message must hold.
class GoodContent : public ::testing::Test {
 protected:
  ProbeContent c{"good"};
};

TEST_F(GoodContent, ProjectSettingsAreRead) {
  const ProjectDesc& p = c.content().project();
  EXPECT_THAT(p.build_order, ElementsAre("first", "second"));
  EXPECT_THAT(p.layer_names, ElementsAre("Default", "Ground", "Player"));
  // A layer's number is its position in layer_names, and the mask bits checked in the next test
  // count the same way.
  EXPECT_EQ(c.content().layer_named("Player"), 2);
  EXPECT_EQ(c.content().scene_index("second"), 1);
  EXPECT_EQ(c.content().scene_index("third"), -1);
  EXPECT_EQ(c.engine().scenes().active_name(), "first");
}

TEST_F(GoodContent, ObjectsGetTheirNamesPlacementAndFields) {
  SceneObject& hero = c.any_object("Hero");
  EXPECT_EQ(hero.tag(), "Player");
  EXPECT_EQ(hero.layer(), 2);
  expect_near(hero.local_position(), {1, 2, 0});
  expect_near(hero.euler(), {0, 0, 90});

  const Probe& p = probe_of(hero);
  EXPECT_EQ(p.label, "hero");
  EXPECT_EQ(p.number, 7);
  EXPECT_FLOAT_EQ(p.speed, 1.5f);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.target.get(), &c.any_object("Sidekick"));
  EXPECT_EQ(p.buddy.get(), c.any_object("Sidekick").get<Probe>());
  // Stops the test here if the template is unset, before its name is asked for.
  ASSERT_TRUE(p.spawn);
  EXPECT_EQ(p.spawn.name(), "bullet");
  // Bits 1 and 2 are the layers Ground and Player, so the mask is 2 + 4 = 6.
  EXPECT_EQ(p.mask.bits, (1u << 1) | (1u << 2));
  EXPECT_THAT(p.numbers, ElementsAre(1, 2, 3));

  SceneObject& hand = c.any_object("Hand");
  EXPECT_EQ(hand.parent(), &hero);
  EXPECT_EQ(probe_of(hand).target.get(), &hand);  // "." is the component's own object

  SceneObject& sidekick = c.any_object("Sidekick");
  const Probe& s = probe_of(sidekick);
  EXPECT_FALSE(s.enabled());
  EXPECT_EQ(s.target.get(), &hand);  // by path
  EXPECT_EQ(s.buddy.get(), &probe_of(hero));
  // Half a turn about y sends the right axis from +x to -x and leaves up alone.
  expect_near(sidekick.right(), {-1, 0, 0});  // [0, 180, 0] mirrors
  expect_near(sidekick.up(), {0, 1, 0});
}

// A scale given as [x, y] leaves z at 1, like every other omitted part of a placement.
TEST_F(GoodContent, ScaleWithTwoNumbersKeepsDepthScaleOne) {
  SceneObject& hero = c.any_object("Hero");
  expect_near(hero.local_scale(), {2, 3, 1});
  // The child keeps its depth and can be placed back where it is.
  SceneObject& hand = c.any_object("Hand");
  // A depth scale of 0 on the hero would flatten the hand to z = 0 instead of -1.
  expect_near(hand.position(), {1, 3, -1});
  const Vec3 world{4, 5, -2};
  // The round trip needs a scale that can be inverted. With 0 in z, the -2 could not be recovered.
  expect_near(hero.transform_point(hero.inverse_transform_point(world)), world);
}

TEST_F(GoodContent, SceneObjectsAreCreatedAtLoadAndStartInTheFirstFrame) {
  // Frame 0 means during the load, before the first call to frames(). The first frame that runs is
  // number 1.
  EXPECT_THAT(journal().frames_of("hero", "created"), ElementsAre(0));
  EXPECT_THAT(journal().frames_of("hand", "created"), ElementsAre(0));
  // References are bound before any created-call: a created() may use them.
  c.frames(1);
  EXPECT_THAT(journal().frames_of("hero", "first_frame"), ElementsAre(1));
  EXPECT_THAT(journal().frames_of("hand", "first_frame"), ElementsAre(1));
  EXPECT_THAT(journal().frames_of("sidekick", "first_frame"), IsEmpty());  // disabled
}

// Creation is put off, not skipped: activating the parent after two frames creates both it and its
// child at once, stamped 2, and first_frame follows in frame 3.
TEST_F(GoodContent, InactiveObjectsAreCreatedWhenFirstActivated) {
  c.frames(2);
  EXPECT_EQ(journal().count("sleeper", "created"), 0);
  EXPECT_EQ(journal().count("sleeper_child", "created"), 0);
  EXPECT_EQ(c.engine().find("Sleeper"), nullptr);  // find() sees active objects only
  // any_object also reaches inactive objects, which find() above does not.
  c.any_object("Sleeper").set_active(true);
  EXPECT_THAT(journal().frames_of("sleeper", "created"), ElementsAre(2));
  EXPECT_THAT(journal().frames_of("sleeper_child", "created"), ElementsAre(2));
  c.frames(1);
  EXPECT_THAT(journal().frames_of("sleeper", "first_frame"), ElementsAre(3));
}

// --- broken content --------------------------------------------------------------------

// The message of the one ContentError `load` throws; a failure for anything else.
std::string content_error_of(const std::function<void()>& load) {
  // Both failure paths use ADD_FAILURE, which records the failure and lets the function return an
  // empty string, so the caller can go on to its own checks. The ContentError handler stands
  // before the general one because handlers are tried in order.
  try {
    load();
  } catch (const ContentError& e) {
    return e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "threw something other than ContentError: " << e.what();
    return {};
  }
  ADD_FAILURE() << "loaded without an error";
  return {};
}

// The message must be a single line. The parts may appear in any order, since they are looked for
// one by one.
void expect_names_all(const std::string& message, const std::vector<std::string>& parts) {
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  for (const auto& part : parts) EXPECT_THAT(message, HasSubstr(part));
}

// The scene's name does triple duty: it is looked up in the build order, printed on failure, and
// used as the test's name. It must therefore hold nothing but letters, digits and underscores,
// which is what GoogleTest accepts there.
struct BrokenScene {
  const char* scene;
  std::vector<std::string> message_names;
  friend void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.scene; }
};

class BrokenScenes : public ::testing::TestWithParam<BrokenScene> {
 protected:
  // The library member is already built when this body runs, although it is declared below. The
  // tests need the project loaded to find a scene's index.
  BrokenScenes() { content.load_project(); }
  ContentLibrary content{content_fixture("broken"), probe_registry()};
};

TEST_P(BrokenScenes, GiveOneErrorNamingTheFileAndThePlace) {
  const int index = content.scene_index(GetParam().scene);
  // Without this stop, a name missing from the build order would pass -1 on and the test would
  // report the wrong error. The missing_file case also relies on it: a listed scene gets an index
  // although its file does not exist.
  ASSERT_GE(index, 0);
  const std::string message = content_error_of([&] { content.scene(index); });
  SCOPED_TRACE(message);
  expect_names_all(message, GetParam().message_names);
  // Not remembered as loaded: asking again fails the same way, and a good scene still loads.
  EXPECT_EQ(content_error_of([&] { content.scene(index); }), message);
  // The same library is used after two failures, so a failed load must leave nothing behind that
  // spoils the next one.
  EXPECT_NO_THROW(content.scene(content.scene_index("fine")));
}

// Places name the object by its name, then the component class, then the field.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenScenes,
    ::testing::Values(
        BrokenScene{"missing_file", {"scenes/missing_file.json", "file not found"}},
        BrokenScene{"bad_json", {"scenes/bad_json.json", "bad JSON"}},
        BrokenScene{"not_an_object_list", {"scenes/not_an_object_list.json", "objects"}},
        BrokenScene{"unknown_component",
                    {"scenes/unknown_component.json", "object 'Crate'", "component 'Wobbler'", "unknown component"}},
        BrokenScene{
            "unknown_field",
            {"scenes/unknown_field.json", "object 'Crate'", "component 'Probe'", "field 'bogus'", "unknown field"}},
        BrokenScene{"wrong_type",
                    {"scenes/wrong_type.json", "object 'Crate'", "component 'Probe'", "field 'number'", "expected int",
                     "\"many\""}},
        BrokenScene{"wrong_type_in_list",
                    {"scenes/wrong_type_in_list.json", "object 'Crate'", "component 'Probe'", "field 'numbers'", "[1]",
                     "expected int", "2.5"}},
        BrokenScene{"bad_enabled",
                    {"scenes/bad_enabled.json", "object 'Crate'", "component 'Probe'", "'enabled'", "expected bool"}},
        BrokenScene{"missing_template",
                    {"scenes/missing_template.json", "object 'Ghost'", "template 'absent'", "templates/absent.json",
                     "file not found"}},
        BrokenScene{"missing_field_template",
                    {"scenes/missing_field_template.json", "object 'Gun'", "component 'Probe'", "field 'spawn'",
                     "templates/absent_bullet.json", "file not found"}},
        BrokenScene{"missing_reference",
                    {"scenes/missing_reference.json", "object 'Crate'", "component 'Probe'", "field 'target'",
                     "no object named 'Nobody'"}},
        BrokenScene{
            "missing_path",
            {"scenes/missing_path.json", "object 'Crate'", "component 'Probe'", "field 'target'", "'Crate/Bottom'"}},
        BrokenScene{"dotdot_template", {"scenes/dotdot_template.json", "object 'Crate'", "'../escape'", "not a plain"}},
        BrokenScene{"absolute_template",
                    {"scenes/absolute_template.json", "object 'Crate'", "'/etc/passwd'", "not a plain"}},
        BrokenScene{"dotdot_field",
                    {"scenes/dotdot_field.json", "object 'Gun'", "component 'Probe'", "field 'spawn'",
                     "'sub/../../escape'", "not a plain"}},
        BrokenScene{"deep_nesting", {"scenes/deep_nesting.json", "deeper than 64"}},
        BrokenScene{"unknown_layer",
                    {"scenes/unknown_layer.json", "object 'Crate'", "'layer'", "no layer named 'Lava'"}},
        BrokenScene{"unknown_mask_layer",
                    {"scenes/unknown_mask_layer.json", "object 'Crate'", "component 'Probe'", "field 'mask'",
                     "no layer named 'Lava'"}},
        BrokenScene{"unknown_key", {"scenes/unknown_key.json", "object 'Crate'", "unknown key 'colour'"}},
        BrokenScene{"unknown_scene_key", {"scenes/unknown_scene_key.json", "unknown key 'lighting'"}},
        BrokenScene{"broken_inside_template",
                    {"scenes/broken_inside_template.json", "object 'Placed'", "templates/broken_inner.json",
                     "object 'Inner'", "component 'Probe'", "field 'speed'", "expected float"}},
        BrokenScene{
            "self_placing_template",
            {"scenes/self_placing_template.json", "templates/loop.json", "object 'Again'", "places a copy of itself"}},
        BrokenScene{"bad_position", {"scenes/bad_position.json", "object 'Crate'", "'position'", "expected float"}},
        BrokenScene{"component_without_type", {"scenes/component_without_type.json", "object 'Crate'", "\"type\""}}),
    [](const auto& tp) { return std::string(tp.param.scene); });

TEST(BrokenContent, SceneOutsideTheBuildOrderIsRefused) {
  ContentLibrary content{content_fixture("broken"), probe_registry()};
  content.load_project();
  // The file exists, but only the build order makes a scene.
  EXPECT_EQ(content.scene_index("not_listed"), -1);
  // The first index past the last scene, which catches a bounds check that is off by one.
  const int past_end = static_cast<int>(content.project().build_order.size());
  expect_names_all(content_error_of([&] { content.scene(past_end); }),
                   {"scene index " + std::to_string(past_end), "not in the build order"});
  // -1 is what scene_index returns for an unknown name, so passing that result on unchecked ends
  // in this error and not in a read before the list.
  expect_names_all(content_error_of([&] { content.scene(-1); }), {"scene index -1", "not in the build order"});
}

TEST(BrokenContent, NamesThatAreNotPlainNeverBecomePaths) {
  ContentLibrary content{content_fixture("broken"), probe_registry()};
  content.load_project();
  // The names fail for different reasons: leading out by "..", even from deeper down, an absolute
  // path, a leading dot, an empty part between slashes, no name at all, and a backslash.
  for (const std::string name : {"../escape", "/etc/passwd", "sub/../../escape", ".hidden", "a//b", "", "a\\b"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ContentLibrary::is_safe_name(name));
    // The check must also be applied on the way to a file. Testing the predicate alone would not
    // show that template_named uses it.
    expect_names_all(content_error_of([&] { content.template_named(name); }), {"not a plain"});
  }
  // Subfolders, spaces, brackets, dashes and dots inside a name stay allowed, so the rule must not
  // be tightened to letters and digits.
  EXPECT_TRUE(ContentLibrary::is_safe_name("enemies/Bat (big)-2.v1"));
}

// A link inside the content folder that leads out of it is refused like a ".." name.
TEST(BrokenContent, ALinkLeadingOutOfTheFolderIsRefused) {
  namespace fs = std::filesystem;
  const TempContent folder;
  // A second temporary folder, so that the link's target really lies outside the first one.
  const TempContent elsewhere;
  const fs::path& root = folder.root();
  folder.write("project.json", R"({"build_order": ["main"]})");
  folder.write("scenes/main.json", R"({"objects": [{"name": "Gate", "template": "outside"}]})");
  const fs::path outside = elsewhere.write("outside.json", R"({"name": "Outside"})");
  // Nothing has been written under templates, so the folder has to be made before a link can be
  // put in it.
  fs::create_directories(root / "templates");
  // The template's name, "outside", is plain and passes the name check. The refusal has to come
  // from where the link leads. The target is a valid template, so no other error can stand in for
  // it.
  fs::create_symlink(outside, root / "templates" / "outside.json");

  ContentLibrary content{root, probe_registry()};
  content.load_project();
  const std::string message = content_error_of([&] { content.scene(0); });
  expect_names_all(message, {"scenes/main.json", "object 'Gate'", "template 'outside'", "outside the content folder"});
}

// The folder's name also serves as the test's name, and the expected messages begin with it, as in
// project_missing/project.json.
struct BrokenProject {
  const char* folder;
  std::vector<std::string> message_names;
  friend void PrintTo(const BrokenProject& c, std::ostream* os) { *os << c.folder; }
};

// Holds no library of its own, unlike BrokenScenes, because here load_project is the call that
// must fail.
class BrokenProjects : public ::testing::TestWithParam<BrokenProject> {};

TEST_P(BrokenProjects, GiveOneErrorNamingTheFileAndThePlace) {
  // Built outside the checked call, so the constructor must not throw, even for the folder that
  // has no project file. The error is due when the project is loaded.
  ContentLibrary content{content_fixture(GetParam().folder), probe_registry()};
  const std::string message = content_error_of([&] { content.load_project(); });
  SCOPED_TRACE(message);
  expect_names_all(message, GetParam().message_names);
}

// These errors come from project.json itself, so their places are top-level keys such as
// 'build_order', not objects and components. Names in the build order go through the same
// plain-name rule as templates, and are refused here before a scene is asked for.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenProjects,
    ::testing::Values(
        BrokenProject{"project_missing", {"project_missing/project.json", "file not found"}},
        BrokenProject{"project_bad_json", {"project_bad_json/project.json", "bad JSON"}},
        BrokenProject{"project_unknown_key", {"project_unknown_key/project.json", "unknown key 'colour'"}},
        BrokenProject{"project_dotdot", {"project_dotdot/project.json", "'build_order'", "\"../a\"", "not a plain"}},
        BrokenProject{"project_absolute",
                      {"project_absolute/project.json", "'build_order'", "\"/tmp/a\"", "not a plain"}},
        BrokenProject{"project_unknown_layer",
                      {"project_unknown_layer/project.json", "'ignore_collisions'", "no layer named 'Lava'"}},
        BrokenProject{"project_bad_layers", {"project_bad_layers/project.json", "'layers'", "3"}}),
    [](const auto& tp) { return std::string(tp.param.folder); });

}  // namespace
}  // namespace torvund::testing
