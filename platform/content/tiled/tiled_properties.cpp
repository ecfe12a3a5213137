/*
 * Turns the custom properties of a Tiled map into JSON values that component fields accept.
 * read_properties lists an owner's properties as name, type and raw value; the property_ functions
 * read one that must be of a fixed kind, while field_value converts a value by both its Tiled type
 * and the target field's type. The converted value is then test-run through the field's own
 * prepare with a CheckContext, so errors surface at the property. Errors go to MapPlace::fail, and
 * the code after each call relies on it not returning.
 */
#include "platform/content/tiled/tiled_properties.hpp"

#include <set>

#include "platform/content/content_library.hpp"
#include "platform/core/json_reader.hpp"

namespace torvund {
namespace {

// Checks values like the content loader does. References are by names the map reader made
// from object ids it already checked, so any reference is taken here.
class CheckContext final : public PrepareContext {
 public:
  explicit CheckContext(ContentLibrary& content) : content_(content) {}
  // The index is a placeholder: field_value discards what prepare builds, so it never reaches a
  // scene.
  std::size_t object_index(const Json&) override { return 0; }
  TemplateRef template_named(const std::string& name) override {
    try {
      return content_.template_named(name);
    } catch (const ContentError& e) {
      // field_value catches only FieldError around prepare, so a template's ContentError is
      // rewrapped to be reported at the property's place.
      throw FieldError(std::string("template '") + name + "': " + e.what());
    }
  }
  int layer_named(const std::string& name) override { return content_.layer_named(name); }
  std::string asset_named(const std::string& kind, const std::string& name) override {
    // Only the form of the name is checked here; the asset itself is not looked up.
    if (!ContentLibrary::is_safe_name(name))
      throw FieldError(kind + " name '" + shown_name(name) + "' is not a plain name");
    return name;
  }

 private:
  ContentLibrary& content_;
};

// Gives -1 for a character that is not a hex digit, which tiled_color tests before combining two
// digits.
int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_reference_field(const FieldInfo& f) { return f.type_name == "object" || f.type_name == "component"; }

}  // namespace

std::vector<TiledProperty> read_properties(const Json& owner, const MapPlace& place) {
  std::vector<TiledProperty> out;
  if (!owner.is_object() || !owner.contains("properties")) return out;
  const Json& list = owner["properties"];
  if (!list.is_array()) place.fail("'properties': expected a list (save the map with a current Tiled)");
  if (list.size() > kMaxProperties) place.fail("more than " + std::to_string(kMaxProperties) + " properties");
  std::set<std::string> seen;
  for (const auto& p : list) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
      place.fail("'properties': expected {\"name\", \"type\", \"value\"}, got " + p.dump());
    TiledProperty tp;
    tp.name = p["name"].get<std::string>();
    // A property with no usable type counts as a string.
    tp.type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "string";
    if (p.contains("propertytype") && p["propertytype"].is_string())
      tp.class_name = p["propertytype"].get<std::string>();
    tp.value = p["value"];
    // The name is copied into the set, so tp still holds it for the message and the move below.
    if (!seen.insert(tp.name).second) place.fail("property '" + tp.name + "' appears twice");
    out.push_back(std::move(tp));
  }
  return out;
}

bool property_bool(const TiledProperty& p, const MapPlace& place) {
  if (!p.value.is_boolean()) place.fail("property '" + p.name + "': expected a bool, got " + p.value.dump());
  return p.value.get<bool>();
}

std::string property_string(const TiledProperty& p, const MapPlace& place) {
  if (!p.value.is_string()) place.fail("property '" + p.name + "': expected a string, got " + p.value.dump());
  return p.value.get<std::string>();
}

double property_number(const TiledProperty& p, const MapPlace& place) {
  if (!p.value.is_number()) place.fail("property '" + p.name + "': expected a number, got " + p.value.dump());
  return p.value.get<double>();
}

std::optional<Json> tiled_color(const std::string& text) {
  if (text.empty()) return Json::array({0.0, 0.0, 0.0, 0.0});
  if (text.front() != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  // Alpha starts at 255, so a colour without an alpha pair is opaque.
  int bytes[4] = {255, 0, 0, 0};  // a, r, g, b
  const bool has_alpha = text.size() == 9;
  for (std::size_t i = 0; i < (has_alpha ? 4u : 3u); ++i) {
    const int hi = hex(text[1 + 2 * i]);
    const int lo = hex(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Without alpha the pairs shift one slot to leave bytes[0] alone: "#FF8000" gives {255, 255,
    // 128, 0}, returned as about [1, 0.5, 0, 1].
    bytes[has_alpha ? i : i + 1] = hi * 16 + lo;
  }
  auto channel = [](int v) { return static_cast<double>(v) / 255.0; };
  return Json::array({channel(bytes[1]), channel(bytes[2]), channel(bytes[3]), channel(bytes[0])});
}

Json field_value(const Json& value, const std::string& tiled_type, const FieldInfo& field,
                 const std::function<Json(std::int64_t)>& reference, ContentLibrary& content, const MapPlace& place) {
  Json out = value;
  const std::string& kind = field.type_name;
  // A whole number typed into a reference field counts as an object id even when the property is
  // not of type object.
  if (tiled_type == "object" || (is_reference_field(field) && value.is_number_integer())) {
    if (!is_reference_field(field))
      place.fail("an object property can only set an object or component field; '" + field.name + "' is " + kind);
    if (!value.is_number_integer()) place.fail("expected an object id, got " + value.dump());
    out = reference(value.get<std::int64_t>());
  } else if (value.is_string() && (tiled_type == "color" || (kind == "color" && !value.get<std::string>().empty() &&
                                                             value.get<std::string>().front() == '#'))) {
    // A color property is converted for any field, but plain text only for a color field and when
    // it starts with '#'. Text such as "[1, 0, 0, 1]" goes to the JSON branch below instead.
    const auto c = tiled_color(value.get<std::string>());
    if (!c) place.fail("'" + value.get<std::string>() + "' is not a colour (#AARRGGBB or #RRGGBB)");
    out = *c;
  } else if (value.is_string() && kind != "string") {
    // Tiled has no vector or list properties: such fields take their JSON as text.
    const std::string& text = value.get<std::string>();
    // Text that does not open a list or object, such as a name, stays a string for prepare to
    // judge.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && (text[first] == '[' || text[first] == '{')) {
      try {
        out = read_json_text(text, JsonLimits{ContentLibrary::kMaxDepth, ContentLibrary::kMaxParsedBytes});
      } catch (const JsonError& e) {
        // The cut at 60 bytes can split a UTF-8 character; the replace handler keeps dump from
        // throwing on it.
        const std::string shown = text.size() > 60 ? text.substr(0, 60) + "..." : text;
        place.fail("the text " + Json(shown).dump(-1, ' ', true, Json::error_handler_t::replace) +
                   " is not JSON for a " + kind + " field: " + e.what());
      }
    }
  } else if (value.is_object() && (kind == "vec2" || kind == "vec3")) {
    for (const auto& [member, v] : value.items()) {
      if (member == "x" || member == "y" || member == "z") continue;
      std::string why = "a " + kind;
      why += " takes members x, y and z, not '";
      why += member;
      place.fail(why + "'");
    }
    // Missing members count as 0, so {"x": 2} becomes [2, 0] or [2, 0, 0]. Members keep their JSON
    // type, leaving a non-number for prepare to judge.
    out = Json::array({value.value("x", Json(0.0)), value.value("y", Json(0.0))});
    if (kind == "vec3") out.push_back(value.value("z", Json(0.0)));
  }
  // Must follow the conversions, since prepare has to see the final form. Only whether it throws
  // matters; the JSON in out is what is returned.
  CheckContext ctx(content);
  try {
    (void)field.prepare(out, ctx);
  } catch (const FieldError& e) {
    place.fail(e.what());
  }
  return out;
}

}  // namespace torvund
