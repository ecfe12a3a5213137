#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A scene exit: touching it as a "Player" loads the next scene of the build order.
class TestScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "TestScript";

  int MundoActual = 0;  // build index of the active scene, every frame
  int Cambio = 0;       // the index loaded on contact: MundoActual + 1

  static void describe(FieldList<TestScript>& f) {
    f.add("MundoActual", &TestScript::MundoActual).add("Cambio", &TestScript::Cambio);
  }

  void every_frame() override;
  void contact_begin(const Contact& contact) override;
};

}  // namespace torvund
