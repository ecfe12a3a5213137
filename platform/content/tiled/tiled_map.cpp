/*
 * Turns a Tiled JSON map into scene JSON, with a root object for each tile layer, image layer and
 * map object. MapReader::run works in two passes: the first flattens the groups, orders the
 * layers, merges solid tiles and records ids and names; the second writes the objects. The split
 * is needed because a property may refer to an object that comes later in the map. Positions stay
 * in Tiled's pixels, y down, until world() and units() convert them. Errors leave through
 * `place_`, whose nested steps say where in the map the reader was.
 */
#include "platform/content/tiled/tiled_map.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/content/content_library.hpp"
#include "platform/content/tiled/map_place.hpp"
#include "platform/content/tiled/terrain_merge.hpp"
#include "platform/content/tiled/tile_data.hpp"
#include "platform/content/tiled/tile_layer.hpp"
#include "platform/content/tiled/tiled_properties.hpp"
#include "platform/content/tiled/tiled_tileset.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/render/sprite_sheet.hpp"

namespace torvund {
namespace fs = std::filesystem;

namespace {

// Map pixels with y down, as Tiled counts them. Sums and rotations are done in this form, and
// world() makes the change to units with y up.
struct PixelPoint {
  double x = 0.0;
  double y = 0.0;
};

// A layer with the group layers above it folded in.
struct LayerEntry {
  // Points into the reader's map_, so map_ must not be changed or replaced once flatten has run.
  const Json* json = nullptr;
  std::string type;
  std::string name;   // as the map shows it, groups joined by '/'
  std::string label;  // "layer 'Name'"
  PixelPoint offset;  // pixels, groups included
  // The product of the layer's own opacity and that of the groups above it.
  double opacity = 1.0;
  bool visible = true;
  int order = 0;  // drawn layers: their place around the objects
};

// A component being put together for an object: its class and the fields set so far.
struct ComponentJson {
  std::string type;
  Json fields = Json::object();
};

// Holds one entry for a class, in the order the classes were first asked for, so several
// properties of one class end up in one component. Searches are linear.
class ComponentList {
 public:
  // Finds the entry or adds an empty one. The reference may dangle after a later call that adds
  // another class, since the vector can move its entries.
  ComponentJson& get(const std::string& type) {
    for (auto& c : list_) {
      if (c.type == type) return c;
    }
    return list_.emplace_back(ComponentJson{type});
  }
  bool has(const std::string& type) const {
    for (const auto& c : list_) {
      if (c.type == type) return true;
    }
    return false;
  }
  // Lets object() see whether a property has already set a field that the shape would otherwise
  // fill.
  bool has_field(const std::string& type, const std::string& field) const {
    for (const auto& c : list_) {
      if (c.type == type && c.fields.contains(field)) return true;
    }
    return false;
  }
  Json to_json() const {
    Json out = Json::array();
    for (const auto& c : list_) {
      Json j = c.fields;
      // Written over the copied fields. No field can be lost to it, because checked_field refuses
      // the name "type".
      j["type"] = c.type;
      out.push_back(std::move(j));
    }
    return out;
  }
  bool empty() const { return list_.empty(); }

 private:
  std::vector<ComponentJson> list_;
};

// A tile layer read and merged in the first pass: its cells by tileset and its terrain.
struct TerrainGroup {
  std::string tag;
  std::string layer;  // empty: layer 0
  std::string name;
};

struct PreparedTileLayer {
  int width = 0;
  int height = 0;
  // Each list spans the whole grid, with 0 where the cell is empty or belongs to another tileset.
  // The pointers refer to tilesets held by the reader's tilesets_.
  std::vector<std::pair<const TiledTileset*, TileCells>> cells;  // first-gid order
  std::vector<TerrainGroup> groups;                              // group g is groups[g - 1]
  std::vector<CellRect> rects;
  // Kept for the second pass: their values may refer to objects, and those names are complete only
  // after prepare().
  std::vector<TiledProperty> component_properties;
};

// Lists and objects are shown by their kind alone, which keeps messages short.
std::string shown(const Json& j) { return j.is_primitive() ? j.dump() : std::string(j.type_name()); }

// Walks the base templates first and lists a class once, however many levels mention it. The
// result tells object() what a placed template is made of.
void collect_template_types(const ObjectDesc& d, std::vector<const ComponentType*>& out) {
  if (d.base) collect_template_types(*d.base, out);
  for (const auto& c : d.components) {
    bool known = false;
    for (const auto* t : out) known = known || t == c.type;
    if (!known) out.push_back(c.type);
  }
}

class MapReader {
 public:
  MapReader(ContentLibrary& content, fs::path file)
      : content_(content), file_(std::move(file)), place_(file_.string()) {}

  // The order of the steps matters. The header gives the scale and tile size, the tilesets must be
  // loaded before prepare() resolves tile ids, and the list of layers must be final before orders
  // are given and tiles_ is keyed by layer index.
  Json run() {
    map_ = content_.read_json(file_);
    read_header();
    tilesets_.load(map_, file_, content_, place_);
    if (!map_.contains("layers") || !map_["layers"].is_array()) place_.fail("'layers': expected a list of layers");
    flatten(map_["layers"], {}, 1.0, true, "");
    assign_orders();
    prepare();
    Json roots = Json::array();
    for (std::size_t i = 0; i < layers_.size(); ++i) emit(i, roots);
    return Json{{"objects", std::move(roots)}};
  }

 private:
  // --- header ------------------------------------------------------------------------------
  int whole(const Json& j, const char* key, int lo, int hi) const {
    // The range check also makes the cast to int at the end lossless.
    if (!j.contains(key)) place_.fail(std::string("'") + key + "': missing");
    const Json& v = j[key];
    if (!v.is_number_integer() || v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi)
      place_.fail(std::string("'") + key + "': expected a whole number " + std::to_string(lo) + ".." +
                  std::to_string(hi) + ", got " + shown(v));
    return static_cast<int>(v.get<std::int64_t>());
  }

  double number(const Json& j, const char* key, double fallback) const {
    // The fallback stands in for a missing key alone; a key that is present but null or not a
    // number is refused. The 1e9 bound applies to negative values too.
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e9)
      place_.fail(std::string("'") + key + "': expected a number, got " + shown(v));
    return v.get<double>();
  }

  std::string text(const Json& j, const char* key) const {
    // A missing key and a null both read as empty text, so callers test for empty.
    if (!j.contains(key) || j[key].is_null()) return "";
    if (!j[key].is_string()) place_.fail(std::string("'") + key + "': expected text, got " + shown(j[key]));
    return j[key].get<std::string>();
  }

  void read_header() {
    if (!map_.is_object()) place_.fail(std::string("expected a Tiled map object, got ") + map_.type_name());
    // A map without "type" is accepted; a wrong one is most likely a tileset file, hence the hint.
    if (map_.contains("type") && map_["type"] != "map")
      place_.fail("'type': expected \"map\", got " + shown(map_["type"]) + " (is this a tileset?)");
    const std::string orientation = map_.contains("orientation") ? text(map_, "orientation") : "orthogonal";
    if (orientation != "orthogonal") place_.fail("orientation '" + orientation + "' is not read; only orthogonal maps");
    if (map_.contains("infinite") && map_["infinite"] == true)
      place_.fail("infinite maps are not read; turn off Map > Map Properties > Infinite");
    width_ = whole(map_, "width", 1, 1 << 20);
    height_ = whole(map_, "height", 1, 1 << 20);
    // Widened before the multiplication, since two sides of up to 1 << 20 can give a product too
    // large for a 32-bit int.
    if (static_cast<long>(width_) * height_ > kMaxMapCells)
      place_.fail(std::to_string(width_) + "x" + std::to_string(height_) + " tiles is more than " +
                  std::to_string(kMaxMapCells) + " tiles");
    tile_w_ = whole(map_, "tilewidth", 1, kMaxTileSide);
    tile_h_ = whole(map_, "tileheight", 1, kMaxTileSide);
    // Without the property one tile is one unit high: with 16 pixel tiles, 16 pixels make a unit.
    ppu_ = tile_h_;
    for (const auto& p : read_properties(map_, place_)) {
      MapPlace::Step step(place_, "property '" + p.name + "'");
      if (p.name == "pixelsPerUnit") {
        ppu_ = property_number(p, place_);
        // Written as a negated test so that NaN fails too. units() and world() divide by this
        // value.
        if (!(ppu_ > 0.0) || ppu_ > 1e6) place_.fail("expected a number above 0");
      } else {
        place_.fail("unknown map property (maps take pixelsPerUnit)");
      }
    }
  }

  // --- layers ------------------------------------------------------------------------------
  void flatten(const Json& list, PixelPoint offset, double opacity, bool visible, const std::string& prefix) {
    // Goes depth first, so layers_ keeps Tiled's order from bottom to top. Offsets add up and
    // opacities multiply: a layer with offset 5 and opacity 0.5 in a group with offset 10 and
    // opacity 0.5 ends with 15 and 0.25. A hidden group hides what is in it.
    for (const auto& layer : list) {
      if (!layer.is_object()) place_.fail(std::string("'layers': expected layer objects, got ") + layer.type_name());
      // Groups never reach layers_, so they are counted apart. Counting them also bounds how deep
      // this function can recurse.
      if (layers_.size() + groups_ >= kMaxMapLayers)
        place_.fail("more than " + std::to_string(kMaxMapLayers) + " layers");
      LayerEntry e;
      e.json = &layer;
      e.name = prefix + text(layer, "name");
      e.label = "layer '" + e.name + "'";
      MapPlace::Step step(place_, e.label);
      e.type = text(layer, "type");
      e.offset = {offset.x + number(layer, "offsetx", 0.0), offset.y + number(layer, "offsety", 0.0)};
      e.opacity = opacity * number(layer, "opacity", 1.0);
      // A layer is hidden by an explicit false; a missing "visible" means shown.
      e.visible = visible && !(layer.contains("visible") && layer["visible"] == false);
      if (e.type == "group") {
        ++groups_;
        // Refused rather than ignored, because a group leaves no object of its own that could take
        // them.
        if (!read_properties(layer, place_).empty()) place_.fail("group layers take no properties");
        if (!layer.contains("layers") || !layer["layers"].is_array()) place_.fail("'layers': expected a list");
        flatten(layer["layers"], e.offset, e.opacity, e.visible, e.name + "/");
      } else if (e.type == "tilelayer" || e.type == "objectgroup" || e.type == "imagelayer") {
        layers_.push_back(std::move(e));
      } else {
        place_.fail("layer type '" + e.type + "' is not read (tilelayer, objectgroup, imagelayer, group)");
      }
    }
  }

  // Tile and image layers are ordered around the objects, which draw at order 0 unless their
  // templates say otherwise: layers under the first object layer get -1, -2, ... going down,
  // layers above it 1, 2, ... going up.
  void assign_orders() {
    // `below` becomes the number of drawn layers under the first object layer. For tile, tile,
    // objects, image it is 2, and the orders come out as -2, -1 and 1.
    int drawn = 0;
    int below = -1;
    for (const auto& e : layers_) {
      if (e.type == "objectgroup" && below < 0) below = drawn;
      if (e.type != "objectgroup") ++drawn;
    }
    // Without an object layer every drawn layer counts as below: three of them get -3, -2, -1.
    if (below < 0) below = drawn;
    int i = 0;
    for (auto& e : layers_) {
      if (e.type == "objectgroup") continue;
      // The + 1 steps over 0, which belongs to the objects.
      e.order = i < below ? i - below : i - below + 1;
      ++i;
    }
  }

  // --- first pass: tiles merged, names known ------------------------------------------------
  void prepare() {
    // Counts over all object layers together, so the limit holds for the map and not for one
    // layer.
    std::size_t objects = 0;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
      const LayerEntry& e = layers_[i];
      MapPlace::Step step(place_, e.label);
      if (e.type == "tilelayer") {
        auto prepared = prepare_tiles(e);
        // Names the reader makes for layers and terrain count as well. References are written as
        // names, so an object sharing its name with a layer could not be told apart.
        count_name(layer_object_name(e));
        for (const auto& g : prepared->groups) count_name(g.name);
        tiles_[i] = std::move(prepared);
      } else if (e.type == "imagelayer") {
        count_name(layer_object_name(e));
      } else {
        const Json& list = objects_of(e);
        objects += list.size();
        if (objects > kMaxMapObjects) place_.fail("more than " + std::to_string(kMaxMapObjects) + " objects");
        for (const auto& o : list) {
          if (!o.is_object()) place_.fail("'objects': expected object entries");
          const std::int64_t id = object_id(o);
          const std::string name = object_name(o, id);
          // References look objects up by id, so a second object with the same id would make them
          // ambiguous.
          if (!ids_.emplace(id, name).second) place_.fail("object id " + std::to_string(id) + " appears twice");
          count_name(name);
        }
      }
    }
  }

  const Json& objects_of(const LayerEntry& e) const {
    // Static, so that a reference to it can be returned for a layer without objects.
    static const Json kNone = Json::array();
    if (!(*e.json).contains("objects")) return kNone;
    const Json& list = (*e.json)["objects"];
    if (!list.is_array()) place_.fail("'objects': expected a list");
    return list;
  }

  // Uses the layer's own name without its groups, unlike LayerEntry::name, so layers in different
  // groups can end up with the same object name.
  std::string layer_object_name(const LayerEntry& e) const {
    std::string n = text(*e.json, "name");
    if (!n.empty()) return n;
    return "Layer " + std::to_string((*e.json).value("id", 0));
  }

  std::int64_t object_id(const Json& o) const {
    if (!o.contains("id") || !o["id"].is_number_integer() || o["id"].get<std::int64_t>() <= 0)
      place_.fail("an object without a positive 'id'");
    return o["id"].get<std::int64_t>();
  }

  // Named objects keep their name; otherwise a placed template gives its class name and a
  // plain shape "Object <id>".
  std::string object_name(const Json& o, std::int64_t id) const {
    // Two unnamed copies of one template share the class name. That is allowed until a property
    // refers to one of them; reference() then asks for a name of its own.
    std::string n = text(o, "name");
    if (!n.empty()) return n;
    std::string cls = object_class(o);
    return cls.empty() ? "Object " + std::to_string(id) : cls;
  }

  std::string object_class(const Json& o) const {
    // Tiled 1.9 wrote an object's class as "class"; other versions as "type".
    const std::string t = text(o, "type");
    return t.empty() ? text(o, "class") : t;
  }

  void count_name(const std::string& name) { ++name_counts_[name]; }

  // Goes over the cells once, splitting them by tileset and giving each a terrain group, then
  // merges the groups into rectangles. Sizes are checked before the tile data is read, so an
  // oversized layer fails before its cells are stored.
  std::unique_ptr<PreparedTileLayer> prepare_tiles(const LayerEntry& e) {
    const Json& layer = *e.json;
    auto out = std::make_unique<PreparedTileLayer>();
    out->width = whole(layer, "width", 1, 1 << 20);
    out->height = whole(layer, "height", 1, 1 << 20);
    const long cells = static_cast<long>(out->width) * out->height;
    if (cells > kMaxMapCells)
      place_.fail(std::to_string(out->width) + "x" + std::to_string(out->height) + " tiles is more than " +
                  std::to_string(kMaxMapCells) + " tiles");
    // Added up over the layers, since many layers within the single limit could still be too much
    // together.
    total_cells_ += cells;
    if (total_cells_ > kMaxTotalCells)
      place_.fail("the tile layers hold more than " + std::to_string(kMaxTotalCells) + " tiles together");

    // Optional, to tell "not given" from a given value: solid = false on the layer must win over
    // tiles that are solid by themselves.
    std::optional<bool> solid;
    std::optional<std::string> tag;
    std::optional<std::string> physics_layer;
    for (auto& p : read_properties(layer, place_)) {
      MapPlace::Step step(place_, "property '" + p.name + "'");
      if (p.name == "solid") {
        solid = property_bool(p, place_);
      } else if (p.name == "tag") {
        tag = property_string(p, place_);
      } else if (p.name == "layer") {
        physics_layer = property_string(p, place_);
        check_layer(*physics_layer);
      } else if (p.name.find('.') != std::string::npos || p.type == "class") {
        out->component_properties.push_back(std::move(p));
      } else {
        place_.fail("unknown tile layer property (tile layers take solid, tag, layer and Component.field)");
      }
    }

    const auto gids = read_tile_data(layer, out->width, out->height, place_);
    // The terrain group of each cell, 0 where nothing is solid; merge_cells reads it as a grid of
    // out->width columns.
    std::vector<std::uint16_t> group_of(gids.size(), 0);
    std::map<const TiledTileset*, std::size_t> slot;
    std::map<std::pair<std::string, std::string>, std::uint16_t> group_ids;
    std::unordered_map<std::uint64_t, std::uint16_t> tile_group;  // (tileset, id) -> group, 0 none
    // -1 marks a tileset that has no list in out->cells yet, so tilesets the layer does not use
    // cost no cells.
    for (const auto& ts : tilesets_.all()) slot[ts.get()] = std::size_t(-1);

    for (std::size_t i = 0; i < gids.size(); ++i) {
      if (gids[i] == 0) continue;
      std::optional<TileRef> ref;
      {
        // Cell 25 of a layer 10 wide is reported as column 5, row 2. The inner braces end this
        // step before the terrain code runs.
        MapPlace::Step step(place_, "tile at column " + std::to_string(i % static_cast<std::size_t>(out->width)) +
                                        ", row " + std::to_string(i / static_cast<std::size_t>(out->width)));
        ref = tilesets_.resolve(gids[i], place_);
        if (ref && ref->tileset->collection)
          place_.fail("tileset '" + ref->tileset->name +
                      "' has one image per tile; tile layers draw from tilesets made of one image");
      }
      // A value that resolves to no tile stays 0 in every list and in group_of, just like an empty
      // cell.
      if (!ref) continue;
      std::size_t& s = slot[ref->tileset];
      if (s == std::size_t(-1)) {
        s = out->cells.size();
        // A full grid of zeros; later tiles of this tileset are written into their own places.
        out->cells.emplace_back(ref->tileset, TileCells{std::vector<std::uint32_t>(gids.size(), 0)});
      }
      // Stored plus one, because 0 means empty; TileLayer::source takes the one off again. Tile 5
      // flipped horizontally becomes 0x80000006.
      out->cells[s].second.values[i] = (static_cast<std::uint32_t>(ref->id) + 1) | ref->flips;

      // first_gid tells the tilesets apart in the high half and the tile id fills the low half.
      // Terrain is worked out once for each kind of tile and taken from tile_group for later
      // cells.
      const std::uint64_t key =
          (static_cast<std::uint64_t>(ref->tileset->first_gid) << 32) | static_cast<std::uint32_t>(ref->id);
      auto it = tile_group.find(key);
      if (it == tile_group.end()) {
        const TileTerrain t = ref->tileset->terrain(ref->id);
        std::uint16_t g = 0;
        // The layer's property comes first, then the tile's own, then not solid. Tag and physics
        // layer below follow the same order.
        if (solid.value_or(t.solid.value_or(false))) {
          const std::pair<std::string, std::string> k{tag.value_or(t.tag.value_or("Untagged")),
                                                      physics_layer.value_or(t.layer.value_or(""))};
          // A pair already known is still accepted at the limit; a new one is not.
          if (group_ids.size() >= kMaxTerrainGroups && !group_ids.contains(k))
            place_.fail("more than " + std::to_string(kMaxTerrainGroups) +
                        " kinds of solid tile (tag and layer pairs) in one layer");
          // Numbers start at 1 because 0 means not solid. A name is pushed just when a number is
          // given out, which keeps group g at groups[g - 1]: the first pair gets 1 and sits at
          // index 0.
          auto [git, added] = group_ids.emplace(k, static_cast<std::uint16_t>(group_ids.size() + 1));
          if (added) {
            // The first layer's name is for show in the object's name; the stored layer stays
            // empty.
            const std::string shown_layer = k.second.empty() ? content_.project().layer_names.front() : k.second;
            out->groups.push_back({k.first, k.second, "Terrain (" + shown_layer + ", " + k.first + ")"});
          }
          g = git->second;
        }
        it = tile_group.emplace(key, g).first;
      }
      group_of[i] = it->second;
    }
    // Cells in first-gid order, whatever order the tiles came in.
    std::stable_sort(out->cells.begin(), out->cells.end(),
                     [](const auto& a, const auto& b) { return a.first->first_gid < b.first->first_gid; });
    out->rects = merge_cells(group_of, out->width, out->height);
    // Tiles that cannot be merged (a checkerboard) each become a collider of their own.
    total_colliders_ += out->rects.size();
    // Checked after merging, since the number of rectangles is not known earlier. The sum runs
    // over all tile layers so far.
    if (total_colliders_ > kMaxMapColliders)
      place_.fail("the solid tiles need " + std::to_string(total_colliders_) + " colliders" +
                  (total_colliders_ == out->rects.size() ? "" : " with the layers before") + "; a map may have " +
                  std::to_string(kMaxMapColliders) + " (tiles side by side of one kind share a collider)");
    return out;
  }

  void check_layer(const std::string& name) const {
    // The lookup's result is not needed, just its error, which is passed on with the place in the
    // map added.
    try {
      (void)content_.layer_named(name);
    } catch (const FieldError& e) {
      place_.fail(e.what());
    }
  }

  // --- second pass: the scene objects ------------------------------------------------------
  Json world(PixelPoint p, double z = 0.0) const {
    // Puts the map's bottom left corner at 0, 0 and turns y over. In a map 20 tiles of 16 pixels
    // high at 16 pixels per unit, the point (32, 48) becomes x = 2, y = (320 - 48) / 16 = 17. z
    // passes through as given.
    return Json::array({p.x / ppu_, (static_cast<double>(height_) * tile_h_ - p.y) / ppu_, z});
  }
  double units(double pixels) const { return pixels / ppu_; }

  void emit(std::size_t index, Json& roots) {
    const LayerEntry& e = layers_[index];
    MapPlace::Step step(place_, e.label);
    if (e.type == "tilelayer") {
      // prepare() stored the tiles under this same index, so layers_ must not be reordered between
      // the passes.
      roots.push_back(tile_layer_object(e, *tiles_.at(index)));
    } else if (e.type == "imagelayer") {
      roots.push_back(image_layer_object(e));
    } else {
      if (!read_properties(*e.json, place_).empty()) place_.fail("object layers take no properties");
      for (const auto& o : objects_of(e)) roots.push_back(object(o, e));
    }
  }

  Json layer_color(const LayerEntry& e) const {
    Json c = Json::array({1.0, 1.0, 1.0, 1.0});
    const std::string tint = text(*e.json, "tintcolor");
    if (!tint.empty()) {
      const auto t = tiled_color(tint);
      if (!t) place_.fail("'tintcolor': '" + tint + "' is not a colour");
      c = *t;
    }
    // Opacity scales the tint's own alpha instead of replacing it: 0.5 and 0.5 give 0.25.
    c[3] = c[3].get<double>() * e.opacity;
    return c;
  }

  // Makes one object at the layer's top left corner, with a TileLayer for each tileset in use and
  // a child for each terrain group. A layer without tiles still gives an object, with no TileLayer
  // on it.
  Json tile_layer_object(const LayerEntry& e, const PreparedTileLayer& t) {
    const double cw = units(tile_w_);
    const double ch = units(tile_h_);
    const Json size = Json::array({t.width * cw, t.height * ch});
    // Half the grid to the right and down: 20 x 10 cells of one unit give size 20 x 10 and offset
    // (10, -5), so the renderer's box covers the grid.
    const Json centre = Json::array({t.width * cw / 2.0, -t.height * ch / 2.0});
    ComponentList comps;
    Json layers = Json::array();
    for (const auto& [ts, cells] : t.cells) {
      Json c = {{"type", "TileLayer"},
                {"tileset", ts->sprite},
                {"tileWidth", ts->tile_width},
                {"tileHeight", ts->tile_height},
                {"columns", ts->columns},
                {"margin", ts->margin},
                {"spacing", ts->spacing},
                {"width", t.width},
                {"height", t.height},
                {"cellSize", Json::array({cw, ch})},
                {"tileSize", Json::array({units(ts->tile_width), units(ts->tile_height)})},
                {"color", layer_color(e)},
                {"cells", cells.values},
                {"size", size},
                {"offset", centre},
                {"order", e.order}};
      // Hiding a layer turns off its drawing; the colliders in its children are still made.
      if (!e.visible) c["enabled"] = false;
      layers.push_back(std::move(c));
    }
    // Applied after the components are filled in, so a property such as TileLayer.order replaces
    // the value worked out above.
    for (const auto& p : t.component_properties) layer_property(p, layers, comps, "TileLayer");

    // Rectangles by group in one pass, not one pass over all of them for each group.
    std::vector<std::vector<const CellRect*>> by_group(t.groups.size());
    for (const auto& r : t.rects) {
      // Groups count from 1, so group g goes to slot g - 1; anything outside the known groups is
      // passed over.
      if (r.group > 0 && static_cast<std::size_t>(r.group) <= by_group.size())
        by_group[static_cast<std::size_t>(r.group) - 1].push_back(&r);
    }
    Json children = Json::array();
    for (std::size_t g = 0; g < t.groups.size(); ++g) {
      Json colliders = Json::array();
      for (const CellRect* rect : by_group[g]) {
        const CellRect& r = *rect;
        // The offset is the rectangle's centre, measured from the layer's top left corner. Column
        // 2 with width 3 gives 3.5 cells to the right, and rows go down, hence the minus.
        colliders.push_back(
            {{"type", "BoxCollider"},
             {"size", Json::array({r.width * cw, r.height * ch})},
             {"offset", Json::array({(r.column + r.width / 2.0) * cw, -(r.row + r.height / 2.0) * ch})}});
      }
      Json child = {{"name", t.groups[g].name}, {"tag", t.groups[g].tag}, {"components", std::move(colliders)}};
      if (!t.groups[g].layer.empty()) child["layer"] = t.groups[g].layer;
      children.push_back(std::move(child));
    }
    // Other classes join after all properties are read, so several properties of one class make
    // one component.
    for (auto& c : comps.to_json()) layers.push_back(std::move(c));
    Json obj = {{"name", layer_object_name(e)}, {"position", world(e.offset)}, {"components", std::move(layers)}};
    if (!children.empty()) obj["children"] = std::move(children);
    return obj;
  }

  Json image_layer_object(const LayerEntry& e) {
    const Json& layer = *e.json;
    const std::string image = text(layer, "image");
    if (image.empty()) place_.fail("'image': an image layer needs an image");
    const std::string sprite = sprite_name_of_image(image, place_);
    double w = number(layer, "imagewidth", 0.0);
    double h = number(layer, "imageheight", 0.0);
    // If either side is missing, both are taken from the file, so the two never come from
    // different sources.
    if (w <= 0.0 || h <= 0.0) {
      // Older Tiled versions leave the size out; the PNG header has it.
      const fs::path file = content_file_from(file_, image, content_, place_);
      const auto png = read_png_size(file);
      if (!png) place_.fail("'image': cannot read the size of '" + shown_name(image) + "' (" + file.string() + ")");
      w = png->width;
      h = png->height;
    }
    // The object stands at the image's top left corner, so the offset moves the picture half its
    // size right and down.
    Json sr = {{"type", "SpriteRenderer"},
               {"sprite", sprite},
               {"size", Json::array({units(w), units(h)})},
               {"offset", Json::array({units(w) / 2.0, -units(h) / 2.0})},
               {"color", layer_color(e)},
               {"order", e.order}};
    if (!e.visible) sr["enabled"] = false;
    Json comps_json = Json::array({std::move(sr)});
    ComponentList comps;
    for (const auto& p : read_properties(layer, place_)) {
      if (p.name.find('.') == std::string::npos && p.type != "class")
        place_.fail("property '" + p.name + "': image layers take Component.field properties");
      layer_property(p, comps_json, comps, "SpriteRenderer");
    }
    for (auto& c : comps.to_json()) comps_json.push_back(std::move(c));
    return {{"name", layer_object_name(e)}, {"position", world(e.offset)}, {"components", std::move(comps_json)}};
  }

  // A "Component.field" property of a tile or image layer: fields of the layer's own drawing
  // component go to each of them; other classes are added to the layer object.
  void layer_property(const TiledProperty& p, Json& own, ComponentList& extra, const std::string& own_type) {
    MapPlace::Step step(place_, "property '" + p.name + "'");
    // One entry for a "Component.field" property, or one for each member when the property is a
    // class value named after the component.
    std::vector<std::pair<std::string, std::pair<std::string, Json>>> sets;  // type, field, value
    std::string tiled_type = p.type;
    if (p.type == "class" && p.name.find('.') == std::string::npos) {
      if (!p.value.is_object()) place_.fail("expected the members of a class");
      for (const auto& [member, v] : p.value.items()) sets.push_back({p.name, {member, v}});
      // The type "class" describes the whole property, not its members, so none is passed on for
      // them.
      tiled_type.clear();
    } else {
      // Split at the first dot: "SpriteRenderer.color" gives class SpriteRenderer and field color.
      const auto dot = p.name.find('.');
      sets.push_back({p.name.substr(0, dot), {p.name.substr(dot + 1), p.value}});
    }
    for (const auto& [type, fv] : sets) {
      const auto& [field, value] = fv;
      if (type == own_type) {
        // Checked once, even if there is no component of that class to take it, then copied to
        // each one. A layer with three tilesets has three TileLayers, and all of them change.
        const Json v = checked_field(type, field, value, tiled_type);
        for (auto& c : own) {
          if (c["type"] == own_type) c[field] = v;
        }
      } else {
        extra.get(type).fields[field] = checked_field(type, field, value, tiled_type);
      }
    }
  }

  // The value for field `field` of class `type`, checked; "enabled" is the component's flag.
  Json checked_field(const std::string& type_name, const std::string& field, const Json& value,
                     const std::string& tiled_type) {
    // Properties for layers and objects as well as values taken from shapes come through here, so
    // what is refused here is refused for all of them.
    const ComponentType* type = content_.registry().find(type_name);
    if (!type) place_.fail("no component class '" + type_name + "'");
    if (!type->factory) place_.fail("component class '" + type_name + "' cannot be made from content");
    // In the scene form "type" names the class, so a field of that name cannot be given.
    if (field == "type") place_.fail("a field named 'type' cannot be set from content");
    // Must come before the field lookup, because "enabled" belongs to the component itself and is
    // not looked up among the class's fields.
    if (field == "enabled") {
      if (!value.is_boolean()) place_.fail("'enabled': expected a bool, got " + shown(value));
      return value;
    }
    const FieldInfo* info = type->find_field(field);
    if (!info) place_.fail("component '" + type_name + "' has no field '" + field + "'");
    // The callback turns the id of an object reference into the name the scene form uses.
    return field_value(
        value, tiled_type, *info, [this](std::int64_t id) { return reference(id); }, content_, place_);
  }

  Json reference(std::int64_t id) const {
    // Tiled writes 0 for an object reference that is not set.
    if (id == 0) return nullptr;
    const auto it = ids_.find(id);
    if (it == ids_.end()) place_.fail("refers to object id " + std::to_string(id) + ", which is not in the map");
    const std::string& name = it->second;
    // Cannot miss: prepare() counted each name it stored in ids_.
    const int count = name_counts_.at(name);
    if (count > 1 || name == ".")
      place_.fail("refers to object " + std::to_string(id) + " '" + shown_name(name) + "', but " +
                  std::to_string(count) + " objects of the map go by that name; give it a name of its own");
    return name;
  }

  enum class Shape { rectangle, ellipse, point, polygon, polyline, tile, text };

  Shape shape_of(const Json& o) const {
    // Tiled marks the other kinds with a member of their own; an object with none of these marks
    // is a rectangle. "gid" goes first, so a tile object is one whatever else it carries.
    if (o.contains("gid")) return Shape::tile;
    if (o.value("point", false)) return Shape::point;
    if (o.value("ellipse", false)) return Shape::ellipse;
    if (o.contains("polygon")) return Shape::polygon;
    if (o.contains("polyline")) return Shape::polyline;
    if (o.contains("text")) return Shape::text;
    return Shape::rectangle;
  }

  Json shape_points(const Json& o, const char* key) const {
    // Points stay relative to the object's own position, which is why object() shifts no centre
    // for polygons and polylines. Only y changes sign.
    const Json& pts = o[key];
    if (!pts.is_array() || pts.size() > kMaxShapePoints)
      place_.fail(std::string("'") + key + "': expected a list of up to " + std::to_string(kMaxShapePoints) +
                  " points");
    Json out = Json::array();
    for (const auto& p : pts) {
      if (!p.is_object()) place_.fail(std::string("'") + key + "': expected {\"x\", \"y\"} points");
      // + 0.0 keeps a zero from printing as -0 in the scene form.
      out.push_back(Json::array({units(number(p, "x", 0.0)), -units(number(p, "y", 0.0)) + 0.0}));
    }
    return out;
  }

  // Builds one scene object in a fixed order: template, properties, shape, then position.
  // Properties come before the shape so that a collider field set by hand is kept.
  Json object(const Json& o, const LayerEntry& e) {
    const std::int64_t id = object_id(o);
    // Taken from the first pass, so the name written is the same one that was counted and that
    // references use.
    const std::string name = ids_.at(id);
    MapPlace::Step step(place_, "object '" + shown_name(name) + "' (id " + std::to_string(id) + ")");
    if (o.contains("template"))
      place_.fail("Tiled object templates ('" + text(o, "template") +
                  "') are not read; give the object a class naming one of the game's templates");

    const std::string cls = object_class(o);
    // Stays empty for an object without a class; the tests of `tref` below rest on that.
    TemplateRef tref;
    std::vector<const ComponentType*> template_types;
    if (!cls.empty()) {
      try {
        tref = content_.template_named(cls);
      } catch (const ContentError& err) {
        place_.fail("class '" + cls + "': " + err.what());
      }
      collect_template_types(*tref.desc(), template_types);
    }
    auto template_has = [&](const std::string& type) {
      for (const auto* t : template_types) {
        if (t->name == type) return true;
      }
      return false;
    };

    Json obj = {{"name", name}};
    if (tref) obj["template"] = cls;
    ComponentList comps;
    auto set = [&](const std::string& type, const std::string& field, const Json& value,
                   const std::string& tiled_type) {
      Json v = checked_field(type, field, value, tiled_type);
      comps.get(type).fields[field] = std::move(v);
    };

    for (const auto& p : read_properties(o, place_)) {
      MapPlace::Step prop(place_, "property '" + p.name + "'");
      // The branches go from the most specific name to the least: the three reserved words, a
      // class value named after a component, "Component.field", and last a bare field name. A
      // component field called "tag" is therefore reached as Component.tag.
      if (p.name == "tag") {
        obj["tag"] = property_string(p, place_);
      } else if (p.name == "layer") {
        const std::string l = property_string(p, place_);
        check_layer(l);
        obj["layer"] = l;
      } else if (p.name == "active") {
        obj["active"] = property_bool(p, place_);
      } else if (p.type == "class" && p.name.find('.') == std::string::npos && content_.registry().find(p.name)) {
        if (!p.value.is_object()) place_.fail("expected the members of a class");
        for (const auto& [member, v] : p.value.items()) {
          MapPlace::Step m(place_, "member '" + member + "'");
          set(p.name, member, v, "");
        }
      } else if (const auto dot = p.name.find('.'); dot != std::string::npos) {
        set(p.name.substr(0, dot), p.name.substr(dot + 1), p.value, p.type);
      } else {
        // A bare name is looked up in the template's components, so there must be a template to
        // search.
        if (!tref) place_.fail("an object without a class takes tag, layer, active and Component.field properties");
        // A bare name must belong to exactly one component of the template; with two owners the
        // choice would depend on their order.
        std::vector<const ComponentType*> owners;
        for (const auto* t : template_types) {
          if (t->find_field(p.name)) owners.push_back(t);
        }
        if (owners.empty())
          place_.fail("no component of template '" + cls + "' has a field '" + p.name + "'; name it Component.field");
        if (owners.size() > 1)
          place_.fail("both '" + owners[0]->name + "' and '" + owners[1]->name + "' of template '" + cls +
                      "' have a field '" + p.name + "'; name it " + owners[0]->name + "." + p.name);
        set(owners[0]->name, p.name, p.value, p.type);
      }
    }

    const Shape shape = shape_of(o);
    // The layer's offset is in pixels too, so it is added before anything is converted.
    const double x = number(o, "x", 0.0) + e.offset.x;
    const double y = number(o, "y", 0.0) + e.offset.y;
    const double w = number(o, "width", 0.0);
    const double h = number(o, "height", 0.0);
    const double rotation = number(o, "rotation", 0.0);

    // A shape becomes its collider: always for an object without a class, and for a placed
    // template whose object has a collider of that kind (the shape sizes it).
    auto shape_field = [&](const char* type, const char* field, const Json& value) {
      // For a placed template without such a collider the shape is just a marker and is ignored. A
      // collider added by a property counts as well.
      if (!tref || template_has(type) || comps.has(type)) {
        // A value the map's author gave as a property wins over the drawn shape.
        if (!comps.has_field(type, field)) set(type, field, value, "");
      }
    };
    switch (shape) {
      case Shape::rectangle:
        // A rectangle without an area gets no collider.
        if (w > 0.0 && h > 0.0) shape_field("BoxCollider", "size", Json::array({units(w), units(h)}));
        break;
      case Shape::ellipse:
        // "Or" rather than "and", so that an ellipse of 10 x 0 reaches the error below instead of
        // being dropped silently.
        if (w > 0.0 || h > 0.0) {
          // The shape must be round just where a CircleCollider would take its size; otherwise any
          // ellipse will do as a marker.
          if (std::fabs(w - h) > 1e-6 && (!tref || template_has("CircleCollider") || comps.has("CircleCollider")))
            place_.fail("an ellipse of " + Json(w).dump() + "x" + Json(h).dump() +
                        " is not a circle; a CircleCollider needs equal width and height");
          shape_field("CircleCollider", "radius", units(w) / 2.0);
        }
        break;
      case Shape::polygon: shape_field("PolygonCollider", "points", shape_points(o, "polygon")); break;
      case Shape::polyline: shape_field("EdgeCollider", "points", shape_points(o, "polyline")); break;
      case Shape::tile: tile_object(o, w, h, tref, comps, obj); break;
      case Shape::point:
      case Shape::text: break;
    }

    // The object's position is its centre; Tiled's is the top left (the bottom left for tile
    // objects), and it turns clockwise about that corner.
    PixelPoint centre{};
    // From Tiled's corner to the centre, still with y down: a tile object stands on its corner, so
    // its centre lies above it. Points, polygons and polylines keep 0, 0.
    if (shape == Shape::tile) centre = {w / 2.0, -h / 2.0};
    if (shape == Shape::rectangle || shape == Shape::ellipse || shape == Shape::text) centre = {w / 2.0, h / 2.0};
    const double r = rotation * 3.14159265358979323846 / 180.0;
    // With y down this turns clockwise, as Tiled does. A 32 x 16 rectangle at (100, 100) turned by
    // 90 degrees has its centre offset (16, 8) moved to (-8, 16), so the centre lands at (92,
    // 116).
    const PixelPoint at{x + centre.x * std::cos(r) - centre.y * std::sin(r),
                        y + centre.x * std::sin(r) + centre.y * std::cos(r)};
    // The position is written whole, so the template's z has to be carried over or it would become
    // 0.
    obj["position"] = world(at, tref ? static_cast<double>(tref.desc()->position.z) : 0.0);
    // Turning y over also turns the sense of rotation, so Tiled's clockwise angle changes sign.
    if (rotation != 0.0) obj["rotation"] = -rotation;
    if (!comps.empty()) obj["components"] = comps.to_json();
    return obj;
  }

  // A tile object without a class draws its tile; with one, the tile is only the editor's
  // picture of the template, and its flips mirror the copy.
  void tile_object(const Json& o, double w, double h, const TemplateRef& tref, ComponentList& comps, Json& obj) {
    // The limit is the full 32 bits because flips sit in the top bits of the gid.
    if (!o["gid"].is_number_integer() || o["gid"].get<std::int64_t>() < 0 ||
        o["gid"].get<std::int64_t>() > 0xffffffffLL)
      place_.fail("'gid': expected a tile id, got " + shown(o["gid"]));
    const auto ref = tilesets_.resolve(static_cast<std::uint32_t>(o["gid"].get<std::int64_t>()), place_);
    // In a tile layer an empty cell is normal; an object has nothing to show without its tile.
    if (!ref) place_.fail("'gid': a tile object without a tile");
    const bool flip_x = (ref->flips & TileLayer::kFlipHorizontal) != 0;
    const bool flip_y = (ref->flips & TileLayer::kFlipVertical) != 0;
    if (tref) {
      if (flip_x || flip_y) {
        // The scale is replaced as a whole, so it starts from the template's own: (2, 2, 1)
        // flipped horizontally becomes (-2, 2, 1).
        const Vec3 s = tref.desc()->scale;
        obj["scale"] = Json::array({flip_x ? -s.x : s.x, flip_y ? -s.y : s.y, s.z});
      }
      return;
    }
    const TiledTileset& ts = *ref->tileset;
    // An object without a size of its own takes the tile's. In a collection each tile has its own
    // image and thus its own size.
    if (w <= 0.0) w = ts.collection ? ts.tile(ref->id)->image_width : ts.tile_width;
    if (h <= 0.0) h = ts.collection ? ts.tile(ref->id)->image_height : ts.tile_height;
    const Json size = Json::array({units(w), units(h)});
    // A collection has no shared image for a TileLayer to cut from, so its tile is drawn as a
    // sprite.
    if (ts.collection) {
      ComponentJson& sr = comps.get("SpriteRenderer");
      sr.fields["sprite"] = ts.tile(ref->id)->sprite;
      sr.fields["size"] = size;
      // Written when set and otherwise left alone, so a flipX given as a property is kept for an
      // unflipped tile.
      if (flip_x) sr.fields["flipX"] = true;
      if (flip_y) sr.fields["flipY"] = true;
      return;
    }
    ComponentJson& tl = comps.get("TileLayer");
    // A grid of one cell centred on the object: a tile of 2 x 2 units has its top left corner at
    // (-1, 1). update() replaces these keys but leaves others, such as a color set by a property.
    // The flips stay in the cell value, diagonal included.
    tl.fields.update(Json{{"tileset", ts.sprite},
                          {"tileWidth", ts.tile_width},
                          {"tileHeight", ts.tile_height},
                          {"columns", ts.columns},
                          {"margin", ts.margin},
                          {"spacing", ts.spacing},
                          {"width", 1},
                          {"height", 1},
                          {"cellSize", size},
                          {"tileSize", size},
                          {"origin", Json::array({-units(w) / 2.0, units(h) / 2.0})},
                          {"cells", Json::array({(static_cast<std::uint32_t>(ref->id) + 1) | ref->flips})},
                          {"size", size}});
  }

  // Held by reference, so the library must outlive the reader.
  ContentLibrary& content_;
  // Must be declared before place_: members are initialised in this order, and place_ is built
  // from file_.
  fs::path file_;
  MapPlace place_;
  // Owns the JSON that the entries of layers_ point into.
  Json map_;
  // The map's size in tiles; tile_w_ and tile_h_ are the size of one tile in pixels.
  int width_ = 0;
  int height_ = 0;
  int tile_w_ = 0;
  int tile_h_ = 0;
  // Pixels per unit; above 0 once read_header has run.
  double ppu_ = 1.0;
  long total_cells_ = 0;
  std::size_t total_colliders_ = 0;
  // Group layers met so far, kept for the layer limit alone.
  std::size_t groups_ = 0;
  TiledTilesets tilesets_;
  std::vector<LayerEntry> layers_;
  // Keyed by index in layers_; image and object layers have no entry.
  std::map<std::size_t, std::unique_ptr<PreparedTileLayer>> tiles_;
  // Object id to scene name, complete after prepare() and read by reference().
  std::map<std::int64_t, std::string> ids_;
  // How many scene objects go by a name, generated layer and terrain names included.
  std::map<std::string, int> name_counts_;
};

}  // namespace

// An empty path means the scene has no Tiled map. The error_code overloads make a failed file
// check count as "not there" instead of throwing.
fs::path tiled_map_file(const ContentLibrary& content, const std::string& scene_name) {
  const fs::path json = content.scene_path(scene_name);
  fs::path map = json;
  map.replace_extension(".tmj");
  std::error_code ec;
  if (!fs::is_regular_file(map, ec)) return {};
  // With both files present it would be unclear which one the scene is, so neither is chosen.
  if (fs::exists(json, ec))
    throw ContentError(json.string() + ": scene '" + scene_name + "' is also a Tiled map (" + map.filename().string() +
                       "); keep one of the two");
  // The lookup is made for its errors; the path it returns is dropped.
  MapPlace place(map.string());
  (void)content_file_from(map, map.filename().string(), content, place);
  return map;
}

// A new reader for each call, so no names, counts or limits carry over from one map to the next.
Json scene_from_tiled_map(ContentLibrary& content, const fs::path& map_file) {
  return MapReader(content, map_file).run();
}

}  // namespace torvund
