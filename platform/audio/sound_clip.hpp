#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/field_traits.hpp"

namespace torvund {

struct Clip;

// A reference to a sound under content/sounds by name ("jump" finds jump.wav or jump.ogg).
// Content gives it as a string (`"s_Salto": "jump"`) or null for none. The audio system
// caches the loaded clip in it, so playing the same reference again looks nothing up.
class SoundClip {
 public:
  SoundClip() = default;
  explicit SoundClip(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const SoundClip& o) const { return name_ == o.name_; }

 private:
  friend class AudioSystem;
  std::string name_;
  // Which audio system (by serial) filled the cache; another one looks the name up again.
  mutable std::shared_ptr<const Clip> cached_;
  mutable std::uint64_t cached_by_ = 0;
};

// The name is checked as content is read; whether the file exists and is a WAV or OGG is
// checked when the clip is first played (content fields cannot see the content folder).
template <>
struct FieldTraits<SoundClip> : ValueFieldTraits<SoundClip> {
  static constexpr const char* name = "sound";
  static SoundClip parse(const Json& j, PrepareContext& ctx) {
    if (j.is_null()) return {};
    if (!j.is_string()) field_type_error("sound name", j);
    const auto s = j.get<std::string>();
    if (s.empty()) return {};
    return SoundClip(ctx.asset_named("sound", s));
  }
  static Json dump(const SoundClip& c) { return c ? Json(c.name()) : Json(nullptr); }
};

}  // namespace torvund
