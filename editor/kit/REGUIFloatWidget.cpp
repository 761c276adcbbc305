/*
 * Keeps a number and its text side by side. OnDraw edits the text and, once the field is inactive,
 * hands a changed text to ParseTextValue; SetValue goes the other way and formats a number into
 * text.
 */
#include "editor/kit/REGUIFloatWidget.h"

#include <algorithm>

#include "editor/kit/REUtility.h"
#include "platform/gui/Gui.h"

namespace DazIvoz {

namespace {

int NextFieldNumber() {
  static int next = 0;
  return next++;
}

}  // namespace

// Members are built in declaration order, so m_UniqueName reads the label before m_Name moves it
// away; keep the fields in that order.
REGUIFloatWidget::REGUIFloatWidget(std::string label, float value)
    : m_UniqueName(label + "##REGUIFloatWidget" + std::to_string(NextFieldNumber())),
      m_Name(std::move(label)) {
  SetValue(value);
  m_PreviousTextString = m_TextString;
}

void REGUIFloatWidget::SetValue(float value) {
  m_Value = value;
  m_TextString = REUtility::JSONParsing::GeneralNumber(value);
}

void REGUIFloatWidget::ParseTextValue(const std::string& text) {
  m_TextString = text;
  if (const auto parsed = REUtility::ParseFloat(text))
    m_Value = *parsed;
  m_PreviousTextString = text;
}

float REGUIFloatWidget::OnDraw() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.BeginHorizontal();
  gui.Label(nullptr, m_Name + ":");
  gui.TextField(m_UniqueName, m_TextString, 46);
  const bool typing = gui.LastItemActive();
  gui.EndHorizontal();
  // A line break ends the edit; it is no part of the number.
  std::erase(m_TextString, '\n');
  std::erase(m_TextString, '\r');
  // SetValue leaves the previous text behind too, so the next idle pass parses the formatted text
  // back into the value.
  if (!typing && m_TextString != m_PreviousTextString)
    ParseTextValue(m_TextString);
  return m_Value;
}

}  // namespace DazIvoz
