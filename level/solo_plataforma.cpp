/*
 * Leaves field description and the hero lookup to the carrier base.
 */
#include "level/solo_plataforma.hpp"

namespace torvund {

void soloPlataforma::describe(FieldList<soloPlataforma>& f) { describe_carrier(f); }

void soloPlataforma::first_frame() { find_player(); }

}  // namespace torvund
