#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace torvund::testing {

// A folder of a test's own under the system's temporary folder, removed with the object: a
// content folder the test writes (a project, scenes, templates, sprites), with folders or files
// of the game's own content copied in, or a scratch place for dumps, traces and settings.
class TempContent {
 public:
  // `game_folders`: folders of the game's content copied in at once ("sounds", "templates").
  explicit TempContent(std::initializer_list<const char*> game_folders = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvund-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder under " + pattern);
    root_ = pattern;
    copy_game_folders(game_folders);
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path path(const std::string& relative) const { return root_ / relative; }

  // Writes a file, making its folders; returns its path.
  std::filesystem::path write(const std::string& relative, std::string_view bytes) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Copies folders of the game's own content in, whole.
  void copy_game_folders(std::initializer_list<const char*> folders) const {
    for (const char* folder : folders) {
      std::filesystem::copy(game_content() / folder, root_ / folder, std::filesystem::copy_options::recursive);
    }
  }
  // Copies single files of the game's own content in ("templates/HUD.json").
  void copy_game_files(std::initializer_list<std::string> files) const {
    for (const std::string& file : files) {
      std::filesystem::create_directories((root_ / file).parent_path());
      std::filesystem::copy_file(game_content() / file, root_ / file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // The game's own project.json (layers, collisions, gravity) with a build order of the test's.
  void write_game_project(const std::vector<std::string>& build_order) const {
    std::ifstream in(game_content() / "project.json");
    nlohmann::json project = nlohmann::json::parse(in);
    project["build_order"] = build_order;
    write("project.json", project.dump(2));
  }

  static std::filesystem::path game_content() { return TORVUND_CONTENT_DIR; }

 private:
  std::filesystem::path root_;
};

}  // namespace torvund::testing
