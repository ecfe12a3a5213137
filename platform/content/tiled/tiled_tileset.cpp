/*
 * Turns the "tilesets" list of a map's JSON into checked records, then tells which tileset and
 * local tile a global id means. load takes each entry from its own JSON or from an external file
 * located by content_file_from, and both kinds go through read_tileset. It then sorts the sets by
 * first_gid, the order resolve depends on, so load must run before resolve. Bad input is reported
 * through MapPlace::fail, and the code after a check relies on that call not returning.
 */
#include "platform/content/tiled/tiled_tileset.hpp"

#include <algorithm>

#include "platform/content/content_library.hpp"
#include "platform/content/tiled/tiled_properties.hpp"
#include "platform/core/json_reader.hpp"

namespace torvund {
namespace fs = std::filesystem;

namespace {

bool looks_absolute(const std::string& path) {
  return !path.empty() && (path.front() == '/' || path.front() == '\\' || path.find(':') != std::string::npos);
}

// The bounds are inclusive, and the fallback stands in only for a missing key: a value of the
// wrong type or range still fails.
int whole(const Json& j, const char* key, int lo, int hi, const MapPlace& place, std::optional<int> fallback = {}) {
  if (!j.contains(key)) {
    if (fallback) return *fallback;
    place.fail(std::string("'") + key + "': missing");
  }
  const Json& v = j[key];
  // 3.0 is refused too, since the library stores it as a float. An unsigned number past the int64
  // range turns negative in the conversion and falls below lo, which is 0 or 1 for the callers
  // here.
  if (!v.is_number_integer() || v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi)
    place.fail(std::string("'") + key + "': expected a whole number " + std::to_string(lo) + ".." + std::to_string(hi) +
               ", got " + v.dump());
  return static_cast<int>(v.get<std::int64_t>());
}

// Reads "solid", "tag" and "layer"; any other property is a mistake worth hearing about.
TileTerrain read_terrain(const Json& owner, ContentLibrary& content, const MapPlace& place) {
  TileTerrain t;
  for (const auto& p : read_properties(owner, place)) {
    if (p.name == "solid") {
      t.solid = property_bool(p, place);
    } else if (p.name == "tag") {
      t.tag = property_string(p, place);
    } else if (p.name == "layer") {
      t.layer = property_string(p, place);
      // The lookup is made only for its error, so that an unknown layer name is reported with its
      // place in the map.
      try {
        (void)content.layer_named(*t.layer);
      } catch (const FieldError& e) {
        place.fail("property 'layer': " + std::string(e.what()));
      }
    } else {
      place.fail("unknown property '" + p.name + "' (tiles take solid, tag and layer)");
    }
  }
  return t;
}

void read_tileset(const Json& j, TiledTileset& ts, ContentLibrary& content, MapPlace& place) {
  if (!j.is_object()) place.fail(std::string("expected a tileset object, got ") + j.type_name());
  if (j.contains("type") && j["type"] != "tileset") place.fail("'type': expected \"tileset\", got " + j["type"].dump());
  if (j.contains("name") && j["name"].is_string()) ts.name = j["name"].get<std::string>();
  ts.tile_width = whole(j, "tilewidth", 1, kMaxTileSide, place);
  ts.tile_height = whole(j, "tileheight", 1, kMaxTileSide, place);
  ts.tile_count = whole(j, "tilecount", 0, kMaxTilesetTiles, place);
  ts.columns = whole(j, "columns", 0, kMaxTilesetTiles, place, 0);
  ts.margin = whole(j, "margin", 0, kMaxTilesetImageSide, place, 0);
  ts.spacing = whole(j, "spacing", 0, kMaxTilesetImageSide, place, 0);
  if (j.contains("image")) {
    if (!j["image"].is_string()) place.fail("'image': expected a file name");
    ts.sprite = sprite_name_of_image(j["image"].get<std::string>(), place);
    ts.image_width = whole(j, "imagewidth", 1, kMaxTilesetImageSide, place);
    ts.image_height = whole(j, "imageheight", 1, kMaxTilesetImageSide, place);
    // This also keeps a zero divisor out of the next line, as 'columns' falls back to 0 when
    // missing.
    if (ts.columns < 1) place.fail("'columns': a tileset with an image needs at least one column");
    // Rounded up, so a part-filled last row counts: 10 tiles in 4 columns give (10 + 3) / 4 = 3
    // rows.
    const int rows = (ts.tile_count + ts.columns - 1) / ts.columns;
    // The margin is counted once and the spacing only between tiles, hence the last one taken off:
    // margin 1, 4 columns of 16 and spacing 2 need 1 + 4 * 18 - 2 = 71 pixels.
    const long need_w = ts.margin + static_cast<long>(ts.columns) * (ts.tile_width + ts.spacing) - ts.spacing;
    const long need_h = ts.margin + static_cast<long>(rows) * (ts.tile_height + ts.spacing) - ts.spacing;
    if (need_w > ts.image_width || need_h > ts.image_height)
      place.fail(std::to_string(ts.tile_count) + " tiles of " + std::to_string(ts.tile_width) + "x" +
                 std::to_string(ts.tile_height) + " in " + std::to_string(ts.columns) + " columns do not fit the " +
                 std::to_string(ts.image_width) + "x" + std::to_string(ts.image_height) + " image");
  } else {
    ts.collection = true;
  }
  ts.defaults = read_terrain(j, content, place);

  if (j.contains("tiles")) {
    const Json& tiles = j["tiles"];
    if (!tiles.is_array() || tiles.size() > static_cast<std::size_t>(kMaxTilesetTiles))
      place.fail("'tiles': expected a list of up to " + std::to_string(kMaxTilesetTiles) + " tiles");
    for (const auto& t : tiles) {
      if (!t.is_object()) place.fail("'tiles': expected tile objects");
      const int id = whole(t, "id", 0, 0x1fffffff, place);
      MapPlace::Step step(place, "tile " + std::to_string(id));
      if (!ts.collection && id >= ts.tile_count)
        place.fail("the tileset has " + std::to_string(ts.tile_count) + " tiles");
      // emplace below would quietly keep the first entry, so a repeat has to be caught here.
      if (ts.tiles.contains(id)) place.fail("listed twice");
      TiledTileset::Tile tile;
      tile.terrain = read_terrain(t, content, place);
      if (ts.collection) {
        if (!t.contains("image") || !t["image"].is_string())
          place.fail("'image': a tile of an image collection needs one");
        tile.sprite = sprite_name_of_image(t["image"].get<std::string>(), place);
        tile.image_width = whole(t, "imagewidth", 1, kMaxTilesetImageSide, place);
        tile.image_height = whole(t, "imageheight", 1, kMaxTilesetImageSide, place);
      }
      ts.tiles.emplace(id, std::move(tile));
    }
  }
}

}  // namespace

// A collection may have gaps in its ids, so only listed tiles exist. In a set with one image every
// id from 0 up to tile_count - 1 exists, listed or not.
bool TiledTileset::has(int id) const {
  if (id < 0) return false;
  if (collection) return tiles.contains(id);
  return id < tile_count;
}

// nullptr means only that the tile has no entry of its own, not that it does not exist; has()
// answers that.
const TiledTileset::Tile* TiledTileset::tile(int id) const {
  const auto it = tiles.find(id);
  return it == tiles.end() ? nullptr : &it->second;
}

TileTerrain TiledTileset::terrain(int id) const {
  TileTerrain t = defaults;
  if (const Tile* own = tile(id)) {
    // Tests whether the property is set, not its value, so a tile with solid = false overrides a
    // tileset with solid = true.
    if (own->terrain.solid) t.solid = own->terrain.solid;
    if (own->terrain.tag) t.tag = own->terrain.tag;
    if (own->terrain.layer) t.layer = own->terrain.layer;
  }
  return t;
}

std::string sprite_name_of_image(const std::string& image, const MapPlace& place) {
  if (looks_absolute(image))
    place.fail("image '" + shown_name(image) + "' is an absolute path; name it relative to the file");
  std::string path = image;
  std::replace(path.begin(), path.end(), '\\', '/');
  // The match must start a path component: in "art/mysprites/a.png" it is found at 6 with 'y'
  // before it, and is refused.
  const auto at = path.rfind("sprites/");
  if (at == std::string::npos || (at > 0 && path[at - 1] != '/'))
    place.fail("image '" + shown_name(image) +
               "' is not under a sprites folder; the game draws images from content/sprites");
  std::string name = path.substr(at + 8);
  // Only a dot in the last component starts an extension: "v1.2/ground" stays whole, while
  // "tiles/ground.v2.png" loses just ".png".
  if (const auto dot = name.rfind('.'); dot != std::string::npos && name.find('/', dot) == std::string::npos)
    name.erase(dot);
  if (!ContentLibrary::is_safe_name(name))
    place.fail("image '" + shown_name(image) + "': '" + shown_name(name) + "' is not a plain sprite name");
  return name;
}

fs::path content_file_from(const fs::path& referring_file, const std::string& relative, const ContentLibrary& content,
                           const MapPlace& place) {
  if (relative.empty()) place.fail("an empty file name");
  if (looks_absolute(relative)) place.fail("'" + relative + "' is an absolute path; name it relative to the map");
  std::string rel = relative;
  std::replace(rel.begin(), rel.end(), '\\', '/');
  // Resolved against the folder of the referring file, not the working directory:
  // "../tilesets/g.tsj" named by content/maps/a.json leads to content/tilesets/g.tsj. The ".."
  // parts are folded away first so that the test below sees where the path ends up.
  const fs::path file = (fs::absolute(referring_file).parent_path() / rel).lexically_normal();
  const fs::path root = fs::absolute(content.root()).lexically_normal();
  // Compares whole components, so /data/content2/a is not taken to be inside /data/content, as a
  // plain prefix test would have it: the relative path there is ../content2/a.
  auto inside = [](const fs::path& p, const fs::path& base) {
    const fs::path r = p.lexically_relative(base);
    return !r.empty() && *r.begin() != "..";
  };
  if (!inside(file, root)) place.fail("'" + relative + "' leads outside the content folder");
  // A link inside the content folder must not lead out of it either.
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(file, ec);
  // The root is resolved as well, since it may itself be reached through a link; a resolved file
  // held against an unresolved root would look outside.
  const fs::path real_root = fs::weakly_canonical(root, ec);
  if (!ec && !inside(real, real_root)) place.fail("'" + relative + "' leads outside the content folder");
  // Named the way the content folder was given, like every other content file in messages.
  return content.root() / file.lexically_relative(root);
}

void TiledTilesets::load(const Json& map, const fs::path& map_file, ContentLibrary& content, MapPlace& place) {
  // This destroys the old sets, so a TileRef or tileset pointer kept from an earlier load dangles
  // from here on.
  sets_.clear();
  if (!map.contains("tilesets")) return;
  const Json& list = map["tilesets"];
  if (!list.is_array()) place.fail("'tilesets': expected a list");
  if (list.size() > kMaxTilesets) place.fail("more than " + std::to_string(kMaxTilesets) + " tilesets");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    auto ts = std::make_unique<TiledTileset>();
    std::string label = "tileset " + std::to_string(i + 1);
    if (entry.is_object() && entry.contains("source") && entry["source"].is_string())
      label += " ('" + entry["source"].get<std::string>() + "')";
    else if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
      label += " '" + entry["name"].get<std::string>() + "'";
    MapPlace::Step step(place, label);
    if (!entry.is_object()) place.fail("expected an object");
    // The first id comes from the map's entry even for an external tileset, and it starts at 1
    // because id 0 means no tile.
    ts->first_gid = static_cast<std::uint32_t>(whole(entry, "firstgid", 1, 0x1fffffff, place));
    if (entry.contains("source")) {
      if (!entry["source"].is_string()) place.fail("'source': expected a file name");
      const std::string source = entry["source"].get<std::string>();
      if (source.size() > 4 && source.compare(source.size() - 4, 4, ".tsx") == 0)
        place.fail("'" + source + "' is an XML tileset; save it as JSON (.tsj) and point the map at that");
      const fs::path file = content_file_from(map_file, source, content, place);
      Json j;
      try {
        j = content.read_json(file);
      } catch (const ContentError& e) {
        place.fail(e.what());
      }
      // Errors inside the file are placed by this second MapPlace, made from the tileset's own
      // path; the catch below passes their text on through the map's place.
      MapPlace inner(file.string());
      ts->file = file.string();
      // Said by the map that names the tileset, as every other error of its loading is.
      try {
        read_tileset(j, *ts, content, inner);
      } catch (const ContentError& e) {
        place.fail(e.what());
      }
    } else {
      ts->file = place.file();
      read_tileset(entry, *ts, content, place);
    }
    sets_.push_back(std::move(ts));
  }
  // resolve takes the last set that starts at or below an id, and the duplicate test below looks
  // only at neighbours; both need this order.
  std::stable_sort(sets_.begin(), sets_.end(),
                   [](const auto& a, const auto& b) { return a->first_gid < b->first_gid; });
  for (std::size_t i = 1; i < sets_.size(); ++i) {
    if (sets_[i]->first_gid == sets_[i - 1]->first_gid)
      place.fail("'tilesets': two tilesets start at id " + std::to_string(sets_[i]->first_gid));
  }
}

std::optional<TileRef> TiledTilesets::resolve(std::uint32_t gid, const MapPlace& place) const {
  static constexpr std::uint32_t kFlips = 0xe0000000u;
  const std::uint32_t id = gid & ~kFlips;
  if (id == 0) return std::nullopt;
  const TiledTileset* owner = nullptr;
  for (const auto& s : sets_) {
    // With sets starting at 1 and 101, gid 0x80000069 gives id 105: both match, the later one
    // wins, the local id is 4 and 0x80000000 is returned as flips.
    if (s->first_gid <= id) owner = s.get();
  }
  const int local = owner ? static_cast<int>(id - owner->first_gid) : -1;
  // has() catches ids in the gap after a set: with 10 tiles from 1 and the next set at 101, id 50
  // becomes local 49 of the first set and fails.
  if (!owner || !owner->has(local)) place.fail("tile id " + std::to_string(id) + " is outside every tileset");
  return TileRef{owner, local, gid & kFlips};
}

}  // namespace torvund
