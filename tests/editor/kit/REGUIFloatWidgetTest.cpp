// The number field: what is typed takes effect as the field is left, a line break is no
// part of it, a text that is no number keeps the value, and each field keeps its own
// control from pass to pass.
#include <gtest/gtest.h>

#include <string>

#include "editor/kit/REGUIFloatWidget.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGui.h"
#include "tests/support/EngineFixture.h"

namespace {

using DazIvoz::REGUIFloatWidget;
using engine::gui::RecordingGui;

struct TypedCase {
  const char* name;
  const char* typed;
  float value;
  const char* shown;
};

class FloatFieldTyping : public engine::testing::EngineFixture,
                         public ::testing::WithParamInterface<TypedCase> {};

TEST_P(FloatFieldTyping, CommitsWhatParses) {
  REGUIFloatWidget field("Length", 8.0f);
  const int token = engine::gui::AddDrawer([&] { field.OnDraw(); });
  RecordingGui::Shared().Type("Length", GetParam().typed);
  engine::gui::RunPass();
  EXPECT_EQ(RecordingGui::Shared().missed(), 0);
  EXPECT_FLOAT_EQ(field.GetValue(), GetParam().value);
  EXPECT_EQ(field.Text(), GetParam().shown);
  engine::gui::RemoveDrawer(token);
}

INSTANTIATE_TEST_SUITE_P(Texts, FloatFieldTyping,
                         ::testing::Values(TypedCase{"Number", "2.5", 2.5f, "2.5"},
                                           TypedCase{"LineBreak", "2.5\n", 2.5f, "2.5"},
                                           TypedCase{"NotANumber", "abc", 8.0f, "abc"},
                                           TypedCase{"Empty", "", 8.0f, ""},
                                           TypedCase{"TrailingJunk", "3x", 8.0f, "3x"}),
                         [](const auto& c) { return std::string(c.param.name); });

class FloatFieldNames : public engine::testing::EngineFixture {};

TEST_F(FloatFieldNames, EachFieldKeepsItsControlWhateverElseIsDrawn) {
  REGUIFloatWidget a("X", 0.0f), b("X", 0.0f);
  bool drawA = true;
  const int token = engine::gui::AddDrawer([&] {
    if (drawA)
      a.OnDraw();
    b.OnDraw();
  });
  engine::gui::RunPass();
  RecordingGui::Shared().Type("X", "4");
  drawA = false;
  engine::gui::RunPass();
  // The typing went to b, the field drawn, not to whichever field happened to come first.
  EXPECT_FLOAT_EQ(b.GetValue(), 4.0f);
  EXPECT_FLOAT_EQ(a.GetValue(), 0.0f);
  engine::gui::RemoveDrawer(token);
}

}  // namespace
