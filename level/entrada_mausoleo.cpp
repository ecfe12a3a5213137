/*
 * Sends the hero from a stage into another scene and, when that stage loads again, restores how he
 * left it. first_frame counts the root objects by name, and occupied compares a new count with
 * that one on the way out. The shortfall and the stage's name go into two statics, which outlive
 * this component. On the way back first_frame calls come_back, which uses them.
 */
#include "level/entrada_mausoleo.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {

// The objects at the root of the scene, counted by name.
std::map<std::string, int> roots_by_name(const Engine& engine) {
  std::map<std::string, int> out;
  for (const auto& o : engine.world().objects())
    if (!o->removed() && o->parent() == nullptr) ++out[o->name()];
  return out;
}

}  // namespace

std::string EntradaMausoleo::ReturnScene;
std::vector<std::string> EntradaMausoleo::GoneObjects;

void EntradaMausoleo::register_statics() {
  auto& s = static_state();
  s.add("EntradaMausoleo.ReturnScene", &EntradaMausoleo::ReturnScene, std::string());
  s.add("EntradaMausoleo.GoneObjects", &EntradaMausoleo::GoneObjects, std::vector<std::string>());
}

void EntradaMausoleo::describe(FieldList<EntradaMausoleo>& f) {
  describe_exit(f);
  f.add("Cambio", &EntradaMausoleo::Cambio)
      .add("Control", &EntradaMausoleo::Control)
      .add("C_Script", &EntradaMausoleo::C_Script);
}

void EntradaMausoleo::first_frame() {
  SceneExit::first_frame();
  Control = find_object(engine(), known::kControl);
  SceneObject* control = Control.get();
  C_Script = control != nullptr ? control->get<ControlGeneralJuego>() : nullptr;
  present_ = roots_by_name(engine());
  if (!ReturnScene.empty() && ReturnScene == engine().scenes().active_name()) {
    come_back();
    // Lowering the counts keeps an object already listed from being listed again at the next exit.
    // With three roots of one name and one of them listed, present_ holds 2, so taking one more
    // adds one entry.
    for (const std::string& name : GoneObjects) --present_[name];  // they go at the frame's end
  }
}

void EntradaMausoleo::come_back() {
  // Used up here, so a later load does not move the hero to the door unless the name is set again.
  ReturnScene.clear();
  Engine& e = engine();
  std::map<std::string, int> to_take;
  for (const std::string& name : GoneObjects) ++to_take[name];
  for (const auto& o : e.world().objects()) {
    if (o->removed() || o->parent() != nullptr) continue;
    auto it = to_take.find(o->name());
    // One entry takes one object: two entries against three objects of that name remove the first
    // two met and leave the third.
    if (it == to_take.end() || it->second == 0) continue;
    --it->second;
    e.remove(o.get());
  }
  SceneObject* hero = find(e, known::kFirstHero);
  if (hero == nullptr) return;
  const Vec3 door = object().position();
  // The hero keeps his own depth; x and y come from the door.
  hero->set_position({door.x, door.y, hero->position().z});
  if (ControlGeneralJuego* control = C_Script.get()) control->Checkpoint = {door.x, door.y};
}

// The step the hero comes in counts as occupied too.
void EntradaMausoleo::trigger_begin(const TriggerContact& contact) { occupied(contact); }

void EntradaMausoleo::trigger_stay(const TriggerContact& contact) { occupied(contact); }

void EntradaMausoleo::occupied(const TriggerContact& contact) {
  const ControlGeneralJuego* control = C_Script.get();
  if (!is_player(contact.other) || control == nullptr || control->publicsecretFloor) return;
  // Written as a negated comparison, so a reading that is not a number also counts as not pushed.
  if (!(engine().input().device_axis(kAxis) > kPushedAbove)) return;
  freeze_hero();
  if (S1) {
    // What has gone since the stage loaded stays gone when the hero comes back out.
    ReturnScene = engine().scenes().active_name();
    // A name that has vanished altogether reads as 0 here. A count that fell from 3 to 1 adds its
    // name twice, and one that grew adds nothing.
    std::map<std::string, int> now = roots_by_name(engine());
    for (const auto& [name, count] : present_)
      for (int k = now[name]; k < count; ++k) GoneObjects.push_back(name);
  }
  leave(CambioScena());
}

Sequence EntradaMausoleo::CambioScena() {
  co_await wait(kLeaveSeconds);
  engine().scenes().load(Cambio);
}

}  // namespace torvund
