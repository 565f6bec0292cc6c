#pragma once
// Small windows for the tests: they count their life-cycle calls.
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/ui/WindowBase.h"

namespace uitest {

class CountingWindow : public game::WindowBase {
 public:
  static const engine::TypeInfo& StaticType() {
    static const engine::TypeInfo& t =
        engine::TypeRegistry::Define<CountingWindow>("CountingWindow", &game::WindowBase::StaticType()).Build();
    return t;
  }
  const engine::TypeInfo* Type() const override { return &StaticType(); }
  void Init() override {
    ++inits;
    WindowBase::Init();
  }
  void OnOpen() override {
    ++opens;
    WindowBase::OnOpen();
  }
  void OnClose() override {
    ++closes;
    WindowBase::OnClose();
  }
  int inits = 0, opens = 0, closes = 0;
};

// A window template with a counting window at a layer.
inline std::string CountingWindowTemplate(const std::string& name, int depth) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "CountingWindow", "fields": {"m_Depth": )" +
         std::to_string(depth) + R"(}}]})";
}

}  // namespace uitest
