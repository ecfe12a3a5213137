#include "app/live_reload.hpp"

#include <exception>
#include <filesystem>
#include <optional>

#include "app/game_registry.hpp"
#include "game_kit/texts.hpp"
#include "game_kit/well_known.hpp"
#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {
namespace fs = std::filesystem;

// Room the hero needs around the spot he stood on, and how far below it ground may be.
constexpr float kHeroRoom = 0.3f;
constexpr float kGroundBelow = 60.0f;

std::string first_line(std::string text) {
  if (const auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text;
}

bool part_of(const SceneObject* o, const SceneObject& hero) {
  for (; o != nullptr; o = o->parent())
    if (o == &hero) return true;
  return false;
}

// The spot still exists: nothing solid fills it, and ground lies somewhere below it (a map
// cut shorter leaves no ground there).
bool spot_open(Engine& engine, const SceneObject& hero, Vec2 at) {
  const QuerySettings solid_only{false, true};
  for (const Collider* c : engine.physics().overlap_circle(at, kHeroRoom, LayerMask::all())) {
    if (!c->is_trigger() && !part_of(&c->object(), hero)) return false;
  }
  const auto below = engine.physics().ray_cast(at, Vec2{0.0f, -1.0f}, kGroundBelow, LayerMask::all(), solid_only);
  return below.has_value() && !part_of(below->object, hero);
}

// On screen the files are named inside the content folder, so the line stays short.
std::string on_screen(std::string line, const fs::path& root) {
  std::error_code ec;
  const std::string prefix = (fs::absolute(root, ec).lexically_normal() / "").string();
  for (auto at = line.find(prefix); at != std::string::npos; at = line.find(prefix, at)) line.erase(at, prefix.size());
  return line;
}

}  // namespace

LiveReload::LiveReload(Engine& engine, FileWatch::Options options) : engine_(engine), watch_(options) {
  watch_.watch(engine_.content().files_read());
}

bool LiveReload::step(double now) {
  // Files first read since the last look (a template copied in later) are watched too.
  watch_.watch(engine_.content().files_read());
  if (!watch_.poll(now)) return false;
  const std::string scene = engine_.scenes().active_name();
  std::string error = try_scene(scene);
  if (error.empty()) {
    try {
      reload(scene);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!error.empty()) {
    error = first_line(std::move(error));
    if (error != error_) log_error(error + " (still running the last good version)");
    error_ = error;
    engine_.set_notice(on_screen(error_, engine_.content().root()));
    return false;
  }
  error_.clear();
  engine_.set_notice({});
  ++reloads_;
  log_info("watch: " + scene + " loaded again");
  return true;
}

std::string LiveReload::try_scene(const std::string& scene) const {
  // The scratch scene's objects run their created moments, which may touch the game-wide
  // state; it is put back as it was.
  const auto restore = static_state().snapshot();
  std::string error;
  try {
    ComponentRegistry registry;
    register_all_components(registry);
    ContentLibrary content(engine_.content().root(), std::move(registry));
    content.load_project();
    const int index = content.scene_index(scene);
    if (index < 0)
      throw ContentError((content.root() / "project.json").string() + ": the scene '" + scene +
                         "' is no longer in the build order");
    Engine scratch(content);
    scratch.scenes().load_now(index);
    // The texts are read when a component first shows one; a broken file must not wait.
    const GameTexts texts(scratch);
    if (scratch.fatal_error()) throw ContentError(*scratch.fatal_error());
  } catch (const std::exception& e) {
    error = e.what();
  }
  restore();
  return error;
}

void LiveReload::reload(const std::string& scene) {
  std::optional<Vec3> stood;
  if (const SceneObject* hero = engine_.find(known::kFirstHero.name)) stood = hero->position();
  engine_.content().load_project();
  engine_.drop_service<GameTexts>();
  engine_.forget_content_files();
  engine_.scenes().load_now(engine_.content().scene_index(scene));
  SceneObject* hero = engine_.find(known::kFirstHero.name);
  if (hero && stood && spot_open(engine_, *hero, Vec2{stood->x, stood->y})) hero->set_position(*stood);
}

}  // namespace torvund
