#include "enemies/explotion_time.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {

// Asked every frame; the first request stands.
void ExplotionTime::every_frame() { engine().remove(&object(), kLifetime); }

}  // namespace torvund
