// Hand-made bad files, one row each, through every loader of outside data the game has: each
// gives exactly one error, one line that starts with the file being read and names the place
// in it, and no loader opens anything outside the content folder while failing. A folder
// beside the content folder, named so that a prefix check would take it for inside, holds
// files that every escape in the table aims at; inotify tells whether any of them was opened.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "platform/content/content_library.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "tests/support/engine_fixture.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Chooses the way in: a scene goes through the content library and a running engine, while
// bindings and input scripts are read straight from a path.
enum class Loader { scene, bindings, input };

// One bad input and the error it must give. Rows are plain data, and the fixture turns them into
// real files on disk before the loader runs.
struct BadFile {
  const char* name;
  Loader loader;
  // Pairs of path and text. A text starting with "link:" becomes a symbolic link to the named file
  // in the outside folder instead of a file with that text, and "@OUTSIDE@" in other texts is
  // replaced by that folder's path.
  std::vector<std::pair<std::string, std::string>> files;  // inside the content folder
  // A scene is given by bare name, such as "main", without folder or ending. The other loaders
  // take a path relative to the content folder, such as "input/bindings.json".
  std::string read;                                        // the scene it loads, or the file the loader is given
  std::vector<std::string> place;                          // must appear in this order after the file name
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in failures
  // instead of the contents of the whole struct.
  friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }
};

// Both escape targets are good files: a loader that followed a bad name would load them.
constexpr const char* kOutsideTemplate = R"({"name": "Escaped", "components": [{"type": "Body"}]})";
// Describes a sheet of a single 16 by 16 tile, complete in itself, so that a map row can fail only
// because of where the tileset lies and not because of what it says.
constexpr const char* kOutsideTileset =
    R"({"tilewidth": 16, "tileheight": 16, "tilecount": 1, "columns": 1,
        "image": "../sprites/ground.png", "imagewidth": 16, "imageheight": 16})";

// Wraps `inner` in that many arrays: deep(2, "7") gives [[7]]. The brackets always balance, so the
// text is valid JSON and only its depth can be refused. The largest use, 100000 levels, would also
// exhaust the stack of a reader that recursed without a limit.
std::string deep(int levels, const std::string& inner) {
  return std::string(static_cast<std::size_t>(levels), '[') + inner +
         std::string(static_cast<std::size_t>(levels), ']');
}

// The argument must be a whole JSON object, braces included, because only the surrounding list is
// added here.
std::string scene_with(const std::string& object) { return R"({"objects": [)" + object + "]}"; }

// Builds a map of one row and three columns with a single layer called Ground. `tilesets` is a
// JSON array of tilesets and `data` a JSON array of three tile ids, so that a row changes only the
// part it means to break.
std::string map_with(const std::string& tilesets, const std::string& data) {
  return R"({"type": "map", "orientation": "orthogonal", "width": 3, "height": 1, "tilewidth": 16,
             "tileheight": 16, "tilesets": )" +
         tilesets + R"(, "layers": [{"type": "tilelayer", "name": "Ground", "width": 3, "height": 1,
             "data": )" +
         data + "}]}";
}

// With firstgid 1 and a tilecount of 4 this covers ids 1 to 4, and the 64-pixel image holds those
// four tiles side by side. A row that uses it can therefore go wrong only through its ids or
// numbers.
constexpr const char* kGoodTileset =
    R"([{"firstgid": 1, "name": "ground", "tilewidth": 16, "tileheight": 16, "tilecount": 4,
         "columns": 4, "image": "../sprites/ground.png", "imagewidth": 64, "imageheight": 16}])";

// Templates t0 .. t<count-1>, each holding `inner(next)` for the next one, placed by the scene.
std::vector<std::pair<std::string, std::string>> template_chain(int count, const std::string& inner) {
  // The scene names only t0, so every other template is reached through the one before it. That is
  // why the expected errors begin with object 'Start' and template 't0'.
  std::vector<std::pair<std::string, std::string>> files{
      {"scenes/main.json", R"({"objects": [{"name": "Start", "template": "t0"}]})"}};
  // The count decides which limit is met. 5000 and 40 links run past the depth cap of 16. Twelve
  // stay under it, but with three children each they come to 1 + 3 + 9 + ... + 3^11 = 265720
  // objects, over the cap of 65536.
  for (int i = 0; i < count; ++i) {
    std::string text = "\"t" + std::to_string(i + 1) + "\"";
    // The last template gets no body, so the chain ends properly and names no file that does not
    // exist. A "file not found" can then never stand in for the error about the limit.
    std::string body = i + 1 < count ? inner : "";
    // Replaces every marker, since a body may hold several. The loop ends because the quoted name
    // put in contains no marker itself; the 6 is the length of "@NEXT@".
    for (auto at = body.find("@NEXT@"); at != std::string::npos; at = body.find("@NEXT@")) body.replace(at, 6, text);
    // For i = 0 and a children body this writes {"name": "t0", "children": [{"template": "t1"}]}.
    // With an empty body the comma is left out too, which keeps the last file valid JSON.
    files.emplace_back("templates/t" + std::to_string(i) + ".json",
                       R"({"name": "t)" + std::to_string(i) + "\"" + (body.empty() ? "" : ", " + body) + "}");
  }
  return files;
}

// empty_objects(3) gives {"objects": [{},{},{}]}. Each object is as small as it can be, so 65537
// of them pass the cap by one while the file stays small.
std::string empty_objects(std::size_t count) {
  std::string out = R"({"objects": [)";
  for (std::size_t i = 0; i < count; ++i) out += i ? ",{}" : "{}";
  return out + "]}";
}

// A width x height map whose solid tiles alternate like a checkerboard: none can be merged.
std::string checkerboard_map(int width, int height) {
  std::string data = "[";
  // A tile is solid when its column and row add up to an even number: a 3 by 2 map gives 1,0,1 and
  // then 0,1,0. No two solid tiles share an edge, so each needs a collider of its own. At 514 by
  // 512 that is half of 263168, or 131584 colliders, just over the 131072 allowed.
  for (int i = 0; i < width * height; ++i)
    data += (i ? "," : "") + std::string(((i % width) + (i / width)) % 2 ? "0" : "1");
  data += "]";
  return R"({"type": "map", "orientation": "orthogonal", "width": )" + std::to_string(width) + R"(, "height": )" +
         std::to_string(height) + R"(, "tilewidth": 16, "tileheight": 16,
             "tilesets": [{"firstgid": 1, "name": "solid", "tilewidth": 16, "tileheight": 16, "tilecount": 1,
                           "columns": 1, "image": "../sprites/ground.png", "imagewidth": 16, "imageheight": 16,
                           "tiles": [{"id": 0, "properties": [{"name": "solid", "type": "bool", "value": true}]}]}],
             "layers": [{"type": "tilelayer", "name": "Ground", "width": )" +
         std::to_string(width) + R"(, "height": )" + std::to_string(height) + R"(, "data": )" + data + "}]}";
}

// Gives each row a fresh temporary folder with the content folder and its outside neighbour in it.
// SetUp writes the files and only then starts watching, the test runs the loader once, and
// TearDown removes everything.
class BadFiles : public ::testing::TestWithParam<BadFile> {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string. Afterwards
    // `pattern` holds the path of the folder it made.
    std::string pattern = (fs::temp_directory_path() / "torvund-bad-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    content_ = base_ / "content";
    outside_ = base_ / "content-outside";
    write(outside_ / "escape.json", kOutsideTemplate);
    write(outside_ / "escape.tsj", kOutsideTileset);
    // The scene rows look "main" up in this build order, and the maps' layer is called Ground like
    // the second entry. With a good project file in place, the error has to come from the row's
    // own files.
    write(content_ / "project.json", R"({"build_order": ["main"], "layers": ["Default", "Ground"]})");
    for (const auto& [path, text] : GetParam().files) {
      // The prefix is five characters long, so "link:escape.json" makes a link inside the content
      // folder that points to escape.json outside it. The folder is created first because making a
      // link does not create its parents.
      if (text.rfind("link:", 0) == 0) {
        fs::create_directories((content_ / path).parent_path());
        fs::create_symlink(outside_ / text.substr(5), content_ / path);
      } else {
        write(content_ / path, with_outside(text));
      }
    }
    // Watching starts after all the files are written; otherwise the fixture's own writes would
    // count as touches. Non-blocking mode lets a later read return at once when nothing has
    // happened, where it would otherwise wait for ever.
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch_, 0);
    // A watch on a folder also reports events for the files directly in it, which is where both
    // escape targets lie. Opening is enough to be reported, even if nothing is then read.
    ASSERT_GE(::inotify_add_watch(watch_, outside_.c_str(), IN_OPEN | IN_ACCESS), 0);
  }

  void TearDown() override {
    // TearDown also runs when an assertion in SetUp has failed, and then there may be no
    // descriptor to close.
    if (watch_ >= 0) ::close(watch_);
    fs::remove_all(base_);
  }

  // "@OUTSIDE@" in a row's text stands for the outside folder's absolute path.
  std::string with_outside(std::string text) const {
    // The 9 is the length of "@OUTSIDE@". The absolute path is known only once the temporary
    // folder exists, so rows cannot spell it out themselves.
    for (auto at = text.find("@OUTSIDE@"); at != std::string::npos; at = text.find("@OUTSIDE@"))
      text.replace(at, 9, outside_.string());
    return text;
  }

  static void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // loader finds the whole text. Binary mode writes the bytes as they are given.
    std::ofstream(file, std::ios::binary) << text;
  }

  // Whether anything in the outside folder was opened or read since SetUp.
  bool outside_touched() const {
    // The kernel fills the buffer with inotify_event records, hence the alignment. Reading takes
    // the events off the queue, so a second call could answer false after a first one answered
    // true: ask once, after loading. With no events the read fails and the result is not above 0.
    alignas(inotify_event) char buf[4096];
    return ::read(watch_, buf, sizeof buf) > 0;
  }

  // The loader the row names, as the game runs it; returns how many ContentErrors came out
  // (at most one can) and the message.
  std::string load_failing() {
    // An empty return stands for a failure already reported here: the loader either succeeded or
    // threw something of another kind. The checks on the message then fail as well.
    const BadFile& b = GetParam();
    try {
      switch (b.loader) {
        case Loader::scene: {
          ContentLibrary content(content_, full_registry());
          content.load_project();
          // The engine keeps to the content library it is given, so the library is declared first
          // and destroyed last.
          Engine engine(content);
          engine.scenes().load_now(content.scene_index(b.read));
          // One frame is run after the load, so an error that surfaced only when the scene starts
          // would be caught here too.
          engine.run_frame(1.0 / 60.0);
          break;
        }
        // Only the exception matters, so the result is thrown away; the cast says so to the
        // compiler.
        case Loader::bindings: (void)Bindings::read(content_ / b.read); break;
        case Loader::input: {
          // Names are checked against the game's bindings when the row gives them.
          std::optional<ScriptNames> names;
          // Rows without a bindings file pass a null pointer, and the script is then read without
          // a list of names to check against. The rows with an unknown key, button or axis
          // therefore bring a bindings file along.
          if (fs::exists(content_ / "input/bindings.json"))
            names = ScriptNames::of(Bindings::read(content_ / "input/bindings.json"));
          (void)InputScript::load(content_ / b.read, names ? &*names : nullptr);
          break;
        }
      }
    } catch (const ContentError& e) {
      return e.what();
    } catch (const std::exception& e) {
      // Any other standard exception is a failure of the test, even if its text would have fitted,
      // because callers are promised a ContentError.
      ADD_FAILURE() << "threw something other than ContentError: " << e.what();
      return {};
    }
    ADD_FAILURE() << "loaded without an error";
    return {};
  }

  fs::path base_;
  fs::path content_;
  fs::path outside_;
  int watch_ = -1;
};

TEST_P(BadFiles, GiveOneLineNamingTheFileAndTheFieldAndStayInsideTheContentFolder) {
  const BadFile& b = GetParam();
  const std::string message = load_failing();
  SCOPED_TRACE(message);
  EXPECT_EQ(message.find('\n'), std::string::npos);
  // A scene is read from scenes/NAME.json, or from scenes/NAME.tmj when it is a Tiled map.
  const std::string first_file = (content_ / (b.loader == Loader::scene ? "scenes/" + b.read : b.read)).string();
  EXPECT_TRUE(message.rfind(first_file + ": ", 0) == 0 || message.rfind(first_file + ".json: ", 0) == 0 ||
              message.rfind(first_file + ".tmj: ", 0) == 0)
      << "does not start with the file read";
  // `at` moves past each part once it is found, so the next is searched for only in the rest of
  // the message. "object 'Crate'" followed by "field 'mass'" passes, and the reverse order does
  // not. This keeps the message going from the outer place to the inner one.
  std::size_t at = 0;
  for (const auto& part : b.place) {
    const std::size_t found = message.find(part, at);
    ASSERT_NE(found, std::string::npos) << "'" << part << "' missing (or out of order)";
    at = found + part.size();
  }
  // The watch tells of files opened and this last check of contents used: "Escaped" is the name
  // written inside the outside template, so it could reach the message only if that file had been
  // read.
  EXPECT_FALSE(outside_touched()) << "a file outside the content folder was opened";
  EXPECT_THAT(message, ::testing::Not(HasSubstr("Escaped")));
}

// Left open on purpose: a row adds its component and closes both the list and the object with ]},
// as in kObject + {"type": "Wobbler"}]}. The name Crate is what the expected errors then point to.
const std::string kObject = R"({"name": "Crate", "components": [)";
// Knows one button, Jump, one axis, Horizontal, and the keys Space, A and D. The script rows
// misspell or invent a name beside these, such as Jumpp or Vertical.
const std::string kBindings =
    R"({"version": 1, "buttons": {"Jump": {"keys": ["Space"]}}, "axes": {"Horizontal": {"keys": [["A", "D"]]}}})";

// In the flip-bit row, 1073741826 is 0x40000000 + 2 and gives tile 2, which exists; 2147483747 is
// 0x80000000 + 99 and gives 99, past the tileset's last id of 4, so the error names column 2.
// Columns in JSON errors count from 1: in bad_json the second comma is character 31. Escapes are
// tried as template, sprite and tileset names, by dots, by absolute path and by link. A new row
// needs a unique name without spaces, as it becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(
        BadFile{"missing_scene_file", Loader::scene, {}, "main", {"file not found"}},
        BadFile{"missing_input_file", Loader::input, {}, "none.json", {"file not found"}},
        BadFile{"bad_json",
                Loader::scene,
                {{"scenes/main.json", R"({"objects": [{"name": "Crate",, }]})"}},
                "main",
                {"bad JSON at line 1, column 31", "unexpected ','"}},
        // A number past the range of a double is not a syntax error to the parser, but it is bad JSON.
        BadFile{"number_too_large",
                Loader::scene,
                {{"scenes/main.json", scene_with(R"({"name": "Crate", "position": [1e400, 0]})")}},
                "main",
                {"bad JSON", "number overflow"}},
        BadFile{"number_too_large_in_map",
                Loader::scene,
                {{"scenes/main.tmj", map_with(kGoodTileset, "[1, 1, 1e999]")}},
                "main",
                {"bad JSON", "number overflow"}},
        BadFile{"bad_json_bindings",
                Loader::bindings,
                {{"input/bindings.json", "{\"buttons\": {"}},
                "input/bindings.json",
                {"JSON"}},
        BadFile{"component_missing_type",
                Loader::scene,
                {{"scenes/main.json", scene_with(kObject + R"({"mass": 2}]})")}},
                "main",
                {"object 'Crate'", "\"type\""}},
        BadFile{"map_missing_width",
                Loader::scene,
                {{"scenes/main.tmj", R"({"type": "map", "height": 1, "tilewidth": 16, "tileheight": 16,
                                        "layers": []})"}},
                "main",
                {"'width': missing"}},
        BadFile{
            "input_event_missing_frame",
            Loader::input,
            {{"input.json", R"({"events": [{"frame": 1, "key": "A", "down": true}, {"key": "A", "down": false}]})"}},
            "input.json",
            {"events[1]", "\"frame\""}},
        BadFile{"input_pointer_off_the_screen",
                Loader::input,
                {{"input.json", R"({"events": [{"frame": 4, "pointer": [0.5, 1.5]}]})"}},
                "input.json",
                {"events[0]", "'pointer'", "0..1"}},
        BadFile{"wrong_typed_field",
                Loader::scene,
                {{"scenes/main.json", scene_with(kObject + R"({"type": "Body", "mass": "heavy"}]})")}},
                "main",
                {"object 'Crate'", "component 'Body'", "field 'mass'", "expected float", "\"heavy\""}},
        BadFile{"wrong_typed_vector_element",
                Loader::scene,
                {{"scenes/main.json", scene_with(kObject + R"({"type": "BoxCollider", "size": [1, "wide"]}]})")}},
                "main",
                {"object 'Crate'", "component 'BoxCollider'", "field 'size'", "expected float", "\"wide\""}},
        BadFile{"wrong_typed_binding",
                Loader::bindings,
                {{"input/bindings.json", R"({"version": 1, "buttons": {"Jump": {"keys": [7]}}})"}},
                "input/bindings.json",
                {"Jump", "keys"}},
        BadFile{"unknown_component",
                Loader::scene,
                {{"scenes/main.json", scene_with(kObject + R"({"type": "Wobbler"}]})")}},
                "main",
                {"object 'Crate'", "component 'Wobbler'", "unknown component class"}},
        BadFile{"unknown_template",
                Loader::scene,
                {{"scenes/main.json", scene_with(R"({"name": "Gate", "template": "Nope"})")}},
                "main",
                {"object 'Gate'", "template 'Nope'", "templates/Nope.json", "file not found"}},
        BadFile{"bad_tile_id_with_flip_bits",
                Loader::scene,
                // 0x80000000 | 99 and 0x40000000 | 2: the flips come off, 99 is still no tile.
                {{"scenes/main.tmj", map_with(kGoodTileset, "[1, 1073741826, 2147483747]")}},
                "main",
                {"layer 'Ground'", "tile at column 2, row 0", "tile id 99 is outside every tileset"}},
        BadFile{"unknown_tileset",
                Loader::scene,
                {{"scenes/main.tmj", map_with(R"([{"firstgid": 1, "source": "../tilesets/nope.tsj"}])", "[1, 1, 1]")}},
                "main",
                {"tileset 1 ('../tilesets/nope.tsj')", "tilesets/nope.tsj: file not found"}},
        BadFile{"dotdot_template_name",
                Loader::scene,
                {{"scenes/main.json", scene_with(R"({"name": "Gate", "template": "../../content-outside/escape"})")}},
                "main",
                {"object 'Gate'", "'../../content-outside/escape'", "not a plain"}},
        BadFile{"dotdot_field_template",
                Loader::scene,
                {{"scenes/main.json",
                  scene_with(kObject +
                             R"({"type": "IntervalSpawner", "prefab": "sub/../../../content-outside/escape"}]})")}},
                "main",
                {"object 'Crate'", "component 'IntervalSpawner'", "field 'prefab'", "not a plain"}},
        BadFile{"dotdot_sprite_name",
                Loader::scene,
                {{"scenes/main.json",
                  scene_with(kObject + R"({"type": "SpriteRenderer", "sprite": "../../content-outside/x"}]})")}},
                "main",
                {"object 'Crate'", "component 'SpriteRenderer'", "field 'sprite'", "not a plain"}},
        BadFile{"dotdot_tileset",
                Loader::scene,
                {{"scenes/main.tmj",
                  map_with(R"([{"firstgid": 1, "source": "../../content-outside/escape.tsj"}])", "[1, 1, 1]")}},
                "main",
                {"tileset 1", "leads outside the content folder"}},
        BadFile{"absolute_template_name",
                Loader::scene,
                {{"scenes/main.json", scene_with(R"({"name": "Gate", "template": "@OUTSIDE@/escape"})")}},
                "main",
                {"object 'Gate'", "content-outside/escape'", "not a plain"}},
        BadFile{"absolute_tileset",
                Loader::scene,
                {{"scenes/main.tmj", map_with(R"([{"firstgid": 1, "source": "@OUTSIDE@/escape.tsj"}])", "[1, 1, 1]")}},
                "main",
                {"tileset 1", "is an absolute path"}},
        BadFile{"linked_template",
                Loader::scene,
                {{"scenes/main.json", scene_with(R"({"name": "Gate", "template": "link"})")},
                 {"templates/link.json", "link:escape.json"}},
                "main",
                {"object 'Gate'", "template 'link'", "leads outside the content folder"}},
        BadFile{"linked_tileset",
                Loader::scene,
                {{"scenes/main.tmj", map_with(R"([{"firstgid": 1, "source": "../tilesets/link.tsj"}])", "[1, 1, 1]")},
                 {"tilesets/link.tsj", "link:escape.tsj"}},
                "main",
                {"tileset 1", "leads outside the content folder"}},
        BadFile{"deep_scene",
                Loader::scene,
                {{"scenes/main.json", deep(100, "")}},
                "main",
                {"nested deeper than 64 levels"}},
        BadFile{"deep_template",
                Loader::scene,
                {{"scenes/main.json", scene_with(R"({"name": "Gate", "template": "deep"})")},
                 {"templates/deep.json", R"({"name": "Deep", "children": )" + deep(80, "") + "}"}},
                "main",
                {"object 'Gate'", "templates/deep.json", "nested deeper than 64 levels"}},
        BadFile{
            "deep_map", Loader::scene, {{"scenes/main.tmj", deep(100, "")}}, "main", {"nested deeper than 64 levels"}},
        // Each template placed inside the one before: the chain stops at the cap, said once.
        BadFile{
            "template_chain",
            Loader::scene,
            template_chain(5000, R"("children": [{"template": @NEXT@}])"),
            "main",
            {"object 'Start'", "template 't0'", "templates/t0.json", "more than 16 deep", "t0 > t1 > t2 > ...", "t16"}},
        BadFile{"template_chain_through_fields",
                Loader::scene,
                template_chain(40, R"("components": [{"type": "IntervalSpawner", "prefab": @NEXT@}])"),
                "main",
                {"object 'Start'", "template 't0'", "more than 16 deep"}},
        // Twelve templates each placing the next three times would make 3^11 objects.
        BadFile{"templates_multiplying",
                Loader::scene,
                template_chain(12, R"("children": [{"template": @NEXT@}, {"template": @NEXT@}, {"template": @NEXT@}])"),
                "main",
                {"object 'Start'", "template 't0'", "templates/t1.json", "object 't1'", "more than 65536 objects"}},
        BadFile{"too_many_objects",
                Loader::scene,
                {{"scenes/main.json", empty_objects(65537)}},
                "main",
                {"65537 objects; a scene holds at most 65536"}},
        BadFile{"checkerboard_past_the_collider_cap",
                Loader::scene,
                {{"scenes/main.tmj", checkerboard_map(514, 512)}},
                "main",
                {"layer 'Ground'", "131584 colliders", "a map may have 131072"}},
        BadFile{"deep_bindings",
                Loader::bindings,
                {{"input/bindings.json", deep(40, "")}},
                "input/bindings.json",
                {"deeper than 16"}},
        BadFile{"input_frame_zero",
                Loader::input,
                {{"input.json", R"({"events": [{"frame": 0, "key": "A", "down": true}]})"}},
                "input.json",
                {"events[0]", "frames count from 1"}},
        BadFile{"input_not_a_number",
                Loader::input,
                {{"input.json", R"({"events": [{"frame": 1, "axis": "Horizontal", "value": NaN}]})"}},
                "input.json",
                {"bad JSON at line 1, column 57", "invalid literal"}},
        BadFile{"input_unknown_key",
                Loader::input,
                {{"input/bindings.json", kBindings},
                 {"input.json", R"({"events": [{"frame": 1, "key": "A", "down": true}, {"frame": 2, "key": "escape",
                                    "down": true}]})"}},
                "input.json",
                {"events[1]", "'key'", "no key named \"escape\""}},
        BadFile{"input_unknown_button",
                Loader::input,
                {{"input/bindings.json", kBindings},
                 {"input.json", R"({"events": [{"frame": 1, "button": "Jumpp", "down": true}]})"}},
                "input.json",
                {"events[0]", "'button'", "no button named \"Jumpp\""}},
        BadFile{"input_unknown_axis",
                Loader::input,
                {{"input/bindings.json", kBindings},
                 {"input.json", R"({"events": [{"frame": 1, "device_axis": "Vertical", "value": 1}]})"}},
                "input.json",
                {"events[0]", "'device_axis'", "no axis named \"Vertical\""}},
        BadFile{"deep_input",
                Loader::input,
                {{"input.json", R"({"events": )" + deep(100000, "") + "}"}},
                "input.json",
                {"nested deeper than"}}),
    [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
