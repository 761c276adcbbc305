#pragma once
// Three number fields in a row, X, Y and Z, editing one vector. A typed component takes
// effect as its field is left, as in every number field of the editor.

#include "editor/kit/REGUIFloatWidget.h"
#include "platform/core/math/Vector3.h"

namespace DazIvoz {

class REGUIVector3Widget {
 public:
  REGUIVector3Widget();

  engine::Vector3 Position() const { return m_Position; }
  // A different vector is stored and shown in the three fields.
  void SetPosition(engine::Vector3 value);
  // Draws the row; true when an edit of this pass changed the vector.
  bool OnDraw();

 private:
  REGUIFloatWidget m_XWidget;
  REGUIFloatWidget m_YWidget;
  REGUIFloatWidget m_ZWidget;
  engine::Vector3 m_Position;
};

}  // namespace DazIvoz
