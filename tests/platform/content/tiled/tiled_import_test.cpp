// Tiled maps as scenes: a small stage (tests/fixtures/tiled/good/scenes/stage.tmj, 12x6 tiles
// of 16 pixels, one world unit per tile) read through the content library and built, checked
// object by object; then broken maps, each of which must give one error line naming the file
// and the place.

#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/tiled/tile_layer.hpp"
#include "platform/content/tiled/tiled_map.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/platform/content/tiled/tiled_probe.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class TiledStage : public ::testing::Test {
 protected:
  void SetUp() override { c.load(0); }
  TiledContent c{"good"};
};

// The 10x3 block of grass and dirt (one tile mirrored) is one box, not thirty; the two stone
// tiles on it are another tag and layer, so a box of their own. The tuft is not solid.
TEST_F(TiledStage, SolidTilesMergeIntoOneBoxPerBlockWithTheirTagAndLayer) {
  SceneObject& ground = c.any_object("Ground");
  expect_near(ground.position(), {0, 6, 0});  // the map's top left; the map's bottom is y = 0
  ASSERT_EQ(ground.child_count(), 2u);

  SceneObject& floor = c.any_object("Terrain (Ground, Floor)");
  EXPECT_EQ(floor.parent(), &ground);
  EXPECT_EQ(floor.tag(), "Floor");
  EXPECT_EQ(floor.layer(), c.content().layer_named("Ground"));
  const auto boxes = floor.get_all<BoxCollider>();
  ASSERT_EQ(boxes.size(), 1u);
  expect_near(boxes[0]->size, {10, 3});
  expect_near(boxes[0]->offset, {6, -4.5f});  // columns 1..10, rows 3..5 under the top left

  SceneObject& spikes = c.any_object("Terrain (Hazard, Spikes)");
  EXPECT_EQ(spikes.tag(), "Spikes");
  EXPECT_EQ(spikes.layer(), c.content().layer_named("Hazard"));
  const auto spike_boxes = spikes.get_all<BoxCollider>();
  ASSERT_EQ(spike_boxes.size(), 1u);
  expect_near(spike_boxes[0]->size, {2, 1});
  expect_near(spike_boxes[0]->offset, {9, -2.5f});
}

TEST_F(TiledStage, TileLayersKeepTheirCellsWithFlipsAndTheLayerSettings) {
  const TileLayer* ground = c.any_object("Ground").get<TileLayer>();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->tileset, "ground");
  EXPECT_EQ(ground->width, 12);
  EXPECT_EQ(ground->height, 6);
  EXPECT_EQ(ground->columns, 4);
  expect_near(ground->cell_size, {1, 1});
  EXPECT_EQ(ground->at(1, 3), 1u);  // grass, tile 0 of the tileset
  EXPECT_EQ(ground->at(4, 4), 2u);  // dirt
  EXPECT_EQ(ground->at(5, 4), 2u | TileLayer::kFlipHorizontal);
  EXPECT_EQ(ground->at(0, 0), 0u);
  const Rect dirt = ground->source(ground->at(5, 4));
  expect_near(dirt.min, {16, 0});
  expect_near(dirt.max, {32, 16});
  EXPECT_EQ(ground->order, -2);  // drawn under the objects, above the sky

  // Deco is base64 in a group, half transparent, with solid switched off for the layer.
  SceneObject& deco = c.any_object("Deco");
  const TileLayer* d = deco.get<TileLayer>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->at(4, 2), 4u);
  EXPECT_EQ(d->at(6, 2), 1u);
  EXPECT_EQ(d->sorting_layer, 2);  // from the layer's TileLayer.sortingLayer property
  EXPECT_FLOAT_EQ(d->color.a, 0.5f);
  EXPECT_EQ(deco.child_count(), 0u);  // no terrain although grass is solid in the tileset

  const SpriteRenderer* sky = c.any_object("Sky").get<SpriteRenderer>();
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->sprite, "background");
  expect_near(sky->size, {6, 3.375f});
  EXPECT_EQ(sky->order, -3);
}

// Positions are centres in world units with y up: Tiled's are pixels from the top left, of the
// top left corner for rectangles and the bottom left for tile objects.
TEST_F(TiledStage, ObjectsAreCentredInWorldUnitsWithYUp) {
  expect_near(c.any_object("Spawn").position(), {2, 3, 0});             // point (32, 48)
  expect_near(c.any_object("Door").position(), {10.5f, 3, 2});          // 16x32 at (160, 32); z from the template
  expect_near(c.any_object("Coin").position(), {4.3125f, 4.3125f, 0});  // 10x10 tile at (64, 32)
  expect_near(c.any_object("Wall").position(), {0.5f, 3, 0});           // 16x96 at (0, 0)
  // 32x16 at (64, 64) turned 90 degrees clockwise about its top left.
  SceneObject& ramp = c.any_object("Ramp");
  expect_near(ramp.position(), {3.5f, 1, 0});
  expect_near(ramp.euler(), {0, 0, 270});
}

TEST_F(TiledStage, PropertiesSetTemplateFieldsAndReferencesFindTheirObject) {
  SceneObject& coin = c.any_object("Coin");
  EXPECT_EQ(coin.tag(), "Pickup");  // the template's
  const TiledProbe* p = coin.get<TiledProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 5);       // a plain name, matched to the template's component
  EXPECT_EQ(p->label, "gold");  // Component.field
  EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
  EXPECT_FLOAT_EQ(p->tint.g, 0.0f);
  EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f);  // #AARRGGBB
  expect_near(coin.local_scale(), {-1, 1, 1});     // the tile was flipped horizontally
  const CircleCollider* pickup = coin.get<CircleCollider>();
  ASSERT_NE(pickup, nullptr);
  EXPECT_FLOAT_EQ(pickup->radius, 0.3f);  // a tile object does not size the template's circle

  const TiledProbe* door = c.any_object("Door").get<TiledProbe>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->label, "door");
  EXPECT_TRUE(door->flag);
  EXPECT_FLOAT_EQ(door->speed, 2.5f);

  SceneObject& sw = c.any_object("Switch");
  const TiledProbe* s = sw.get<TiledProbe>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->target.get(), &c.any_object("Door"));
  expect_near(s->aim, {1, -1});
  EXPECT_THAT(s->numbers, ElementsAre(1, 2, 3));
  const BoxCollider* trigger = sw.get<BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  expect_near(trigger->size, {2, 1});  // the rectangle sizes the template's box
  EXPECT_TRUE(trigger->trigger);
}

TEST_F(TiledStage, ShapesWithoutAClassBecomeCollidersAndTilesDrawThemselves) {
  SceneObject& wall = c.any_object("Wall");
  EXPECT_EQ(wall.tag(), "Wall");
  EXPECT_EQ(wall.layer(), c.content().layer_named("Ground"));
  const BoxCollider* box = wall.get<BoxCollider>();
  ASSERT_NE(box, nullptr);
  expect_near(box->size, {1, 6});
  EXPECT_FLOAT_EQ(box->friction, 0.0f);

  const PolygonCollider* slope = c.any_object("Slope").get<PolygonCollider>();
  ASSERT_NE(slope, nullptr);
  ASSERT_EQ(slope->points.size(), 3u);
  expect_near(slope->points[2], {2, 1});

  const TileLayer* coin = c.any_object("Decor coin").get<TileLayer>();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->tileset, "coin");
  EXPECT_EQ(coin->at(0, 0), 2u);  // gid 6 is the second tile of the tileset starting at 5
  expect_near(coin->origin, {-0.3125f, 0.3125f});
}

// The map's scene form, before the library compiles it: what a designer can inspect.
TEST_F(TiledStage, MapReadsIntoTheSceneFormOfContentFiles) {
  const Json scene = scene_from_tiled_map(c.content(), tiled_fixture("good") / "scenes" / "stage.tmj");
  std::vector<std::string> names;
  for (const auto& o : scene["objects"]) names.push_back(o["name"].get<std::string>());
  EXPECT_THAT(names, ElementsAre("Sky", "Ground", "Deco", "Spawn", "Coin", "Door", "Switch", "Wall", "Decor coin",
                                 "Ramp", "Slope"));
}

struct BrokenMap {
  const char* scene;
  friend void PrintTo(const BrokenMap& c, std::ostream* os) { *os << c.scene; }
  const char* place;  // after "<scene>.tmj: " (or the file that is named)
  const char* what;
};

class BrokenMaps : public ::testing::TestWithParam<BrokenMap> {};

TEST_P(BrokenMaps, GiveOneLineNamingFileAndPlace) {
  const BrokenMap& b = GetParam();
  TiledContent c("broken");
  const int index = c.content().scene_index(b.scene);
  ASSERT_GE(index, 0) << b.scene;
  try {
    (void)c.content().scene(index);
    FAIL() << b.scene << " loaded";
  } catch (const ContentError& e) {
    const std::string msg = e.what();
    EXPECT_THAT(msg, HasSubstr(b.place)) << b.scene;
    EXPECT_THAT(msg, HasSubstr(b.what)) << b.scene;
    EXPECT_THAT(msg, Not(HasSubstr("\n")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tiled, BrokenMaps,
    ::testing::Values(
        BrokenMap{"bad_tile_id",
                  "bad_tile_id.tmj: layer 'Ground' > tile at column 1, row 0: ", "tile id 9 is outside every tileset"},
        // The flip bits come off first: a mirrored bad id is still a bad id.
        BrokenMap{"flipped_bad_tile_id", "flipped_bad_tile_id.tmj: layer 'Ground' > tile at column 2, row 1: ",
                  "tile id 9 is outside every tileset"},
        BrokenMap{"unknown_tileset",
                  "unknown_tileset.tmj: tileset 1 ('../tilesets/nope.tsj'): ", "nope.tsj: file not found"},
        BrokenMap{"compressed", "compressed.tmj: layer 'Ground': ", "compressed tile data (zlib) is not read"},
        BrokenMap{"missing_template",
                  "missing_template.tmj: layer 'Objects' > object 'Thing' (id 1): ", "class 'Nope': "},
        BrokenMap{"dotdot_class", "dotdot_class.tmj: layer 'Objects' > object 'Sneaky' (id 1): ",
                  "'../templates/Thing' is not a plain templates name"},
        BrokenMap{"dotdot_tileset",
                  "dotdot_tileset.tmj: tileset 1 ('../../../../outside.tsj'): ", "leads outside the content folder"},
        BrokenMap{"absolute_tileset", "absolute_tileset.tmj: tileset 1 ('/etc/ground.tsj'): ", "is an absolute path"},
        BrokenMap{"too_many_tiles", "too_many_tiles.tmj: ", "2000x2000 tiles is more than 1048576 tiles"},
        BrokenMap{"short_base64", "short_base64.tmj: layer 'Ground': ", "decodes to 8 bytes, the layer needs 32"},
        BrokenMap{"unknown_field",
                  "object 'Thing' (id 1) > property 'TiledProbe.nope': ", "component 'TiledProbe' has no field 'nope'"},
        BrokenMap{"wrong_type", "object 'Thing' (id 1) > property 'count': ", "expected int, got string \"many\""},
        BrokenMap{"shared_name_reference",
                  "object 'Caller' (id 3) > property 'target': ", "2 objects of the map go by that name"},
        BrokenMap{"missing_reference",
                  "object 'Caller' (id 1) > property 'target': ", "refers to object id 99, which is not in the map"},
        BrokenMap{"xml_tileset", "xml_tileset.tmj: tileset 1 ('../tilesets/ground.tsx'): ", "is an XML tileset"},
        BrokenMap{"infinite", "infinite.tmj: ", "infinite maps are not read"},
        BrokenMap{"isometric", "isometric.tmj: ", "orientation 'isometric' is not read"},
        BrokenMap{"tiled_template",
                  "tiled_template.tmj: layer 'Objects' > object 'Thing' (id 1): ", "Tiled object templates"},
        // A problem inside an external tileset names the tileset file.
        BrokenMap{"bad_tileset_layer", "bad_layer.tsj: tile 0: property 'layer': ", "no layer named 'Nowhere'"},
        BrokenMap{"image_outside_sprites", "not_a_sprite.tsj: ", "is not under a sprites folder"},
        BrokenMap{"unknown_layer_property", "layer 'Ground' > property 'solidd': ", "unknown tile layer property"},
        BrokenMap{"both_forms", "both_forms.json: ", "is also a Tiled map (both_forms.tmj)"}),
    [](const ::testing::TestParamInfo<BrokenMap>& p) { return std::string(p.param.scene); });

}  // namespace
}  // namespace torvund::testing
