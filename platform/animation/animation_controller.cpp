/*
 * Turns the JSON of one animation controller into an immutable AnimationController, or throws a
 * ContentError at the first mistake. parse creates a ControllerReader, which reads parameters,
 * clips and states before the entry and the transitions, because the later parts refer to the
 * earlier ones by name and are stored as indices. While it descends, Scope objects keep a stack of
 * places that fail joins into the message. The finished controller then answers name lookups
 * through its two maps, and a clip maps a time to a frame.
 */
#include "platform/animation/animation_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "platform/content/content_error.hpp"
#include "platform/content/content_library.hpp"
#include "platform/core/json_reader.hpp"

namespace torvund {

using Json = nlohmann::json;

namespace {

constexpr double kMaxFps = 1000.0;
constexpr double kMaxSpeed = 100.0;
// Also keeps a clip's frame count well inside int, which the event range check casts it to.
constexpr std::size_t kMaxFrames = 10000;

const char* type_word(ParameterType t) {
  switch (t) {
    case ParameterType::boolean: return "bool";
    case ParameterType::floating: return "float";
    case ParameterType::integer: return "int";
    case ParameterType::trigger: return "trigger";
  }
  return "?";
}

std::string shown(const Json& j) {
  // A scalar is shown with its value, such as number 5; a list or object gives its type name
  // alone, which keeps messages short.
  return j.is_primitive() ? std::string(j.type_name()) + " " + j.dump() : j.type_name();
}

}  // namespace

// Walks one controller file keeping the place it is at, so every error names file and place
// the way scene errors do.
class ControllerReader {
 public:
  explicit ControllerReader(std::string source) : source_(std::move(source)) {}

  AnimationController read(const Json& j, std::string name) {
    AnimationController c;
    c.name_ = std::move(name);
    if (!j.is_object()) fail("expected an object, got " + shown(j));
    only_keys(j, {"parameters", "clips", "states", "transitions", "entry"});

    if (j.contains("parameters")) {
      const Json& ps = list(j, "parameters");
      for (std::size_t i = 0; i < ps.size(); ++i) {
        Scope s(*this, "parameters[" + std::to_string(i) + "]");
        AnimationParameter p = parameter(ps[i]);
        // The size before push_back is the index the parameter is about to get, so map and vector
        // agree as long as both steps stay together. emplace refuses a name already present, which
        // is how duplicates are found.
        if (!c.parameter_by_name_.emplace(p.name, c.parameters_.size()).second)
          fail("a second parameter named '" + p.name + "'");
        c.parameters_.push_back(std::move(p));
      }
    }

    std::map<std::string, std::size_t, std::less<>> clip_by_name;
    if (!j.contains("clips")) fail("'clips': missing");
    const Json& cs = list(j, "clips");
    for (std::size_t i = 0; i < cs.size(); ++i) {
      Scope s(*this, "clips[" + std::to_string(i) + "]");
      AnimationClip clip = this->clip(cs[i]);
      if (!clip_by_name.emplace(clip.name, c.clips_.size()).second) fail("a second clip named '" + clip.name + "'");
      c.clips_.push_back(std::move(clip));
    }

    if (!j.contains("states")) fail("'states': missing");
    const Json& ss = list(j, "states");
    // entry_ defaults to index 0, so without an 'entry' key the first state starts; an empty list
    // would leave that index pointing at nothing.
    if (ss.empty()) fail("'states': a controller needs at least one state");
    for (std::size_t i = 0; i < ss.size(); ++i) {
      Scope s(*this, "states[" + std::to_string(i) + "]");
      AnimationState st = state(ss[i], clip_by_name);
      if (!c.state_by_name_.emplace(st.name, c.states_.size()).second) fail("a second state named '" + st.name + "'");
      c.states_.push_back(std::move(st));
    }

    if (j.contains("entry")) {
      Scope s(*this, "'entry'");
      c.entry_ = state_named(c, j["entry"]);
    }

    if (j.contains("transitions")) {
      const Json& ts = list(j, "transitions");
      for (std::size_t i = 0; i < ts.size(); ++i) {
        std::string label = "transitions[" + std::to_string(i) + "]";
        // The names are added to the label only when both are strings, since get<std::string>
        // throws on other types; malformed ones are left for transition to report. A good one
        // reads transitions[0] (idle -> run).
        if (ts[i].is_object() && ts[i].contains("from") && ts[i].contains("to") && ts[i]["from"].is_string() &&
            ts[i]["to"].is_string())
          label += " (" + ts[i]["from"].get<std::string>() + " -> " + ts[i]["to"].get<std::string>() + ")";
        Scope s(*this, label);
        c.transitions_.push_back(transition(ts[i], c));
      }
    }
    return c;
  }

 private:
  // Pushes a place for the lifetime of a block and pops it on each way out, including a throw.
  // Copying is disabled because a second destructor would pop a place it did not push.
  struct Scope {
    Scope(ControllerReader& r, std::string p) : reader(r) { reader.at_.push_back(std::move(p)); }
    ~Scope() { reader.at_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ControllerReader& reader;
  };

  // Builds the text while the scopes are still alive, as unwinding starts only with the throw. A
  // zero rate in the third clip gives SOURCE: clips[2] 'walk' > 'fps': must be above 0.
  [[noreturn]] void fail(const std::string& what) const {
    std::string where;
    for (const auto& p : at_) {
      if (!where.empty()) where += " > ";
      where += p;
    }
    throw ContentError(source_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  void only_keys(const Json& j, std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, v] : j.items()) {
      // Without this check a misspelt optional key would pass unnoticed and its default would be
      // used.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail("unknown key '" + shown_name(key) + "'");
    }
  }

  const Json& list(const Json& j, const char* key) const {
    // The const operator[] does not insert a missing key and is undefined for one, so callers test
    // contains first. The same holds for number and boolean below. The returned reference points
    // into the JSON.
    const Json& v = j[key];
    if (!v.is_array()) fail(std::string("'") + key + "': expected a list, got " + shown(v));
    return v;
  }

  // A plain name: it may reach a file name (sprites) or the dump, so the content rules apply.
  std::string name_in(const Json& j, const char* key, const char* what) {
    if (!j.contains(key)) fail(std::string("'") + key + "': missing");
    Scope s(*this, std::string("'") + key + "'");
    return plain_name(j[key], what);
  }

  std::string plain_name(const Json& v, const char* what) const {
    if (!v.is_string()) fail(std::string("expected a ") + what + " name, got " + shown(v));
    std::string n = v.get<std::string>();
    if (!ContentLibrary::is_safe_name(n)) fail("'" + n + "' is not a plain " + what + " name");
    return n;
  }

  double number(const Json& j, const char* key, double low, double high) {
    Scope s(*this, std::string("'") + key + "'");
    const Json& v = j[key];
    if (!v.is_number()) fail("expected a number, got " + shown(v));
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < low || d > high)
      fail("out of range " + Json(low).dump() + ".." + Json(high).dump() + ": " + v.dump());
    return d;
  }

  bool boolean(const Json& j, const char* key) {
    Scope s(*this, std::string("'") + key + "'");
    const Json& v = j[key];
    if (!v.is_boolean()) fail("expected true or false, got " + shown(v));
    return v.get<bool>();
  }

  int whole(const Json& v) const {
    if (v.is_number_integer()) {
      const auto n = v.get<std::int64_t>();
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    } else if (v.is_number_float()) {
      const double d = v.get<double>();
      // Accepts a float without a fraction, such as 3.0, and rejects 2.5. The limit is tested
      // before the cast, which would be undefined for a value outside int.
      if (std::floor(d) == d && std::fabs(d) < 2147483647.0) return static_cast<int>(d);
    }
    fail("expected a whole number, got " + shown(v));
  }

  float single(const Json& v) const {
    if (!v.is_number()) fail("expected a number, got " + shown(v));
    const double d = v.get<double>();
    // The limit lies below the largest float, about 3.4e38, so the narrowing below stays finite.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) fail("float out of range: " + v.dump());
    return static_cast<float>(d);
  }

  AnimationParameter parameter(const Json& j) {
    if (!j.is_object()) fail("expected an object, got " + shown(j));
    only_keys(j, {"name", "type", "default"});
    AnimationParameter p;
    p.name = name_in(j, "name", "parameter");
    if (!j.contains("type")) fail("'type': missing (bool, float, int or trigger)");
    {
      Scope s(*this, "'type'");
      const Json& t = j["type"];
      // A type that is not a string becomes an empty word, matches no branch and ends in the same
      // error as an unknown one.
      const std::string word = t.is_string() ? t.get<std::string>() : std::string();
      if (word == "bool")
        p.type = ParameterType::boolean;
      else if (word == "float")
        p.type = ParameterType::floating;
      else if (word == "int")
        p.type = ParameterType::integer;
      else if (word == "trigger")
        p.type = ParameterType::trigger;
      else
        fail("expected bool, float, int or trigger, got " + shown(t));
    }
    // The type has to be known by now: it decides which field of initial is filled and what JSON
    // is accepted. Without a default the value stays false, 0 or 0.0.
    if (j.contains("default")) {
      Scope s(*this, "'default'");
      const Json& d = j["default"];
      switch (p.type) {
        case ParameterType::boolean:
          if (!d.is_boolean()) fail("expected true or false, got " + shown(d));
          p.initial.b = d.get<bool>();
          break;
        case ParameterType::floating: p.initial.f = single(d); break;
        case ParameterType::integer: p.initial.i = whole(d); break;
        case ParameterType::trigger: fail("a trigger has no default (it starts unset)");
      }
    }
    return p;
  }

  AnimationClip clip(const Json& j) {
    if (!j.is_object()) fail("expected an object, got " + shown(j));
    only_keys(j, {"name", "frames", "fps", "loop", "events"});
    AnimationClip c;
    c.name = name_in(j, "name", "clip");
    // Extends the place that read pushed for this entry, so later errors show the clip's name
    // beside its index. It needs that scope on top of the stack.
    at_.back() += " '" + c.name + "'";
    if (!j.contains("frames")) fail("'frames': missing");
    {
      const Json& fs = list(j, "frames");
      Scope s(*this, "'frames'");
      if (fs.empty()) fail("a clip needs at least one frame");
      if (fs.size() > kMaxFrames) fail("more than " + std::to_string(kMaxFrames) + " frames");
      for (std::size_t i = 0; i < fs.size(); ++i) {
        Scope e(*this, "[" + std::to_string(i) + "]");
        c.frames.push_back(plain_name(fs[i], "sprite"));
      }
    }
    if (j.contains("fps")) {
      c.fps = number(j, "fps", 0.0, kMaxFps);
      Scope s(*this, "'fps'");
      // number lets 0 through, but event times and the clip length divide by fps.
      if (!(c.fps > 0.0)) fail("must be above 0");
    }
    if (j.contains("loop")) c.loop = boolean(j, "loop");
    if (j.contains("events")) {
      const Json& es = list(j, "events");
      for (std::size_t i = 0; i < es.size(); ++i) {
        Scope s(*this, "events[" + std::to_string(i) + "]");
        const Json& e = es[i];
        if (!e.is_object()) fail("expected an object, got " + shown(e));
        only_keys(e, {"frame", "call"});
        AnimationEvent ev;
        if (!e.contains("frame")) fail("'frame': missing");
        {
          Scope f(*this, "'frame'");
          ev.frame = whole(e["frame"]);
          const int last = static_cast<int>(c.frames.size());
          // With 4 frames, 0 to 4 are accepted; hence > rather than >=, so the end can carry an
          // event.
          if (ev.frame < 0 || ev.frame > last)
            fail("out of range 0.." + std::to_string(last) + " (the clip's frames, or its end): " + e["frame"].dump());
        }
        ev.operation = name_in(e, "call", "operation");
        // Uses the fps read above, so events must be read after it: frame 6 at 12 fps gives 0.5 s.
        ev.time = static_cast<double>(ev.frame) / c.fps;
        c.events.push_back(std::move(ev));
      }
      // Events may be listed in any order in the file; a stable sort is what keeps those on one
      // frame in their listed order.
      std::stable_sort(c.events.begin(), c.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.frame < b.frame; });
    }
    return c;
  }

  AnimationState state(const Json& j, const std::map<std::string, std::size_t, std::less<>>& clips) {
    if (!j.is_object()) fail("expected an object, got " + shown(j));
    only_keys(j, {"name", "clip", "speed"});
    AnimationState s;
    s.name = name_in(j, "name", "state");
    at_.back() += " '" + s.name + "'";
    const std::string clip = name_in(j, "clip", "clip");
    const auto it = clips.find(clip);
    if (it == clips.end()) {
      // name_in has already popped its 'clip' place, so it is pushed again for this error.
      Scope c(*this, "'clip'");
      fail("no clip named '" + clip + "' in this file");
    }
    s.clip = it->second;
    if (j.contains("speed")) s.speed = number(j, "speed", 0.0, kMaxSpeed);
    return s;
  }

  std::size_t state_named(const AnimationController& c, const Json& v) const {
    const std::string n = plain_name(v, "state");
    const auto it = c.state_by_name_.find(n);
    if (it == c.state_by_name_.end()) fail("no state named '" + n + "' in this file");
    return it->second;
  }

  AnimationTransition transition(const Json& j, const AnimationController& c) {
    if (!j.is_object()) fail("expected an object, got " + shown(j));
    only_keys(j, {"from", "to", "conditions", "exitTime"});
    AnimationTransition t;
    if (!j.contains("from")) fail("'from': missing (a state name, or \"*\" for any state)");
    {
      Scope s(*this, "'from'");
      if (j["from"] == "*")
        t.from = AnimationTransition::kAnyState;
      else
        t.from = state_named(c, j["from"]);
    }
    if (!j.contains("to")) fail("'to': missing");
    {
      Scope s(*this, "'to'");
      t.to = state_named(c, j["to"]);
    }
    if (j.contains("exitTime")) t.exit_time = number(j, "exitTime", 0.0, 1.0e6);
    if (j.contains("conditions")) {
      const Json& cs = list(j, "conditions");
      for (std::size_t i = 0; i < cs.size(); ++i) {
        Scope s(*this, "conditions[" + std::to_string(i) + "]");
        t.conditions.push_back(condition(cs[i], c));
      }
    }
    return t;
  }

  // The type of the named parameter decides which test is allowed: none for a trigger, "is" for a
  // bool, and exactly one of the four comparisons for an int or float. For an int parameter,
  // "less": 3 becomes op less with operand.i 3.
  AnimationCondition condition(const Json& j, const AnimationController& c) {
    if (!j.is_object()) fail("expected an object, got " + shown(j));
    only_keys(j, {"param", "is", "greater", "less", "equals", "notEquals"});
    AnimationCondition cond;
    const std::string name = name_in(j, "param", "parameter");
    const auto index = c.parameter_index(name);
    if (!index) {
      Scope s(*this, "'param'");
      fail("no parameter named '" + name + "' in this file");
    }
    cond.parameter = *index;
    const ParameterType type = c.parameters_[*index].type;

    static constexpr std::pair<const char*, Comparison> kTests[] = {
        {"greater", Comparison::greater},
        {"less", Comparison::less},
        {"equals", Comparison::equals},
        {"notEquals", Comparison::not_equals},
    };
    std::vector<std::string> given;
    for (const auto& [key, v] : j.items()) {
      if (key != "param") given.push_back(key);
    }
    const std::string kind = std::string(type_word(type)) + " parameter '" + name + "'";
    if (type == ParameterType::trigger) {
      if (!given.empty())
        fail("'" + given.front() + "' does not apply to " + kind + " (a trigger needs only \"param\")");
      cond.op = Comparison::trigger_set;
      return cond;
    }
    if (type == ParameterType::boolean) {
      if (given.size() != 1 || given.front() != "is") fail(kind + " needs exactly \"is\": true or false");
      cond.op = boolean(j, "is") ? Comparison::is_true : Comparison::is_false;
      return cond;
    }
    if (given.size() != 1 || given.front() == "is")
      fail(kind + " needs exactly one of \"greater\", \"less\", \"equals\", \"notEquals\"");
    for (const auto& [key, op] : kTests) {
      if (given.front() != key) continue;
      cond.op = op;
      Scope s(*this, std::string("'") + key + "'");
      if (type == ParameterType::integer)
        cond.operand.i = whole(j[key]);
      else
        cond.operand.f = single(j[key]);
    }
    return cond;
  }

  std::string source_;
  std::vector<std::string> at_;
};

// Turns a clip time into a frame index, held at the last frame once the time passes it; wrapping a
// looping clip is left to the caller. At 12 fps with 4 frames, 0.25 s gives 3 and 1 s gives 12,
// held at 3. The frame list must not be empty, or size() - 1 would wrap; parsed clips satisfy
// this.
std::size_t AnimationClip::frame_at(double t) const {
  const double f = std::floor((t + kAnimationEpsilon) * fps);
  // Written as a negation so that NaN, like a negative time, gives frame 0.
  if (!(f > 0.0)) return 0;
  const auto last = frames.size() - 1;
  return f >= static_cast<double>(last) ? last : static_cast<std::size_t>(f);
}

AnimationController AnimationController::parse(const Json& j, std::string name, const std::string& source) {
  return ControllerReader(source).read(j, std::move(name));
}

std::optional<std::size_t> AnimationController::parameter_index(std::string_view name) const {
  // The map's transparent comparator allows a string_view lookup without building a string. The
  // index returned is the position in parameters().
  const auto it = parameter_by_name_.find(name);
  if (it == parameter_by_name_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::size_t> AnimationController::state_index(std::string_view name) const {
  const auto it = state_by_name_.find(name);
  if (it == state_by_name_.end()) return std::nullopt;
  return it->second;
}

}  // namespace torvund
