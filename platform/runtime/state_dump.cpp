/*
 * Writes the running game into one JSON tree and boils its text down to a short hash, so two runs
 * can be compared by a few digits. The hash covers the dumped text itself: a field added, renamed
 * or formatted differently changes it, even when the game played the same.
 */
#include "platform/runtime/state_dump.hpp"

#include <cstdio>

#include "platform/audio/audio_system.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {

Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

std::string path_of(const SceneObject& o) {
  std::string p = o.name();
  // Climbs to the root, putting each ancestor in front: a gun held by a player under a stage gives
  // "stage/player/gun".
  for (const SceneObject* a = o.parent(); a != nullptr; a = a->parent()) p = a->name() + "/" + p;
  return p;
}

}  // namespace

Json dump_state(Engine& engine) {
  Json out;
  out["scene"] = engine.scenes().active_name();
  out["build_index"] = engine.scenes().active_index();
  out["frame"] = engine.time().frame_count();
  out["time"] = engine.time().precise_time();
  out["time_scale"] = engine.time().time_scale();
  out["statics"] = static_state().dump();
  // The volumes a player hears, so a run shows whether a stored volume reached the mixer.
  Json mixer = Json::object();
  // Asking for the service makes the audio system if nothing has used it yet.
  for (const auto& [name, db] : engine.service<AudioSystem>().mixer().parameters()) mixer[name] = db;
  out["mixer"] = std::move(mixer);
  Json objects = Json::array();
  for (const auto& ptr : engine.world().objects()) {
    const SceneObject& o = *ptr;
    // Objects marked removed can still be listed until the world drops them; they no longer count
    // as state.
    if (o.removed()) continue;
    Json j;
    j["name"] = o.name();
    j["path"] = path_of(o);
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.active_self();
    j["position"] = vec(o.position());
    j["rotation"] = vec(o.euler());
    j["scale"] = vec(o.lossy_scale());
    j["parent"] = o.parent() ? Json(path_of(*o.parent())) : Json(nullptr);
    Json comps = Json::array();
    for (const auto& c : o.components()) {
      Json cj;
      cj["type"] = std::string(c->type_name());
      cj["enabled"] = c->enabled();
      Json fields = Json::object();
      for (const auto& f : c->type().fields) fields[f.name] = f.dump(*c);
      cj["fields"] = std::move(fields);
      comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    objects.push_back(std::move(j));
  }
  out["objects"] = std::move(objects);
  return out;
}

std::string hash_text(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  // Bytes are taken unsigned, so those above 127 do not sign-extend into the upper bits. Empty
  // text returns the starting value, cbf29ce484222325.
  for (const unsigned char ch : text) {
    h ^= ch;
    h *= 0x100000001b3ULL;
  }
  // Sixteen zero-padded digits and the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string state_hash(Engine& engine) { return hash_text(dump_state(engine).dump()); }

}  // namespace torvund
