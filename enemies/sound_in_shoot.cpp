/*
 * Plays one clip through the one-shot sound helper when its object gets its first frame.
 */
#include "enemies/sound_in_shoot.hpp"

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"

namespace torvund {

void SoundInShoot::describe(FieldList<SoundInShoot>& f) {
  f.add("ShootType", &SoundInShoot::ShootType).add("FXJar", &SoundInShoot::FXJar);
}

void SoundInShoot::first_frame() { play_once(FXJar.get(), ShootType); }

}  // namespace torvund
