#pragma once
// Lays the active children out in a row or a column, in sibling order, by
// their rectangle sizes (their scale is ignored). Pending rebuilds run in the
// frame's layout phase; Rebuild() does it at once. Disabling the component
// switches the layout off and leaves positions as they are.
#include "engine/core/Component.h"

namespace engine {

class LayoutGroup : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  void Rebuild();
  // Rebuilds every live layout group (the layout phase).
  static void RebuildAll();

  void SetVertical(bool vertical) { m_Vertical = vertical; }
  void SetSpacing(float spacing) { m_Spacing = spacing; }
  void SetChildAlignment(int alignment) { m_ChildAlignment = alignment; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool m_Vertical = false;
  float m_Spacing = 0;
  float m_PaddingLeft = 0, m_PaddingRight = 0, m_PaddingTop = 0, m_PaddingBottom = 0;
  int m_ChildAlignment = 0;  // 0..8: upper/middle/lower rows of left/center/right, as text alignment
};

}  // namespace engine
