#pragma once
// A click target. Templates bind clicks to a handler of a target component by
// name, with an optional int or string argument; code adds callables. A
// non-interactable button keeps its picture but does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct TypeInfo;

struct ClickBinding {
  static const TypeInfo& RecordType();
  Handle<Component> m_Target;
  std::string m_Handler;
  int m_Int = 0;         // used by handlers that take an int
  std::string m_String;  // used by handlers that take a string
};

class Button : public Component, public PointerClickHandler {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool interactable) { m_Interactable = interactable; }

  void AddBinding(ClickBinding binding) { m_OnClick.push_back(std::move(binding)); }
  const std::vector<ClickBinding>& Bindings() const { return m_OnClick; }
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { m_listeners.clear(); }

  // Runs the bindings, then the listeners (what a tap on the button does).
  void Click();
  void OnPointerClick(const PointerEventData& e) override;

 private:
  bool m_Interactable = true;
  std::vector<ClickBinding> m_OnClick;
  std::vector<std::pair<int, std::function<void()>>> m_listeners;
  int m_nextListenerId = 1;
};

}  // namespace engine
