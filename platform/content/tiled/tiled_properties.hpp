#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/tiled/map_place.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

class ContentLibrary;

// One custom property as Tiled writes it: {"name", "type", "value"} and, for a property of a
// custom class, "propertytype" naming the class.
struct TiledProperty {
  std::string name;
  std::string type;  // string, int, float, bool, color, file, object or class
  std::string class_name;
  Json value;
};

inline constexpr std::size_t kMaxProperties = 1024;

// The "properties" list of a map, layer, object, tileset or tile; empty when there is none.
// Names must be unique within the list.
std::vector<TiledProperty> read_properties(const Json& owner, const MapPlace& place);

// The value of a property that must be of one kind; fails naming the property otherwise.
bool property_bool(const TiledProperty& p, const MapPlace& place);
std::string property_string(const TiledProperty& p, const MapPlace& place);
double property_number(const TiledProperty& p, const MapPlace& place);

// Tiled's "#AARRGGBB" or "#RRGGBB" as [r, g, b, a] with channels 0..1 ("" is transparent);
// nullopt when the text is not a colour.
std::optional<Json> tiled_color(const std::string& text);

// What a property value becomes for a component field, by the field's type:
//  - an object property (or a whole number for an object or component field) is a Tiled
//    object id, turned into a reference by `reference` (id 0 is none);
//  - a colour text becomes [r, g, b, a];
//  - text holding a JSON list or object (for vec2, list, layer mask ... fields) is parsed;
//  - a class value with members x, y (and z) becomes [x, y] or [x, y, z];
//  - anything else is passed on as it is.
// Then the value is checked as the content loader will check it, so that a bad one is
// reported at its property.
Json field_value(const Json& value, const std::string& tiled_type, const FieldInfo& field,
                 const std::function<Json(std::int64_t)>& reference, ContentLibrary& content, const MapPlace& place);

}  // namespace torvund
