/*
 * Counts down the play time and ends the night once. Each frame first checks for zero and then
 * takes off the frame's time, so the finish is raised on the frame after the count reaches zero.
 * The ending itself runs later through a delayed operation.
 */
#include "stage_events/cronometer_graveyard.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void CronometerGraveyard::describe(FieldList<CronometerGraveyard>& f) {
  f.add("TiempoC", &CronometerGraveyard::TiempoC)
      .add("finish", &CronometerGraveyard::finish)
      .add("veces", &CronometerGraveyard::veces)
      .add("ScreenVictory", &CronometerGraveyard::ScreenVictory)
      .add("canvas", &CronometerGraveyard::canvas)
      .add("c_LifeSystem", &CronometerGraveyard::c_LifeSystem)
      .add("MusicScript", &CronometerGraveyard::MusicScript);
}

CronometerGraveyard::CronometerGraveyard() {
  // The name must match the one passed to invoke in every_frame.
  define_operation("EndRoad", [this] { EndRoad(); });
}

void CronometerGraveyard::first_frame() {
  canvas = find(engine(), known::kCanvas);
  c_LifeSystem = find(engine(), known::kHeart);
  MusicScript = find(engine(), known::kMusic);
  left_ = TiempoC;
  shown_ = TiempoC;
}

void CronometerGraveyard::every_frame() {
  // A value written to TiempoC from outside restarts the precise count from there; otherwise the
  // float copy would never feed back into it.
  if (TiempoC != shown_) left_ = TiempoC;
  // Far below a frame, far above the rounding a night of frames gathers.
  constexpr double kRounding = 1e-6;
  // veces lets this run once, though the count stays at zero afterwards.
  if (left_ <= kRounding && veces) {
    finish = true;
    veces = false;
    invoke("EndRoad", kPanelDelay);
  }
  const LifeSystem* lives = c_LifeSystem.get();
  const bool dead = lives != nullptr && lives->Dead;
  const bool held = exists(engine(), known::kPausaMenu) || exists(engine(), known::kGameOverMenu);
  if (!dead && !finish && !held) {
    left_ -= engine().time().precise_delta_time();
    if (left_ <= kRounding) left_ = 0.0;
    TiempoC = static_cast<float>(left_);
    shown_ = TiempoC;
  }
}

void CronometerGraveyard::EndRoad() {
  if (ControlOST* music = MusicScript.get()) music->PlayVictoryMusic();
  engine().instantiate_under(ScreenVictory, canvas.get());
}

}  // namespace torvund
