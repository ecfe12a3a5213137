/*
 * Runs a block's countdown from flags that its kind and its contacts set. Contacts with a hero
 * only switch Activado; the counting itself happens in the frame step. Reaching the end sets an
 * animator parameter, and removal waits for the "Desaparecer" operation.
 */
#include "hero/magic_blocks.hpp"

#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {
constexpr float kStep = 0.5f;
constexpr float kEnd = 3.0f;  // six steps
}  // namespace

void MagicBlocks::describe(FieldList<MagicBlocks>& f) {
  f.add("MagicBlockTorvund", &MagicBlocks::MagicBlockTorvund)
      .add("MagicBlockMundo", &MagicBlocks::MagicBlockMundo)
      .add("MagicBlockPoison", &MagicBlocks::MagicBlockPoison)
      .add("Activado", &MagicBlocks::Activado)
      .add("limit_t", &MagicBlocks::limit_t)
      .add("timer", &MagicBlocks::timer)
      .add("Interval", &MagicBlocks::Interval);
}

MagicBlocks::MagicBlocks() {
  define_operation("Desaparecer", [this] { Desaparecer(); });
}

void MagicBlocks::first_frame() {
  Activado = false;
  limit_t = 0.0f;
  animator_ = object().get<Animator>();
}

void MagicBlocks::every_frame() {
  // Counting comes before the flags are settled: first_frame cleared Activado, so a hero's block
  // is switched on after this frame's count and steps from the next one.
  count_down();
  keep_one_kind();
}

void MagicBlocks::count_down() {
  const float now = engine().time().time();
  // With the timer ready, the first step is taken at once, so at an interval of 0.5 the count
  // reaches 3 about 2.5 s after it starts.
  if (!timer.ready(now) || !Activado) return;
  limit_t += kStep;
  // Steps of 0.5 are exact in float, so the sixth lands on 3 exactly.
  if (limit_t == kEnd) {
    if (Animator* animator = animator_.get()) animator->set_bool("Activado", true);
  }
  timer.start(now, Interval);
}

void MagicBlocks::keep_one_kind() {
  if (MagicBlockTorvund) {
    Activado = true;
    MagicBlockMundo = false;
    MagicBlockPoison = false;
  } else if (MagicBlockMundo) {
    MagicBlockTorvund = false;
    MagicBlockPoison = false;
  } else if (MagicBlockPoison) {
    MagicBlockTorvund = false;
    MagicBlockMundo = false;
  }
}

void MagicBlocks::contact_stay(const Contact& contact) {
  if (!is_hero(contact.other)) return;
  if (MagicBlockTorvund) return;
  if (MagicBlockMundo) {
    Activado = false;
  } else if (MagicBlockPoison) {
    Activado = true;
  }
}

void MagicBlocks::contact_end(const Contact& contact) {
  // A hero's block is switched on again by the next keep_one_kind, so stepping off does not stop
  // it.
  if (is_hero(contact.other)) Activado = false;
}

void MagicBlocks::Desaparecer() { engine().remove(&object()); }

}  // namespace torvund
