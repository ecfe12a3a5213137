/*
 * Starts the boss music and switches the camera when the hero touches this object, through
 * references looked up at creation.
 */
#include "bosses/switch_cam_boss.hpp"

#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void SwitchCamBoss::describe(FieldList<SwitchCamBoss>& f) {
  f.add("ScripClamp", &SwitchCamBoss::ScripClamp).add("MusicScript", &SwitchCamBoss::MusicScript);
}

void SwitchCamBoss::created() {
  ScripClamp = find(engine(), known::kMainCamera);
  MusicScript = find(engine(), known::kMusic);
}

void SwitchCamBoss::contact_begin(const Contact& c) {
  if (c.other == nullptr || !c.other->compare_tag(tags::kPlayer)) return;
  if (ControlOST* music = MusicScript.get()) music->PlayBossMusic();
  if (ClampCamera* camera = ScripClamp.get()) camera->SwitchCamBoss();
  // No flag records that this ran, so an object without a BoxCollider would repeat the steps on
  // the next hero contact.
  if (auto* box = object().get<BoxCollider>()) box->set_enabled(false);
}

}  // namespace torvund
