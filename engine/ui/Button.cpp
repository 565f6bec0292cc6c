/*
 * Turns a pointer click into calls: first the bindings, whose handlers are looked up by name in
 * the target's type, then the listeners added by code. The type records expose the fields by name.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

const TypeInfo& ClickBinding::RecordType() {
  static const TypeInfo& t = TypeRegistry::Define<ClickBinding>("ClickBinding")
                                 .Field("m_Target", &ClickBinding::m_Target)
                                 .Field("m_Handler", &ClickBinding::m_Handler)
                                 .Field("m_Int", &ClickBinding::m_Int)
                                 .Field("m_String", &ClickBinding::m_String)
                                 .Build();
  return t;
}

const TypeInfo& Button::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<Button>("Button")
                                 .Field("m_Interactable", &Button::m_Interactable)
                                 .Field("m_OnClick", &Button::m_OnClick)
                                 .Build();
  return t;
}

int Button::AddListener(std::function<void()> listener) {
  m_listeners.emplace_back(m_nextListenerId, std::move(listener));
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
  return m_nextListenerId++;
}

void Button::RemoveListener(int id) {
  std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Button::Click() {
  // Handlers may destroy this button or change its bindings: work on copies
  // and stop once the button is gone.
  const Handle<Button> self(this);
  const std::vector<ClickBinding> bindings = m_OnClick;
  for (const ClickBinding& binding : bindings) {
    Component* target = binding.m_Target.Get();
    // A dead target, a missing type and an unknown name all end in the one logged error, and the
    // next binding still runs.
    const TypeInfo* type = target ? target->Type() : nullptr;
    const HandlerInfo* handler = type ? type->FindHandler(binding.m_Handler) : nullptr;
    if (!handler) {
      Log::Error("Button '" + GetNode()->Name() + "': no handler '" + binding.m_Handler + "' on its target");
      continue;
    }
    handler->Invoke(*target, binding.m_Int, binding.m_String);
    if (!self) return;
  }
  // Copied only now, so a listener added by a binding's handler runs in this click, while one
  // removed by an earlier listener still runs.
  const auto listeners = m_listeners;
  for (const auto& [id, listener] : listeners) {
    listener();
    if (!self) return;
  }
}

void Button::OnPointerClick(const PointerEventData&) {
  // The interactable and enabled checks sit here; Click() called from code does not make them.
  if (m_Interactable && IsActiveAndEnabled()) Click();
}

}  // namespace engine
