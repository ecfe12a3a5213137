// The game as a player's machine gets it: this build installed with `cmake --install` into a
// temporary prefix, its layout, its desktop entry and metainfo through their validators, and
// the installed binary started from elsewhere, finding its own content.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/run_binary.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {
namespace fs = std::filesystem;

const std::string kAppId = TORVUND_APP_ID;
const fs::path kSourceContent = TORVUND_CONTENT_DIR;

using ShellRun = BinaryRun;
ShellRun shell(const std::string& command) { return run_command(command); }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string slurp(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface load_rgba(const fs::path& png) {
  Surface loaded(IMG_Load(png.c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
  std::uint32_t v = 0;
  std::memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  return v;
}

// The install is made once per test process (ctest runs each test in its own) and carries one
// extra scene that only the installed content has, so a run that reaches it proves which
// content folder the game chose.
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<TempContent>();
    root_ = temp_->root();
    fs::create_directories(root_ / "elsewhere");
    install_ =
        shell(std::string(TORVUND_CMAKE) + " --install " + quoted(TORVUND_BUILD_DIR) + " --prefix " + quoted(prefix()));
    if (install_.code != 0) return;
    const fs::path project = content() / "project.json";
    auto json = nlohmann::json::parse(slurp(project));
    json["build_order"].push_back("install_probe");
    std::ofstream(project, std::ios::trunc) << json.dump(2);
    std::ofstream(content() / "scenes" / "install_probe.json") << R"({"objects": []})";
  }
  static void TearDownTestSuite() { temp_.reset(); }
  void SetUp() override { ASSERT_EQ(install_.code, 0) << install_.output; }

  static fs::path prefix() { return root_ / "prefix"; }
  static fs::path content() { return prefix() / "share" / "torvund" / "content"; }
  static fs::path desktop_file() { return prefix() / "share" / "applications" / (kAppId + ".desktop"); }
  static fs::path metainfo_file() { return prefix() / "share" / "metainfo" / (kAppId + ".metainfo.xml"); }
  static fs::path icon_file(int size) {
    const std::string s = std::to_string(size);
    return prefix() / "share" / "icons" / "hicolor" / (s + "x" + s) / "apps" / (kAppId + ".png");
  }
  // A command started from a folder that is neither the source tree nor the build, with no
  // TORVUND_CONTENT unless `env` sets one.
  static ShellRun run_elsewhere(const std::string& env, const std::string& command) {
    return shell("cd " + quoted(root_ / "elsewhere") + " && env -u TORVUND_CONTENT " + env + " " + command);
  }

  static inline std::unique_ptr<TempContent> temp_;
  static inline fs::path root_;
  static inline ShellRun install_;
};

TEST_F(InstallTest, BinaryContentDesktopFilesAndIconsLandInTheirPlaces) {
  const fs::path bin = prefix() / "bin" / "torvund";
  ASSERT_TRUE(fs::is_regular_file(bin));
  EXPECT_NE(fs::status(bin).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(fs::is_regular_file(desktop_file()));
  EXPECT_TRUE(fs::is_regular_file(metainfo_file()));

  // Every content file is installed except the art and sound sources, which the game never
  // reads; that includes what the build generated into content/sprites and content/sounds.
  for (const auto& entry : fs::recursive_directory_iterator(kSourceContent)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), kSourceContent);
    const std::string top = rel.begin()->string();
    const bool source = top == "sound_src" || (top == "art" && rel.extension() == ".txt");
    EXPECT_EQ(fs::is_regular_file(content() / rel), !source) << rel;
  }
  // ... and the build did generate them: each source has its outputs in the install.
  for (const auto& entry : fs::recursive_directory_iterator(kSourceContent / "art")) {
    if (entry.path().extension() != ".txt") continue;
    fs::path sprite = content() / "sprites" / fs::relative(entry.path(), kSourceContent / "art");
    EXPECT_TRUE(fs::is_regular_file(sprite.replace_extension(".png"))) << sprite;
    EXPECT_TRUE(fs::is_regular_file(sprite.replace_extension(".json"))) << sprite;
  }
  for (const auto& entry : fs::recursive_directory_iterator(kSourceContent / "sound_src")) {
    if (entry.path().extension() != ".json") continue;
    fs::path sound = content() / "sounds" / fs::relative(entry.path(), kSourceContent / "sound_src");
    EXPECT_TRUE(fs::is_regular_file(sound.replace_extension(".wav"))) << sound;
  }

  // The icon at each size is the same pixel art with hard edges: every pixel equals the one
  // it covers in the smallest.
  const Surface small = load_rgba(icon_file(16));
  ASSERT_TRUE(small) << IMG_GetError();
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const Surface icon = load_rgba(icon_file(size));
    ASSERT_TRUE(icon) << icon_file(size) << ": " << IMG_GetError();
    ASSERT_EQ(icon->w, size);
    ASSERT_EQ(icon->h, size);
    int wrong = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) wrong += pixel(*icon, x, y) != pixel(*small, x * 16 / size, y * 16 / size);
    EXPECT_EQ(wrong, 0) << size;
  }
}

// The installed binary is stripped and points at its debug info, which only the "debug"
// component installs, by build id, where gdb finds it.
TEST_F(InstallTest, TheBinaryIsStrippedAndItsDebugInfoInstallsApart) {
  const fs::path bin = prefix() / "bin" / "torvund";
  const ShellRun sections = shell("readelf -S " + quoted(bin));
  ASSERT_EQ(sections.code, 0) << sections.output;
  EXPECT_EQ(sections.output.find(".debug_info"), std::string::npos);
  EXPECT_NE(sections.output.find(".gnu_debuglink"), std::string::npos);
  EXPECT_FALSE(fs::exists(prefix() / "lib" / "debug")) << "debug info belongs to its own component";

  const fs::path apart = root_ / "debug_prefix";
  const ShellRun debug = shell(std::string(TORVUND_CMAKE) + " --install " + quoted(TORVUND_BUILD_DIR) +
                               " --component debug --prefix " + quoted(apart));
  ASSERT_EQ(debug.code, 0) << debug.output;
  const ShellRun id = shell("readelf -n " + quoted(bin) + " | sed -n 's/.*Build ID: //p'");
  ASSERT_EQ(id.code, 0);
  const std::string build_id = id.output.substr(0, id.output.find_first_of(" \n"));
  ASSERT_GT(build_id.size(), 2u) << id.output;
  const fs::path file = apart / "lib" / "debug" / ".build-id" / build_id.substr(0, 2) / (build_id.substr(2) + ".debug");
  ASSERT_TRUE(fs::is_regular_file(file)) << file;
  const ShellRun kept = shell("readelf -S " + quoted(file));
  EXPECT_NE(kept.output.find(".debug_info"), std::string::npos);
}

TEST_F(InstallTest, DesktopEntryAndMetainfoPassTheirValidatorsAndAgree) {
  const ShellRun desktop = shell("desktop-file-validate " + quoted(desktop_file()));
  EXPECT_EQ(desktop.code, 0) << desktop.output << "(desktop-file-utils: tools/install-deps.sh)";
  EXPECT_EQ(desktop.output, "");
  const ShellRun appstream = shell("appstreamcli validate --no-net " + quoted(metainfo_file()));
  EXPECT_EQ(appstream.code, 0) << appstream.output << "(appstream: tools/install-deps.sh)";

  // The names that tie them together: the desktop entry starts the installed binary and shows
  // the installed icon; the metainfo is launched by that entry.
  const std::string entry = slurp(desktop_file());
  EXPECT_NE(entry.find("\nExec=torvund\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos) << entry;
  const std::string meta = slurp(metainfo_file());
  EXPECT_NE(meta.find("<id>" + kAppId + "</id>"), std::string::npos);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"), std::string::npos);
  EXPECT_NE(meta.find("<binary>torvund</binary>"), std::string::npos);
  // The newest release comes first; a version bump needs its entry.
  const std::string release = "<release version=\"";
  const std::size_t at = meta.find(release);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(meta.substr(at + release.size(), meta.find('"', at + release.size()) - at - release.size()),
            TORVUND_VERSION);
}

// Which content a start chooses, seen through the scene only the installed copy has: the
// command line, then TORVUND_CONTENT, then the folder beside the binary, then the source tree.
TEST_F(InstallTest, EachStartFindsTheContentItShould) {
  const std::string installed_bin = quoted(prefix() / "bin" / "torvund");
  const std::string on_path = "PATH=" + quoted(prefix() / "bin") + ":\"$PATH\" torvund";
  const std::string build_bin = quoted(TORVUND_BINARY);
  const std::string probe = " --headless --frames 10 --scene install_probe";
  struct Case {
    const char* what;
    std::string env;
    std::string command;
    int code;
  };
  const Case cases[] = {
      {"installed, by path, the title", "", installed_bin + " --headless --frames 30", 0},
      {"installed, found on PATH, the title", "", on_path + " --headless --frames 30", 0},
      {"installed, by path", "", installed_bin + probe, 0},
      {"installed, found on PATH", "", on_path + probe, 0},
      {"TORVUND_CONTENT before the installed folder", "TORVUND_CONTENT=" + quoted(kSourceContent),
       installed_bin + probe, 2},
      {"--content before TORVUND_CONTENT", "TORVUND_CONTENT=" + quoted(content()),
       installed_bin + " --content " + quoted(kSourceContent) + probe, 2},
      {"--content names the installed folder", "TORVUND_CONTENT=" + quoted(kSourceContent),
       build_bin + " --content " + quoted(content()) + probe, 0},
      {"build tree: the source content", "", build_bin + " --headless --frames 30", 0},
      {"build tree: not an installed copy", "", build_bin + probe, 2},
  };
  for (const Case& c : cases) {
    const ShellRun r = run_elsewhere(c.env, c.command);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.output;
    if (c.code == 2) {
      EXPECT_NE(r.output.find("install_probe"), std::string::npos) << c.what << "\n" << r.output;
    }
  }
}

TEST_F(InstallTest, AMovedInstallStillFindsItsContent) {
  const fs::path moved = root_ / "moved";
  fs::rename(prefix(), moved);
  const ShellRun r =
      run_elsewhere("", quoted(moved / "bin" / "torvund") + " --headless --frames 10 --scene install_probe");
  fs::rename(moved, prefix());
  EXPECT_EQ(r.code, 0) << r.output;
}

}  // namespace
}  // namespace torvund::testing
