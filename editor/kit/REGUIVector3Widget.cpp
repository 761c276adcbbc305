/*
 * Keeps one vector in step with three number fields: SetPosition pushes a new vector into them,
 * and OnDraw copies back the components they changed.
 */
#include "editor/kit/REGUIVector3Widget.h"

#include "editor/kit/REUtility.h"
#include "platform/gui/Gui.h"

namespace DazIvoz {

REGUIVector3Widget::REGUIVector3Widget()
    : m_XWidget("X", 0.0f), m_YWidget("Y", 0.0f), m_ZWidget("Z", 0.0f) {}

void REGUIVector3Widget::SetPosition(engine::Vector3 value) {
  // Returning early leaves the fields' texts alone, so a caller may set the same vector every
  // frame while a number is being typed.
  if (REUtility::SameValue(value, m_Position))
    return;
  m_Position = value;
  m_XWidget.SetValue(value.x);
  m_YWidget.SetValue(value.y);
  m_ZWidget.SetValue(value.z);
}

bool REGUIVector3Widget::OnDraw() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  bool changed = false;
  auto take = [&changed](float drawn, float& component) {
    if (drawn != component) {
      component = drawn;
      changed = true;
    }
  };
  gui.BeginHorizontal();
  take(m_XWidget.OnDraw(), m_Position.x);
  take(m_YWidget.OnDraw(), m_Position.y);
  take(m_ZWidget.OnDraw(), m_Position.z);
  gui.EndHorizontal();
  return changed;
}

}  // namespace DazIvoz
