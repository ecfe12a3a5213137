#pragma once

namespace torvund {

// The game-wide state that outlives scene loads: the static fields of ControlGeneralJuego,
// LifeSystem, MagicObjectsSystem and CristalSystem, registered here, all in one place, under
// the names the dump shows them by ("ControlGeneralJuego.MyScore", ...). Each starts from the
// value its class gives it, and static_state().reset_all() brings every one back to it (a
// new process, every test). Called once per registry; a second call changes nothing.
void register_run_state();

}  // namespace torvund
