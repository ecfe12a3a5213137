/*
 * Checks the text tables in two ways: the shipped content is compared key by key between English
 * and Spanish, and small tables written to a temporary folder show the fallback between languages
 * and the error for a malformed entry. In each test the engine fixture is given a content root,
 * and the texts are then read through the engine.
 */
#include "game_kit/texts.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

namespace torvund {
namespace {

// The shipped tables: a player never meets a key that one language lacks.
TEST(GameTexts, EveryShippedKeyExistsInBothLanguages) {
  testing::EngineFixture f(TORVUND_CONTENT_DIR);
  const GameTexts& texts = f.engine->service<GameTexts>();
  ASSERT_FALSE(f.engine->fatal_error().has_value()) << *f.engine->fatal_error();
  for (const auto& [key, text] : texts.table(Language::english)) {
    EXPECT_TRUE(texts.has(key, Language::spanish)) << "es.json lacks \"" << key << "\"";
    EXPECT_FALSE(text.empty()) << "en.json: \"" << key << "\" is empty";
  }
  // The first loop cannot see a key that only Spanish has, so the comparison runs the other way
  // too.
  for (const auto& [key, text] : texts.table(Language::spanish)) {
    EXPECT_TRUE(texts.has(key, Language::english)) << "en.json lacks \"" << key << "\"";
    EXPECT_FALSE(text.empty()) << "es.json: \"" << key << "\" is empty";
  }
}

class TextsFolder : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("torvund_texts_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(root / "texts"); }
  void TearDown() override { std::filesystem::remove_all(root); }
  void write(const char* name, const std::string& text) { std::ofstream(root / "texts" / name) << text; }
};

TEST_F(TextsFolder, AMissingKeyFallsBackToTheOtherLanguageThenToNothing) {
  write("en.json", R"({"only_en": "Hello"})");
  write("es.json", R"({"both": "Sí"})");
  testing::EngineFixture f(root);
  EXPECT_EQ(game_text(*f.engine, "only_en", Language::spanish), "Hello");
  EXPECT_EQ(game_text(*f.engine, "both", Language::spanish), "Sí");
  EXPECT_EQ(game_text(*f.engine, "nowhere", Language::english), "");
}

TEST_F(TextsFolder, ABrokenTableStopsTheGameNamingTheFileAndKey) {
  // A number where a string belongs: the lookup yields an empty text, and the engine records the
  // fatal error.
  write("en.json", R"({"title": 3})");
  testing::EngineFixture f(root);
  EXPECT_EQ(game_text(*f.engine, "title", Language::english), "");
  ASSERT_TRUE(f.engine->fatal_error().has_value());
  EXPECT_NE(f.engine->fatal_error()->find("en.json: \"title\""), std::string::npos) << *f.engine->fatal_error();
}

}  // namespace
}  // namespace torvund
