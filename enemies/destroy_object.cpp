#include "enemies/destroy_object.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {

void DestroyObject::describe(FieldList<DestroyObject>& f) { f.add("timeXplotion", &DestroyObject::timeXplotion); }

// Asked every frame; the earliest request stands.
void DestroyObject::every_frame() { engine().remove(&object(), timeXplotion); }

}  // namespace torvund
