/*
 * Gives a test a running scene in which the hero is assembled piece by piece in code instead of
 * copied from a template. The constructor loads the scene, takes out its own hero, lays a floor
 * and calls build_hero, which fills the public pointers that tests then read and drive directly.
 * Those pointers refer to objects held by the engine's world, so they are good only while the
 * stage lives and the hero stays in it. A test that needs the hero standing calls land first.
 */
#pragma once

// A stage for the hero's tests: the game's heads-up display scene (score, spell bar, lives,
// music) with its feeder off, a floor, and a hero built like the game's hero template but
// without art, so a test sees only what the components do.

#include <string>

#include <gtest/gtest.h>

#include "effects/parpadeo.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "hero/platformer_2d_user_control.hpp"
#include "hero/platformer_character_2d.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing::hero {

inline constexpr int kGroundLayer = 1;  // "Ground" in the game's project
inline constexpr int kPlayerLayer = 2;

class HeroStage : public Stage {
 public:
  HeroStage() : Stage(TORVUND_CONTENT_DIR) {
    load("hud_test");
    object("Feed").set_active(false);
    engine().remove(&object("Torvund_player"));
    // This frame runs with no hero in the scene, so what looks one up on its first frame misses
    // the one built below. TwoHeroStage sets control().Torvund by hand for that reason.
    frames(1);
    // The floor's top lies at -1 + 0.5 = -0.5, level with the GroundCheck child of a hero built at
    // the origin.
    floor = &block("Floor", {0, -1, 0}, {40, 1}, "Suelo");
    build_hero({0, 0, 0});
  }

  // A static box on the ground layer.
  SceneObject& block(const std::string& name, Vec3 at, Vec2 size, const std::string& tag = "", bool trigger = false,
                     int layer = kGroundLayer) {
    SceneObject& o = engine().world().create(name);
    o.set_tag(tag);
    o.set_layer(layer);
    o.set_position(at);
    o.add<Body>().set_type(BodyType::static_body);
    o.add<BoxCollider>(size, trigger);
    return o;
  }

  void build_hero(Vec3 at) {
    SceneObject& h = engine().world().create("Torvund_player");
    h.set_tag("Player");
    h.set_layer(kPlayerLayer);
    h.set_position(at);
    engine().world().create("GroundCheck", &h).set_local_position({0, -0.5f, 0});
    engine().world().create("BulletSpawn", &h).set_local_position({0.6f, 0, 0});
    engine().world().create("Aura", &h);
    SceneObject& hair = engine().world().create("Hair", &h);
    hair_sprite = &hair.add<SpriteRenderer>();
    hair.add<Parpadeo>();
    Body& b = h.add<Body>();
    b.set_mass(0.8f);
    b.set_gravity_scale(2.5f);
    b.set_constraints(Body::freeze_rotation);
    b.set_can_sleep(false);
    h.add<BoxCollider>(Vec2{0.6f, 1.0f}).set_friction(0.0f);
    sprite = &h.add<SpriteRenderer>();
    h.add<AudioSource>();
    h.add<Parpadeo>();
    h.add<ParpadeoColor>();
    character = &h.add<PlatformerCharacter2D>();
    // The mask is 1 << 1 = 2: layer 1 alone, without the hero's own layer 2, whose bit is 4.
    character->m_WhatIsGround.bits = 1u << kGroundLayer;
    // A test that counts sounds must ask for these names, such as theme_death for damage.
    character->s_Salto = SoundClip("jump");
    character->s_Shoot = SoundClip("coin");
    character->s_Damage = SoundClip("theme_death");
    character->s_Agua = SoundClip("music_test_loop");
    character->s_Save = SoundClip("theme_victory");
    character->BonesMe = template_of("BonesMe");
    character->splash = template_of("Splash");
    input = &h.add<Platformer2DUserControl>();
    input->bulletPrefabR = template_of("ShotR");
    input->bulletPrefabI = template_of("ShotI");
    input->bulletBlock = template_of("Block");
    input->bulletSpawn = h.find_child("BulletSpawn");
    hero = &h;
  }

  Body& body() const { return *hero->get<Body>(); }
  ControlGeneralJuego& control() const { return on<ControlGeneralJuego>("Control"); }
  Bar& spell_bar() const { return on<Bar>("Scrollbar"); }

  SceneObject* floor = nullptr;
  SceneObject* hero = nullptr;
  PlatformerCharacter2D* character = nullptr;
  Platformer2DUserControl* input = nullptr;
  SpriteRenderer* sprite = nullptr;
  SpriteRenderer* hair_sprite = nullptr;
};

// Lets the hero settle on the floor.
inline void land(HeroStage& s) {
  s.frames(30);
  // ASSERT_TRUE returns from land alone, so a caller goes on after a failure unless it checks for
  // one.
  ASSERT_TRUE(s.character->m_Grounded);
}

}  // namespace torvund::testing::hero
