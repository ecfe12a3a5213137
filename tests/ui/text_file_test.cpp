// Story texts are read from content/texts only, within a size cap; anything else reads empty.
#include "ui/text_file.hpp"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/content_error.hpp"
#include "tests/ui/menu_fixture.hpp"

namespace torvund::testing::menus {
namespace {
namespace fs = std::filesystem;

TEST(TextFileTest, ReadsOnlyRegularFilesInsideTheTextsFolder) {
  MenuFolder folder;
  folder.write("texts/plain.txt", "one line\n");
  // Inner line breaks must come through as written, while the break at the very end is dropped.
  folder.write("texts/windows.txt", "two\r\nlines\r\n");
  folder.write("texts/deep/page.txt", "deeper");
  folder.write("secret.txt", "not a story");
  // One byte over the cap, the smallest size that must read empty.
  folder.write("texts/big.txt", std::string(TextFile::kMaxBytes + 1, 'x'));
  // Two links that differ in their target: this one leads out of the texts folder and reads empty,
  // the alias stays inside and reads as its target.
  fs::create_symlink(folder.root() / "secret.txt", folder.root() / "texts" / "escape.txt");
  fs::create_symlink(folder.root() / "texts" / "plain.txt", folder.root() / "texts" / "alias.txt");
  fs::create_directories(folder.root() / "texts" / "folder.txt");
  MenuStage stage(folder, kTitleIndex);
  struct Case {
    const char* name;
    const char* text;
  };
  // Names carry no extension. The file behind "../secret" does exist, so its empty result comes
  // from the refused path and not from a missing file.
  for (const Case& c : {Case{"plain", "one line"}, Case{"windows", "two\r\nlines"}, Case{"deep/page", "deeper"},
                        Case{"alias", "one line"}, Case{"escape", ""}, Case{"big", ""}, Case{"missing", ""},
                        Case{"folder", ""}, Case{"../secret", ""}, Case{"", ""}}) {
    EXPECT_EQ(TextFile(c.name).text(stage.engine()), c.text) << c.name;
  }
}

TEST(TextFileTest, ANameThatIsNotPlainStopsTheSceneLoad) {
  MenuFolder folder;
  folder.write("scenes/typing.json", R"({"objects": [{"name": "Typer",
    "components": [{"type": "myEffectTypewriterText", "txt1": "../secret"}]}]})");
  // A plain Stage, so the load happens inside the try below.
  Stage stage(folder.root());
  try {
    stage.load("typing");
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    // The message must name the offending field.
    EXPECT_NE(std::string(e.what()).find("txt1"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace torvund::testing::menus
