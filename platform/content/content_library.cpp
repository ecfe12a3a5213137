/*
 * Reads a content folder's project description, scenes and templates under size and depth limits
 * and compiles the objects into ObjectDesc trees. load_project() has to run before scene(), which
 * takes its names from the build order, and before layer names are resolved. scene() and
 * template_named() hand their file to a fresh FileCompiler, which calls back into the library for
 * templates, so compiling recurses from file to file. Finished results are cached, and a chain of
 * the templates being compiled stops self-copies and runaway nesting. A bad field starts as a
 * FieldError and becomes a ContentError once file and place are added.
 */
#include "platform/content/content_library.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/content/tiled/tiled_map.hpp"
#include "platform/core/json_reader.hpp"

namespace torvund {
namespace fs = std::filesystem;

namespace {

// Where in a file an error was met: "object 'Hero' > component 'Body' > field 'mass'".
std::string place(const std::vector<std::string>& at) {
  std::string out;
  for (const auto& p : at) {
    if (!out.empty()) out += " > ";
    out += p;
  }
  return out;
}

// The keys compile() accepts on an object; it refuses others, so a misspelt key is an error
// instead of being ignored. A new key has to be added here as well as read there.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                                        "rotation", "scale", "components", "children", "template"};

// Compiles one file's objects. References are by name within the file, so every object is
// indexed (pre-order) before any field is read.
class FileCompiler final : public PrepareContext {
 public:
  FileCompiler(ContentLibrary& lib, std::string source, std::vector<std::string>& compiling)
      : lib_(lib), source_(std::move(source)), compiling_(compiling) {}

  std::vector<ObjectDesc> compile_roots(const Json& roots) {
    // Counted before anything is made of them, so a file of a million empty objects costs
    // one walk over its text's tree.
    std::size_t written = 0;
    for (const auto& r : roots) written += count_written(r);
    if (written > ContentLibrary::kMaxSceneObjects)
      throw ContentError(source_ + ": " + std::to_string(written) + " objects; a scene holds at most " +
                         std::to_string(ContentLibrary::kMaxSceneObjects));
    // Names of all roots are indexed before the first one is compiled, so a field can refer to an
    // object written further down the file.
    for (const auto& r : roots) index_names(r, "");
    std::vector<ObjectDesc> out;
    out.reserve(roots.size());
    // The count above saw what the file itself writes. This total takes in what templates bring:
    // ten roots that each place a template of 500 objects count as 10 there and as 5000 here.
    std::size_t made = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
      out.push_back(compile(roots[i]));
      made += out.back().object_count;
      if (made > ContentLibrary::kMaxSceneObjects)
        throw ContentError(source_ + ": object '" + out.back().name +
                           "': with the objects of its templates the file makes more than " +
                           std::to_string(ContentLibrary::kMaxSceneObjects) + " objects, the most a scene holds");
    }
    return out;
  }

  // --- PrepareContext ----------------------------------------------------------------------
  std::size_t object_index(const Json& ref) override {
    // "." is tested before the names and means the object whose components are being compiled. A
    // plain name finds the first object with it in pre-order; a path tells namesakes apart. With
    // A/Door written before B/Door, "Door" gives the one under A, and {"path": "B/Door"} gives the
    // other.
    if (ref.is_string()) {
      const auto name = ref.get<std::string>();
      if (name == ".") return current_index_;
      if (const auto it = first_named_.find(name); it != first_named_.end()) return it->second;
      throw FieldError("no object named '" + shown_name(name) + "' in this file");
    }
    if (ref.is_object() && ref.contains("path") && ref["path"].is_string()) {
      const auto path = ref["path"].get<std::string>();
      if (const auto it = first_at_path_.find(path); it != first_at_path_.end()) return it->second;
      throw FieldError("no object at path '" + path + "' in this file");
    }
    field_type_error("object reference (a name, \".\" or {\"path\": ...})", ref);
  }
  TemplateRef template_named(const std::string& name) override {
    // Reached when a field names a template. An error in that template's file is turned into a
    // FieldError, so the caller can put this file and the field's place in front of it.
    try {
      return lib_.template_named(name);
    } catch (const TemplateNestingError& e) {
      if (!compiling_.empty()) throw;  // said once, by the file the chain starts from
      throw FieldError(std::string("template '") + name + "': " + e.what());
    } catch (const ContentError& e) {
      throw FieldError(std::string("template '") + name + "': " + e.what());
    }
  }
  int layer_named(const std::string& name) override { return lib_.layer_named(name); }
  std::string asset_named(const std::string& kind, const std::string& name) override {
    // Checks the form of the name alone and hands it back unchanged; whether such an asset exists
    // is not looked up here.
    if (!ContentLibrary::is_safe_name(name))
      throw FieldError(kind + " name '" + shown_name(name) + "' is not a plain name");
    return name;
  }

 private:
  struct Named {
    std::string name;
    std::string path;
    std::size_t index;
  };

  // Gives every entry of the tree a place in names_, even one that is not an object or has no
  // name, because compile() later counts the same entries and the numbers must agree. Malformed
  // entries are not reported here but left for compile(), which can say where they are.
  void index_names(const Json& j, const std::string& parent_path) {
    std::string name = j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    // A placed template without a name of its own is indexed under the template name as written,
    // so fields in this file can refer to it by that.
    if (name.empty() && j.is_object() && j.contains("template") && j["template"].is_string())
      name = j["template"].get<std::string>();
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    // try_emplace keeps an existing entry, so among duplicates the earliest in pre-order stays the
    // one that references find.
    first_named_.try_emplace(name, names_.size());
    first_at_path_.try_emplace(path, names_.size());
    names_.push_back({name, path, names_.size()});
    if (j.is_object() && j.contains("children") && j["children"].is_array()) {
      for (const auto& c : j["children"]) index_names(c, path);
    }
  }

  // Objects the file itself writes, children included.
  static std::size_t count_written(const Json& j) {
    std::size_t n = 1;
    if (j.is_object() && j.contains("children") && j["children"].is_array()) {
      for (const auto& c : j["children"]) n += count_written(c);
    }
    return n;
  }

  // Joins the file with the steps collected in at_. Since it throws, callers leave their steps on
  // at_; that does no harm, as the exception ends compile_roots() and the compiler is dropped with
  // it.
  [[noreturn]] void fail(const std::string& what) const {
    std::string where = place(at_);
    throw ContentError(source_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // Reads an optional key. An absent one yields the fallback unparsed, which is how a placed
  // template's values survive unless the file overrides them; an explicit null counts as present
  // and goes to the parser. The key is on at_ during parsing so that a failure names it.
  template <class T>
  T value(const Json& j, const char* key, T fallback) {
    if (!j.contains(key)) return fallback;
    at_.push_back(std::string("'") + key + "'");
    try {
      T v = FieldTraits<T>::parse(j[key], *this);
      at_.pop_back();
      return v;
    } catch (const FieldError& e) {
      fail(e.what());
    }
  }

  Quat rotation_of(const Json& j, const Quat& fallback) {
    if (!j.contains("rotation")) return fallback;
    const Json& r = j["rotation"];
    // A single number is a turn about z; anything else has to parse as a Vec3 of Euler angles.
    // Both go through value(), so errors name 'rotation'.
    if (r.is_number()) return Quat::about_z(value<float>(j, "rotation", 0.0f));
    return Quat::euler(value<Vec3>(j, "rotation", {}));
  }

  ObjectDesc compile(const Json& j) {
    // Numbers objects in the pre-order index_names() used, so index fits names_: root A with child
    // B, followed by root C, gives 0, 1 and 2 in both walks. Visiting children in another order
    // here would make references point at the wrong objects.
    const std::size_t index = next_index_++;
    current_index_ = index;
    if (!j.is_object()) {
      // The number is used because an entry that is not an object has no name to show.
      at_.push_back("object #" + std::to_string(index));
      fail(std::string("expected an object, got ") + j.type_name());
    }
    at_.push_back("object '" + names_[index].name + "'");
    for (const auto& [key, v] : j.items()) {
      if (!kObjectKeys.contains(key)) fail("unknown key '" + shown_name(key) + "'");
    }

    ObjectDesc d;
    d.source = source_;
    d.index = index;
    if (j.contains("template")) {
      const Json& t = j["template"];
      if (!t.is_string()) fail(std::string("'template': expected template name, got ") + t.type_name());
      const auto tname = t.get<std::string>();
      // A template still in the chain has just an empty description in the cache, so there is
      // nothing to copy yet, and a copy inside itself would have no end. Past this check the
      // description fetched below is complete. A field may still name such a template, since it
      // needs the reference and not the contents.
      if (std::find(compiling_.begin(), compiling_.end(), tname) != compiling_.end())
        fail("template '" + tname + "' places a copy of itself");
      TemplateRef ref;
      try {
        ref = lib_.template_named(tname);
      } catch (const TemplateNestingError& e) {
        if (!compiling_.empty()) throw;  // said once, by the file the chain starts from
        fail(std::string("template '") + tname + "': " + e.what());
      } catch (const ContentError& e) {
        fail(std::string("template '") + tname + "': " + e.what());
      }
      // The template's components and children are not copied; they stay reachable through base,
      // and d.components and d.children hold what this file adds. The plain values below are
      // copied so that they can serve as fallbacks for the keys read afterwards.
      d.base = ref.shared();
      const ObjectDesc& b = *ref.desc();
      // The placed object is the template's own root, so it is not counted again. A template of 3
      // objects, given a child that places a template of 4, makes 7.
      d.object_count = b.object_count;
      // The chain check in template_named() sees templates being compiled now; one that is already
      // cached adds no link to it. Its stored depth is therefore carried on here: placing a
      // template of 2 levels gives 3.
      d.template_levels = b.template_levels + 1;
      if (d.template_levels > ContentLibrary::kMaxTemplateNesting)
        fail("template '" + tname + "' holds templates " + std::to_string(b.template_levels) +
             " deep; placed here they nest more than " + std::to_string(ContentLibrary::kMaxTemplateNesting) + " deep");
      d.name = b.name;
      d.tag = b.tag;
      d.layer = b.layer;
      d.active = b.active;
      d.position = b.position;
      d.rotation = b.rotation;
      d.scale = b.scale;
    }
    d.name = value<std::string>(j, "name", d.name);
    d.tag = value<std::string>(j, "tag", d.tag);
    // A layer is given by name or by number, so it is handled by hand instead of through value().
    // Names are looked up in the project's list; numbers must lie in 0..31, the range that list
    // can have.
    if (j.contains("layer")) {
      const Json& l = j["layer"];
      at_.push_back("'layer'");
      try {
        if (l.is_string()) {
          d.layer = lib_.layer_named(l.get<std::string>());
        } else {
          const int n = FieldTraits<int>::parse(l, *this);
          if (n < 0 || n > 31) throw FieldError("layer out of range 0..31: " + l.dump());
          d.layer = n;
        }
      } catch (const FieldError& e) {
        fail(e.what());
      }
      at_.pop_back();
    }
    d.active = value<bool>(j, "active", d.active);
    d.position = value<Vec3>(j, "position", d.position);
    d.rotation = rotation_of(j, d.rotation);
    if (j.contains("scale")) {
      d.scale = value<Vec3>(j, "scale", d.scale);
      // [x, y] scales the plane; depth keeps scale 1 (0 would flatten the placement).
      if (j["scale"].size() == 2) d.scale.z = 1.0f;
    }

    if (j.contains("components")) {
      const Json& cs = j["components"];
      if (!cs.is_array()) fail(std::string("'components': expected a list, got ") + cs.type_name());
      for (const auto& c : cs) {
        // References written as "." inside the component resolve to this object through
        // current_index_.
        current_index_ = index;
        d.components.push_back(compile_component(c));
      }
    }
    if (j.contains("children")) {
      const Json& ch = j["children"];
      if (!ch.is_array()) fail(std::string("'children': expected a list, got ") + ch.type_name());
      for (const auto& c : ch) {
        d.children.push_back(compile(c));
        const ObjectDesc& child = d.children.back();
        d.object_count += child.object_count;
        // A child belongs to the same file, so it adds no level and the deepest one counts: beside
        // a template of 3 levels, a child with 1 leaves 3.
        d.template_levels = std::max(d.template_levels, child.template_levels);
        // Templates placed inside one another multiply: the count is checked as it grows.
        if (d.object_count > ContentLibrary::kMaxSceneObjects)
          fail("with the objects of its templates one copy makes more than " +
               std::to_string(ContentLibrary::kMaxSceneObjects) + " objects, the most a scene holds");
      }
    }
    // Taken off again so that the next sibling's errors start from the parent's place.
    at_.pop_back();
    return d;
  }

  // Looks up the class, then lets each field's own prepare() turn the JSON into a stored value,
  // with this compiler as the context that resolves objects, templates, layers and assets. The
  // description keeps the type and field pointers it gets, so what they point to has to outlive
  // it.
  ComponentDesc compile_component(const Json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      fail("a component needs a \"type\" naming its class");
    const auto type_name = c["type"].get<std::string>();
    const ComponentType* type = lib_.registry().find(type_name);
    // The step is added before the checks so that their messages name the component; the field
    // below is treated the same way.
    at_.push_back("component '" + type_name + "'");
    if (!type) fail("unknown component class");
    if (!type->factory) fail("component class cannot be made from content");
    ComponentDesc cd;
    cd.type = type;
    for (const auto& [key, v] : c.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        cd.enabled = value<bool>(c, "enabled", true);
        // Records that the key was written, so an explicit true can be told from a component that
        // says nothing.
        cd.has_enabled = true;
        continue;
      }
      const FieldInfo* field = type->find_field(key);
      at_.push_back("field '" + shown_name(key) + "'");
      if (!field) fail("unknown field");
      try {
        cd.fields.emplace_back(field, field->prepare(v, *this));
      } catch (const FieldError& e) {
        fail(e.what());
      }
      at_.pop_back();
    }
    at_.pop_back();
    return cd;
  }

  ContentLibrary& lib_;
  std::string source_;
  // Shared with the library and the other compilers, not a copy. It is empty when this file was
  // not reached from within a template, which is how the outermost file knows that it has to
  // report a nesting error.
  std::vector<std::string>& compiling_;
  std::vector<Named> names_;
  std::unordered_map<std::string, std::size_t> first_named_;
  std::unordered_map<std::string, std::size_t> first_at_path_;
  // Steps from the outermost object to the value being read, pushed on entry and popped on
  // success.
  std::vector<std::string> at_;
  std::size_t next_index_ = 0;
  std::size_t current_index_ = 0;
};

// The templates being compiled, outermost first: one placed, or named by a field, inside
// another is compiled while the other is.
std::vector<std::string>& compiling_templates() {
  // One chain serves the whole process and has no lock, so content must be compiled on one thread
  // at a time.
  static std::vector<std::string> chain;
  return chain;
}

std::string shown_chain(const std::vector<std::string>& chain, const std::string& next) {
  std::vector<std::string> all = chain;
  all.push_back(next);
  std::string out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Of more than six names the first three and last three are shown. For the eight names a to h,
    // i jumps from 3 to 5 and the text is a > b > c > ... > f > g > h.
    if (all.size() > 6 && i == 3) {
      out += " > ...";
      i = all.size() - 3;
    }
    out += (out.empty() ? "" : " > ") + all[i];
  }
  return out;
}

}  // namespace

ContentLibrary::ContentLibrary(fs::path root, ComponentRegistry registry)
    : root_(std::move(root)), registry_(std::move(registry)) {}

// A template whose fields name itself (a shot that copies itself) holds a reference to its own
// description; emptying every description breaks such cycles so that all of them are freed.
ContentLibrary::~ContentLibrary() {
  scenes_.clear();
  // The description is emptied in place, so anyone still holding a reference to it sees an empty
  // object; template contents must not be used after the library is gone.
  for (auto& [name, desc] : templates_) *desc = ObjectDesc{};
}

// Accepts names of up to 128 characters made of parts separated by '/', such as "caves/entry 2".
// Empty parts are refused, which rules out a leading, trailing or doubled slash, as are parts that
// start with a dot or start or end with a space. A backslash or colon fails the character test.
bool ContentLibrary::is_safe_name(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  std::size_t part_start = 0;
  // Runs one step past the end so that the last part is checked like those followed by a slash.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const auto part = name.substr(part_start, i - part_start);
      if (part.empty() || part.front() == '.' || part.back() == ' ' || part.front() == ' ') return false;
      part_start = i + 1;
      continue;
    }
    const char ch = name[i];
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ' ||
                    ch == '_' || ch == '-' || ch == '(' || ch == ')' || ch == '.';
    if (!ok) return false;
  }
  // Two dots in a row are refused even in the middle of a part, as in "a..b".
  return name.find("..") == std::string_view::npos;
}

fs::path ContentLibrary::checked_path(const std::string& folder, const std::string& name) const {
  if (!is_safe_name(name)) throw ContentError("'" + shown_name(name) + "' is not a plain " + folder + " name");
  fs::path p = root_ / folder / (name + ".json");
  // A link inside the content folder must not lead out of it.
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(p, ec);
  const fs::path base = fs::weakly_canonical(root_, ec);
  if (!ec) {
    // Both paths have their links resolved, so a target outside the root gives a relative path
    // that starts with "..", or an empty one when no relative path exists.
    const auto rel = real.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") throw ContentError(p.string() + ": leads outside the content folder");
  }
  return p;
}

fs::path ContentLibrary::scene_path(const std::string& name) const { return checked_path("scenes", name); }
fs::path ContentLibrary::template_path(const std::string& name) const { return checked_path("templates", name); }

void ContentLibrary::note_read(const fs::path& file) const {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  // Stored absolute and normalised, so that "a/../b.json" and "b.json" are noted alike. If the
  // absolute path cannot be had, the path as given is used.
  files_read_.insert((ec ? file : absolute).lexically_normal());
}

// Later calls read the files again. Scenes already handed out stay alive through their shared
// pointers, and the project description and the list of files read are kept.
void ContentLibrary::forget_cached() {
  templates_.clear();
  scenes_.clear();
}

Json ContentLibrary::read_json(const fs::path& file) const {
  // Noted before any check, so a file that is missing or broken is on the list as well.
  note_read(file);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw ContentError(file.string() + ": file not found");
  const auto size = fs::file_size(file, ec);
  if (ec) throw ContentError(file.string() + ": cannot read: " + ec.message());
  // The size is tested before reading, so an oversized file is not loaded into memory first.
  if (size > kMaxFileBytes)
    throw ContentError(file.string() + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot open");
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  try {
    return read_json_text(text, JsonLimits{kMaxDepth, kMaxParsedBytes});
  } catch (const JsonError& e) {
    throw ContentError(file.string() + ": " + e.what());
  }
}

void ContentLibrary::load_project() {
  const fs::path file = root_ / "project.json";
  const Json j = read_json(file);
  const std::string src = file.string();
  if (!j.is_object()) throw ContentError(src + ": expected an object");
  for (const auto& [key, v] : j.items()) {
    if (key != "build_order" && key != "layers" && key != "ignore_collisions" && key != "gravity" && key != "queries")
      throw ContentError(src + ": unknown key '" + shown_name(key) + "'");
  }
  ProjectDesc p;
  // The list must hold at least one scene; a scene's position in it is the build index scene()
  // takes.
  if (!j.contains("build_order") || !j["build_order"].is_array() || j["build_order"].empty())
    throw ContentError(src + ": 'build_order': expected a list of scene names");
  for (const auto& s : j["build_order"]) {
    if (!s.is_string() || !is_safe_name(s.get<std::string>()))
      throw ContentError(src + ": 'build_order': " + s.dump() + " is not a plain scene name");
    p.build_order.push_back(s.get<std::string>());
  }
  // A layer's number is its position in this list. When the file gives "layers", the list replaces
  // this one entirely, so "Default" remains only if it is written there.
  p.layer_names = {"Default"};
  if (j.contains("layers")) {
    const Json& l = j["layers"];
    if (!l.is_array() || l.size() > 32) throw ContentError(src + ": 'layers': expected up to 32 layer names");
    p.layer_names.clear();
    for (const auto& n : l) {
      if (!n.is_string()) throw ContentError(src + ": 'layers': " + n.dump() + " is not a name");
      p.layer_names.push_back(n.get<std::string>());
    }
  }
  project_ = p;  // layer names are needed to read the rest
  if (j.contains("ignore_collisions")) {
    const Json& ic = j["ignore_collisions"];
    if (!ic.is_array()) throw ContentError(src + ": 'ignore_collisions': expected a list of [layer, layer] pairs");
    for (const auto& pair : ic) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        throw ContentError(src + ": 'ignore_collisions': " + pair.dump() + " is not a [layer, layer] pair");
      try {
        // layer_named() searches project_, not p, which is why p was stored above before any pair
        // is read. The matrix is filled in p and reaches project_ with the final assignment.
        p.layer_matrix.set(layer_named(pair[0].get<std::string>()), layer_named(pair[1].get<std::string>()), false);
      } catch (const FieldError& e) {
        throw ContentError(src + ": 'ignore_collisions': " + e.what());
      }
    }
  }
  if (j.contains("gravity")) {
    const Json& g = j["gravity"];
    if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number())
      throw ContentError(src + ": 'gravity': expected [x, y]");
    p.gravity = {g[0].get<float>(), g[1].get<float>()};
  }
  if (j.contains("queries")) {
    const Json& q = j["queries"];
    if (!q.is_object()) throw ContentError(src + ": 'queries': expected an object");
    for (const auto& [key, v] : q.items()) {
      if (!v.is_boolean()) throw ContentError(src + ": 'queries' > '" + shown_name(key) + "': expected bool");
      if (key == "hit_triggers")
        p.queries.hit_triggers = v.get<bool>();
      else if (key == "start_in_colliders")
        p.queries.start_in_colliders = v.get<bool>();
      else
        throw ContentError(src + ": 'queries': unknown key '" + shown_name(key) + "'");
    }
  }
  project_ = std::move(p);
}

// Returns the first position for a name listed twice, and -1 for one that is not in the build
// order.
int ContentLibrary::scene_index(std::string_view name) const {
  for (std::size_t i = 0; i < project_.build_order.size(); ++i) {
    if (project_.build_order[i] == name) return static_cast<int>(i);
  }
  return -1;
}

int ContentLibrary::layer_named(const std::string& name) const {
  // With duplicate layer names the lowest number wins.
  for (std::size_t i = 0; i < project_.layer_names.size(); ++i) {
    if (project_.layer_names[i] == name) return static_cast<int>(i);
  }
  throw FieldError("no layer named '" + shown_name(name) + "' in project.json");
}

// Compiles a scene on first request and caches it by build index. It enters the cache after
// compiling has succeeded, so a scene that failed is read again on the next call.
std::shared_ptr<const SceneDesc> ContentLibrary::scene(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(project_.build_order.size()))
    throw ContentError("scene index " + std::to_string(build_index) + " is not in the build order (0.." +
                       std::to_string(project_.build_order.size() - 1) + ")");
  if (auto it = scenes_.find(build_index); it != scenes_.end()) return it->second;
  const std::string& name = project_.build_order[static_cast<std::size_t>(build_index)];
  fs::path file = scene_path(name);
  // A scene may also be a Tiled map, scenes/NAME.tmj, read into the same form
  // (docs/level-design.md).
  const fs::path map = tiled_map_file(*this, name);
  // When a map is found it takes the place of the JSON file, and error messages then name the map.
  if (!map.empty()) file = map;
  const Json j = map.empty() ? read_json(file) : scene_from_tiled_map(*this, map);
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw ContentError(file.string() + ": expected {\"objects\": [...]}");
  for (const auto& [key, v] : j.items()) {
    if (key != "objects") throw ContentError(file.string() + ": unknown key '" + shown_name(key) + "'");
  }
  FileCompiler compiler(*this, file.string(), compiling_templates());
  auto desc = std::make_shared<SceneDesc>();
  desc->name = name;
  desc->roots = compiler.compile_roots(j["objects"]);
  scenes_[build_index] = desc;
  return desc;
}

// Returns the cached description or compiles the file, possibly in the middle of compiling another
// template. The name is checked by template_path() before the cache or the chain is touched.
TemplateRef ContentLibrary::template_named(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) return TemplateRef(name, it->second);
  const fs::path file = template_path(name);
  // Each template inside another is compiled inside the other's compiling: the chain is cut
  // before it can use up the stack.
  const auto& chain = compiling_templates();
  // A cached template has already returned above, so this limits the files open inside one
  // another.
  if (chain.size() >= kMaxTemplateNesting)
    throw TemplateNestingError(template_path(chain.front()).string() +
                               ": templates inside templates (placed or named by a field) go more than " +
                               std::to_string(kMaxTemplateNesting) + " deep: " + shown_chain(chain, name));
  const Json j = read_json(file);
  // Cached before compiling so that a template referring to itself (a field, not a placed
  // copy) finds itself.
  auto desc = std::make_shared<ObjectDesc>();
  templates_[name] = desc;
  auto& compiling = compiling_templates();
  // From here until the pop below, a FileCompiler refuses to place a copy of this template, at
  // whatever depth it meets it.
  compiling.push_back(name);
  try {
    FileCompiler compiler(*this, file.string(), compiling);
    // The file holds one object, wrapped in a list so that it gets the same counting and indexing
    // as a scene's roots. The result is moved into the description already cached, so references
    // taken during compiling see it filled.
    auto roots = compiler.compile_roots(Json::array({j}));
    *desc = std::move(roots.front());
    if (desc->name.empty()) desc->name = name;
  } catch (...) {
    // On failure the chain and the cache are put back as they were: a name left in the chain would
    // make later placements look like self-copies, and the entry left in the cache would be
    // returned as an empty template.
    compiling.pop_back();
    templates_.erase(name);
    throw;
  }
  compiling.pop_back();
  return TemplateRef(name, desc);
}

}  // namespace torvund
