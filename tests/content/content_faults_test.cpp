// The shipped content, checked for the faults a first-time player trips over, one kind at a
// time: a hazard the hero can neither pass nor stand on (a wall that hurts), a pickup with no
// sound source, a heads-up display whose status bar has no group for the tally to hide it by,
// a title card or story scene that leads into a scene it does not announce, a placeholder a
// player can reach, a text missing in one language, a zone without a name. Each check runs
// over the game's own content (no fault) and over a copy spoiled with one fault of its kind
// (found, and named).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/runtime/scenes.hpp"
#include "platform/runtime/state_dump.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing::content {
namespace {

namespace fs = std::filesystem;
using Faults = std::vector<std::string>;

Json read_json(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}
void write_json(const fs::path& file, const Json& j) { std::ofstream(file, std::ios::trunc) << j.dump(1); }

// What each title card and story scene announces: the scene that must follow it in the build
// order. A new card or story scene joins this list with its chapter.
const std::map<std::string, std::string> kAnnounces{
    {"story_opening", "Transition1"}, {"Transition1", "stage_1"},     {"Transition2", "stage_2"},
    {"story_hills", "stage_3"},       {"Transition3", "graveyard"},   {"Transition4", "road"},
    {"Transition5", "citadel_1"},     {"story_tower", "boss4_arena"}, {"story_ending", "credits"},
};
constexpr const char* kPlaceholder = "reserved";

// The content under test: its build order, and every scene of it as the engine builds it (the
// state dump of its first frame: objects, components and their fields).
struct Content {
  fs::path root;
  std::vector<std::string> order;
  std::map<std::string, Json> scenes;

  explicit Content(fs::path r) : root(std::move(r)) {
    const Json project = read_json(root / "project.json");
    for (const Json& n : project["build_order"]) order.push_back(n.get<std::string>());
    Stage stage(root);
    for (const std::string& name : order) {
      if (scenes.contains(name)) continue;
      stage.load(name);
      scenes[name] = dump_state(stage.engine());
    }
  }
  int index_of(const std::string& name) const {
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i] == name) return static_cast<int>(i);
    return -1;
  }
  // Every component of the scene, with the name of its object.
  template <class F>
  void each_component(const std::string& scene, F f) const {
    for (const Json& o : scenes.at(scene)["objects"])
      for (const Json& c : o["components"]) f(o["name"].get<std::string>(), c["type"].get<std::string>(), c["fields"]);
  }
};

// --- the checks ----------------------------------------------------------------------------

const std::set<std::string> kHazardTags{"Poison", "SoftDamage", "SoftDamage2", "LetalDamage"};

// A hazard lets the hero in and out: he passes through it (every collider a trigger), or it is
// poison ground he stands on and walks off (a box, no body). Anything else that hurts is a
// wall that hurts him for as long as he walks into it.
void hazard_object(const std::string& file, const Json& o, Faults& out) {
  bool hurts = o.contains("tag") && kHazardTags.contains(o["tag"].get<std::string>());
  bool solid = false;
  bool box = false;
  bool body = false;
  for (const Json& c : o.value("components", Json::array())) {
    const std::string type = c["type"];
    if (type == "HurtPoint") hurts = true;
    if (type == "Body") body = true;
    if (type.ends_with("Collider") && !c.value("trigger", false)) {
      solid = true;
      box = box || type == "BoxCollider";
    }
  }
  const bool ground = o.value("tag", "") == "Poison" && box && !body;
  if (hurts && solid && !ground)
    out.push_back(file + ": '" + o.value("name", "?") + "' hurts the hero as a wall he can neither pass nor stand on");
  for (const Json& child : o.value("children", Json::array())) hazard_object(file, child, out);
}

Faults hazards_without_a_way_in_or_out(const Content& c) {
  Faults out;
  for (const auto& entry : fs::directory_iterator(c.root / "templates")) {
    const Json t = read_json(entry.path());
    if (t.is_object()) hazard_object("templates/" + entry.path().filename().string(), t, out);
  }
  return out;
}

// Pickup kinds, with the field of the source their sound plays on and the field of the clip.
const std::map<std::string, std::pair<std::string, std::string>> kPickups{
    {"MagicObjects", {"FXMagic", "Sound_Object"}}, {"Cristal", {"FXItem", "s_Item"}},
    {"ItemsPoints", {"FXItem", "s_Item"}},         {"Souls", {"FXItem", "s_Item"}},
    {"ItemContinues", {"FXItem", "s_Item"}},       {"RecoverLife", {"FXItem", "s_Item"}},
};

Faults pickups_without_their_sound(const Content& c) {
  Faults out;
  for (const auto& entry : c.scenes) {
    const std::string& scene = entry.first;
    c.each_component(scene, [&](const std::string& object, const std::string& type, const Json& fields) {
      const auto kind = kPickups.find(type);
      if (kind == kPickups.end()) return;
      const Json& source = fields[kind->second.first];
      const Json& clip = fields[kind->second.second];
      if (source.is_null() || !clip.is_string() || clip.get<std::string>().empty())
        out.push_back(scene + ": the pickup '" + object + "' plays no sound (" + kind->second.first + ")");
    });
  }
  return out;
}

Faults status_bars_without_a_group(const Content& c) {
  Faults out;
  for (const auto& [scene, dump] : c.scenes) {
    for (const Json& o : dump["objects"]) {
      if (o["name"] != "StatusContainer") continue;
      bool group = false;
      for (const Json& comp : o["components"]) group = group || comp["type"] == "CanvasGroup";
      if (!group) out.push_back(scene + ": the status bar has no CanvasGroup, so the tally cannot hide it");
    }
  }
  return out;
}

bool is_card_or_story(const Content& c, const std::string& scene) {
  bool found = false;
  c.each_component(scene, [&](const std::string&, const std::string& type, const Json&) {
    found = found || type == "TransitionScreenScript" || type == "ControlStory";
  });
  return found;
}

Faults cards_leading_elsewhere(const Content& c) {
  Faults out;
  for (std::size_t i = 0; i < c.order.size(); ++i) {
    const std::string& scene = c.order[i];
    if (!is_card_or_story(c, scene)) continue;
    const auto said = kAnnounces.find(scene);
    const std::string next = i + 1 < c.order.size() ? c.order[i + 1] : "(nothing)";
    if (said == kAnnounces.end())
      out.push_back(scene + " announces no scene the content check knows of");
    else if (next != said->second)
      out.push_back(scene + " announces " + said->second + " but leads into " + next);
  }
  return out;
}

// Where a scene leads, by the components in it (the menus, doors, cards, story, tally and the
// end screens); moves by build index are relative to the scene's own.
std::vector<std::string> exits(const Content& c, const std::string& scene) {
  const int at = c.index_of(scene);
  std::vector<std::string> out;
  auto by_index = [&](int i) {
    out.push_back(i >= 0 && i < static_cast<int>(c.order.size()) ? c.order[static_cast<std::size_t>(i)]
                                                                 : "(index " + std::to_string(i) + ")");
  };
  c.each_component(scene, [&](const std::string&, const std::string& type, const Json& f) {
    if (type == "MenuPrincipal") {
      by_index(at + 1);
      by_index(at + 35);
    } else if (type == "MenuOptions") {
      by_index(0);
      by_index(at - 31);
    } else if (type == "TransitionScreenScript" || type == "ControlStory" || type == "Door2Script" ||
               type == "TestScript" || type == "LlamadoPanelPuntuacion") {
      by_index(at + 1);
    } else if (type == "NextButtonStory" && at == 1) {
      by_index(2);
    } else if (type == "AlternativeDoors" || type == "EntradaMausoleo") {
      out.push_back(f["Cambio"].get<std::string>());
    } else if (type == "WarpTest") {
      out.push_back(f["WorldTeleport"].get<std::string>());
    } else if (type == "Autotimer_screen") {
      out.push_back("tobecontinued");
    } else if (type == "ReturnToTitle" || type == "CreditsFinalStart" || type == "ShowControlsBySystem") {
      by_index(0);
    }
  });
  return out;
}

Faults reachable_placeholders(const Content& c) {
  Faults out;
  std::set<std::string> seen{c.order.front()};
  std::vector<std::string> todo{c.order.front()};
  while (!todo.empty()) {
    const std::string scene = todo.back();
    todo.pop_back();
    for (const std::string& next : exits(c, scene)) {
      if (!seen.insert(next).second) continue;
      if (!c.scenes.contains(next)) {
        out.push_back(scene + " leads to " + next + ", which is not in the build order");
      } else if (next == kPlaceholder) {
        out.push_back(scene + " leads a player to the placeholder at index " + std::to_string(c.index_of(next)));
      } else {
        todo.push_back(next);
      }
    }
  }
  return out;
}

Json texts(const Content& c, const char* language) {
  return read_json(c.root / "texts" / (std::string(language) + ".json"));
}

Faults texts_missing_in_a_language(const Content& c) {
  Faults out;
  const Json en = texts(c, "en");
  const Json es = texts(c, "es");
  for (const auto& [key, text] : en.items())
    if (!es.contains(key)) out.push_back("\"" + key + "\" has no Spanish text");
  for (const auto& [key, text] : es.items())
    if (!en.contains(key)) out.push_back("\"" + key + "\" has no English text");
  return out;
}

// A zone is a scene with the game state's "Control": its name is the text "zone.<scene>".
Faults zones_without_a_name(const Content& c) {
  Faults out;
  const Json en = texts(c, "en");
  const Json es = texts(c, "es");
  for (const auto& [scene, dump] : c.scenes) {
    bool zone = false;
    c.each_component(scene, [&](const std::string& object, const std::string& type, const Json&) {
      zone = zone || (object == "Control" && type == "ControlGeneralJuego");
    });
    const std::string key = "zone." + scene;
    if (zone && (!en.contains(key) || !es.contains(key))) out.push_back(scene + " has no zone name (\"" + key + "\")");
  }
  return out;
}

// --- over the shipped content, and over spoiled copies ---------------------------------------

struct Check {
  const char* name;
  std::function<Faults(const Content&)> run;
  std::function<void(const fs::path&)> spoil;  // puts one fault of the kind into a copy
  const char* found;                           // a part of what the fault says
};

void PrintTo(const Check& c, std::ostream* os) { *os << c.name; }

// Spoilers, each on a copy of the game's content.
void edit_json(const fs::path& file, const std::function<void(Json&)>& edit) {
  Json j = read_json(file);
  edit(j);
  write_json(file, j);
}
void insert_after(const fs::path& root, const std::string& after, const std::string& name) {
  edit_json(root / "project.json", [&](Json& p) {
    Json order = Json::array();
    for (const Json& n : p["build_order"]) {
      order.push_back(n);
      if (n == after) order.push_back(name);
    }
    p["build_order"] = order;
  });
}

const Check kChecks[] = {
    {"hazards", hazards_without_a_way_in_or_out,
     [](const fs::path& root) {
       std::ofstream(root / "templates" / "StoneThorns.json")
           << R"({"name": "StoneThorns", "tag": "SoftDamage", "components": [{"type": "BoxCollider"}]})";
     },
     "'StoneThorns' hurts the hero as a wall"},
    {"pickup_sounds", pickups_without_their_sound,
     [](const fs::path& root) {
       edit_json(root / "scenes" / "stage_2.tmj", [](Json& map) {
         for (Json& layer : map["layers"])
           if (layer.contains("objects"))
             for (Json& o : layer["objects"])
               if (o["name"] == "MagicLibro") o.erase("properties");
       });
     },
     "'MagicLibro' plays no sound"},
    {"status_bar_group", status_bars_without_a_group,
     [](const fs::path& root) {
       edit_json(root / "templates" / "HUD.json", [](Json& hud) {
         Json& bar = hud["children"][0]["children"][0];
         Json kept = Json::array();
         for (const Json& comp : bar["components"])
           if (comp["type"] != "CanvasGroup") kept.push_back(comp);
         bar["components"] = kept;
       });
     },
     "the status bar has no CanvasGroup"},
    {"card_chain", cards_leading_elsewhere,
     [](const fs::path& root) { insert_after(root, "Transition2", "Transition3"); },
     "Transition2 announces stage_2 but leads into Transition3"},
    {"placeholders", reachable_placeholders, [](const fs::path& root) { insert_after(root, "stage_2", kPlaceholder); },
     "leads a player to the placeholder"},
    {"text_keys", texts_missing_in_a_language,
     [](const fs::path& root) {
       edit_json(root / "texts" / "en.json", [](Json& t) { t["prompt.only_english"] = "Hi"; });
     },
     "\"prompt.only_english\" has no Spanish text"},
    {"zone_names", zones_without_a_name,
     [](const fs::path& root) {
       for (const char* lang : {"en", "es"})
         edit_json(root / "texts" / (std::string(lang) + ".json"), [](Json& t) { t.erase("zone.stage_2"); });
     },
     "stage_2 has no zone name"},
};

class ContentFaults : public ::testing::TestWithParam<Check> {
 protected:
  static void SetUpTestSuite() { shipped_ = new Content(TORVUND_CONTENT_DIR); }
  static void TearDownTestSuite() {
    delete shipped_;
    shipped_ = nullptr;
  }
  static Content* shipped_;
};
Content* ContentFaults::shipped_ = nullptr;

TEST_P(ContentFaults, TheShippedContentHasNone) { EXPECT_EQ(GetParam().run(*shipped_), Faults{}); }

TEST_P(ContentFaults, ACopySpoiledWithOneIsCaught) {
  TempContent copy;
  copy.copy_game_folders({"templates", "animations", "art", "texts", "sprites", "scenes", "sounds"});
  copy.copy_game_files({"project.json"});
  GetParam().spoil(copy.root());
  const Faults found = GetParam().run(Content(copy.root()));
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& f) {
    return f.find(GetParam().found) != std::string::npos;
  })) << ::testing::PrintToString(found);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContentFaults, ::testing::ValuesIn(kChecks),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace torvund::testing::content
