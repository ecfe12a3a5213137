/*
 * Keeps the check and the opening as separate steps: open_dialog does not call may_open_dialog
 * itself, and the stopped clock it leaves makes the next check fail.
 */
#include "ui/dialog_panel.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

bool may_open_dialog(const Engine& engine) {
  return engine.time().time_scale() == 1.0f && !exists(engine, known::kDialog) && !exists(engine, known::kPauseMenu) &&
         !exists(engine, known::kGameOverMenu);
}

SceneObject* open_dialog(Engine& engine, const TemplateRef& panel, SceneObject* canvas) {
  SceneObject* copy = engine.instantiate_under(panel, canvas);
  if (copy != nullptr) engine.time().set_time_scale(0.0f);
  return copy;
}

}  // namespace torvund
