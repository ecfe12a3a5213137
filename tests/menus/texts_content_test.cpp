// Every text the shipped scenes and templates name exists in English and in Spanish: the keys
// of TextByKey in content/texts/en.json and es.json, the typed pages' two text files.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_kit/texts.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/text_file.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One component and the trail of names that leads to it, which failure messages print. The
// component is a copy, because the parsed file it comes from is gone once shipped_components moves
// to the next one.
struct Found {
  std::string where;
  Json component;
};

// Walks an object depth first and adds its components before those of its children. The trail
// grows by one name a level, as in "scenes/x.json > Menu > Title"; an unnamed object shows its
// template, or "?" when it has neither.
void collect(const Json& object, const std::string& where, std::vector<Found>& out) {
  if (!object.is_object()) return;
  const std::string here = where + " > " + object.value("name", object.value("template", std::string("?")));
  if (object.contains("components")) {
    for (const Json& c : object["components"]) out.push_back({here, c});
  }
  if (object.contains("children")) {
    for (const Json& child : object["children"]) collect(child, here, out);
  }
}

std::vector<Found> shipped_components() {
  std::vector<Found> out;
  const fs::path root = TORVUND_CONTENT_DIR;
  for (const char* dir : {"scenes", "templates"}) {
    // Subfolders are not entered, and the order of files is unspecified, so nothing may depend on
    // the order of the result.
    for (const auto& entry : fs::directory_iterator(root / dir)) {
      if (entry.path().extension() != ".json") continue;
      const Json j = Json::parse(std::ifstream(entry.path()));
      const std::string file = std::string(dir) + "/" + entry.path().filename().string();
      // A file with an "objects" list holds several roots; without one, the file itself is the
      // single root.
      if (j.contains("objects")) {
        for (const Json& o : j["objects"]) collect(o, file, out);
      } else {
        collect(j, file, out);
      }
    }
  }
  return out;
}

TEST(ShippedTexts, EveryKeyAndEveryTypedPageExistsInBothLanguages) {
  EngineFixture f(TORVUND_CONTENT_DIR);
  const GameTexts& texts = f.engine->service<GameTexts>();
  int keys = 0, pages = 0;
  for (const Found& found : shipped_components()) {
    const std::string type = found.component.value("type", "");
    if (type == "TextByKey") {
      for (const char* field : {"key", "keyConsole", "keyHandheld"}) {
        const std::string key = found.component.value(field, "");
        // An absent field reads as "", so it is skipped and not counted.
        if (key.empty()) continue;
        ++keys;
        for (Language l : {Language::english, Language::spanish})
          EXPECT_FALSE(texts.get(key, l).empty()) << found.where << ": \"" << key << "\"";
        // Asks for the key in each language by itself, where the loop above only shows that some
        // text came back.
        EXPECT_TRUE(texts.has(key, Language::english) && texts.has(key, Language::spanish))
            << found.where << ": \"" << key << "\" is missing in one language";
      }
    }
    if (type == "myEffectTypewriterText") {
      ++pages;
      const TextFile english(found.component.value("txt1", ""));
      const TextFile spanish(found.component.value("txt2", ""));
      EXPECT_FALSE(english.text(*f.engine).empty()) << found.where << ": " << english.name();
      EXPECT_FALSE(spanish.text(*f.engine).empty()) << found.where << ": " << spanish.name();
      // Catches a page left untranslated, or both fields naming one file.
      EXPECT_NE(english.text(*f.engine), spanish.text(*f.engine)) << found.where << ": the same text twice";
    }
  }
  // Without these lower bounds the test would pass if the walk found nothing. For pages, 4 scenes
  // of 5 plus 1 give 21.
  EXPECT_GT(keys, 30) << "the dialogue, the story prompts and the credits";
  EXPECT_GE(pages, 21) << "four story scenes of five pages, and the mage's words";
}

}  // namespace
}  // namespace torvund::testing
