#pragma once
// A labelled number field: the text typed takes effect when the field is left, and a text
// that is no number leaves the value as it was (the text stays as typed).

#include <string>

namespace DazIvoz {

class REGUIFloatWidget {
 public:
  REGUIFloatWidget(std::string label, float value);

  void SetValue(float value);
  // Shows a value that differs from the field's; an equal one leaves the text alone, so
  // a number being typed is not overwritten.
  void Follow(float value) {
    if (value != m_Value)
      SetValue(value);
  }
  float GetValue() const { return m_Value; }
  // Takes the text; a number becomes the value. The text counts as committed either way.
  void ParseTextValue(const std::string& text);
  // Draws the field and returns the value after this pass.
  float OnDraw();

  const std::string& Text() const { return m_TextString; }

 private:
  std::string m_TextString;
  std::string m_PreviousTextString;
  // Each field's own control name, for as long as it lives: a name taken from a count of
  // the pass's fields would change with every pass and with what else is drawn.
  std::string m_UniqueName;
  std::string m_Name;
  float m_Value = 0.0f;
};

// Draws the field showing the model's value; a committed value that differs from it goes
// to the setter.
template <class Set>
void REFloatField(REGUIFloatWidget& widget, float current, Set set) {
  widget.Follow(current);
  const float value = widget.OnDraw();
  if (value != current)
    set(value);
}

}  // namespace DazIvoz
