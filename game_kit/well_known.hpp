#pragma once

#include <string_view>
#include <type_traits>

#include "platform/runtime/engine.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class ControlGeneralJuego;
class LifeSystem;
class ControlOST;
class MagicObjectsSystem;
class CristalSystem;
class ClampCamera;
class FadeIn;
class CronometerGraveyard;
class NPCMovement;

// A scene object the game finds by its name, and the component it is found for (SceneObject
// when the object itself is what is wanted). Content must name these objects exactly so.
template <class T>
struct WellKnown {
  std::string_view name;
};

namespace known {
// The game-state objects every stage holds.
inline constexpr WellKnown<ControlGeneralJuego> kControl{"Control"};
inline constexpr WellKnown<LifeSystem> kHeart{"Heart_Torvund"};
inline constexpr WellKnown<ControlOST> kMusic{"ControlMusic"};
inline constexpr WellKnown<MagicObjectsSystem> kMagicObjects{"MagicObjectSystem"};
inline constexpr WellKnown<CristalSystem> kTalismanes{"Talismanes"};
inline constexpr WellKnown<ClampCamera> kMainCamera{"Main Camera"};
inline constexpr WellKnown<FadeIn> kFadeScreen{"FadeInScreen"};
inline constexpr WellKnown<CronometerGraveyard> kContador{"Contador"};
inline constexpr WellKnown<NPCMovement> kNpcMage{"NPC_mage"};

// The heroes. The second hero and the midpoint exist only once a second player has joined.
inline constexpr WellKnown<SceneObject> kFirstHero{"Torvund_player"};
inline constexpr WellKnown<SceneObject> kSecondHero{"Torvund_player2(Clone)"};
inline constexpr WellKnown<SceneObject> kRider{"PlayerMoto"};
inline constexpr WellKnown<SceneObject> kMidpoint{"MiddlePointObject(Clone)"};

// The user interface.
inline constexpr WellKnown<SceneObject> kCanvas{"Canvas"};
inline constexpr WellKnown<SceneObject> kStatusBar{"StatusContainer"};

// Scene markers whose presence changes what a component does.
inline constexpr WellKnown<SceneObject> kLimitatorCam{"LimitatorCam"};
inline constexpr WellKnown<SceneObject> kBossArenaPoint{"SwitchCameraBoos"};
inline constexpr WellKnown<SceneObject> kRainStoper{"RainStoper"};

// Open menus and panels, recognised by the name of their copy.
inline constexpr WellKnown<SceneObject> kPauseMenu{"MenuPause(Clone)"};
inline constexpr WellKnown<SceneObject> kPausaMenu{"MenuPausa(Clone)"};
inline constexpr WellKnown<SceneObject> kGameOverMenu{"MenuGameOver(Clone)"};
inline constexpr WellKnown<SceneObject> kVictoryPanel{"PantallaVictoria 1(Clone)"};
inline constexpr WellKnown<SceneObject> kDialog{"NPCDialog(Clone)"};
}  // namespace known

// The first active object of that name; null when there is none.
template <class T>
SceneObject* find_object(const Engine& engine, WellKnown<T> w) {
  return engine.find(w.name);
}

// The component T of the first active object named `name`: for the names only one component
// looks up (a panel's own children, say), kept as constants in that component. Null when
// either is missing. Well-known objects go through find() below.
template <class T>
T* component_named(const Engine& engine, std::string_view name) {
  SceneObject* object = engine.find(name);
  return object != nullptr ? object->get<T>() : nullptr;
}

// The component T on a referenced object; null when either is missing.
template <class T>
T* component_of(const ObjectRef& ref) {
  SceneObject* object = ref.get();
  return object != nullptr ? object->get<T>() : nullptr;
}

// The component a well-known object is found for, or the object itself; null when either
// is missing. A look-up asks the scene as it is now, so call it when the behaviour says the
// object is found (when created, on the first frame, or every frame).
template <class T>
T* find(const Engine& engine, WellKnown<T> w) {
  SceneObject* object = engine.find(w.name);
  if constexpr (std::is_same_v<T, SceneObject>) {
    return object;
  } else {
    return object != nullptr ? object->get<T>() : nullptr;
  }
}

// Another component of a well-known object (the Camera of "Main Camera"):
// find<Camera>(engine, known::kMainCamera). Null when either is missing.
template <class U, class T>
U* find(const Engine& engine, WellKnown<T> w) {
  return component_named<U>(engine, w.name);
}

// Whether the object is in the scene now (an open menu, a marker).
template <class T>
bool exists(const Engine& engine, WellKnown<T> w) {
  return engine.find(w.name) != nullptr;
}

// The hero enemies and the HUD react to: the first hero, else the motorcycle rider.
SceneObject* find_hero_or_rider(const Engine& engine);

// Whether the pause menu or the game-over menu is open: what enemies, timers and scrolling
// hold still for.
bool pause_or_game_over_open(const Engine& engine);

}  // namespace torvund
