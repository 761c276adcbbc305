// The headless GUI: what a pass drew is there to read, queued clicks and typing reach the
// control they name (in the window they name) in the next pass only, and a drawer that
// throws ends only its own part of the pass.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGui.h"
#include "tests/support/EngineFixture.h"

namespace engine::gui {
namespace {

class RecordingGuiTest : public engine::testing::EngineFixture {
 protected:
  RecordingGui& recorder() { return RecordingGui::Shared(); }
};

TEST_F(RecordingGuiTest, AClickReachesTheNamedControlInTheNamedWindowForOnePass) {
  int inA = 0, inB = 0, outside = 0;
  AddDrawer([&] {
    GuiBackend& g = Current();
    const Rect place{10, 20, 100, 30};
    if (g.Button(&place, "Delete"))
      ++outside;
    g.BeginWindow(0, {50, 60, 200, 100}, "A");
    if (g.Button(nullptr, "Delete"))
      ++inA;
    g.EndWindow();
    g.BeginWindow(1, {300, 60, 200, 100}, "B");
    const Rect inside{5, 5, 20, 20};
    if (g.Button(&inside, "Delete"))
      ++inB;
    g.EndWindow();
  });
  recorder().Click("Delete", "B");
  RunPass();
  RunPass();
  EXPECT_EQ(inB, 1);
  EXPECT_EQ(inA, 0);
  EXPECT_EQ(outside, 0);

  recorder().Click("Nowhere");
  RunPass();
  EXPECT_EQ(recorder().missed(), 1);
  // A control placed in a window is recorded where it lies on the screen.
  const auto x = recorder().Find("Delete", "B");
  ASSERT_TRUE(x.has_value());
  EXPECT_FLOAT_EQ(x->rect.x, 305.0f);
  EXPECT_FLOAT_EQ(x->rect.y, 65.0f);
}

TEST_F(RecordingGuiTest, TypingEditsTheFieldOfThatIdAndTogglesFlip) {
  std::string name = "old", other = "keep";
  bool flag = false;
  bool edited = false;
  AddDrawer([&] {
    edited = Current().TextField("name", name, 200) || edited;
    Current().TextField("other", other, 200);
    Current().Toggle(" Test", flag);
  });
  recorder().Type("name", "New Tile 3");
  recorder().Click(" Test");
  RunPass();
  EXPECT_TRUE(edited);
  EXPECT_EQ(name, "New Tile 3");
  EXPECT_EQ(other, "keep");
  EXPECT_TRUE(flag);
  EXPECT_TRUE(recorder().Find("New Tile 3").has_value());
}

TEST_F(RecordingGuiTest, AChoiceSelectsTheItemOfThatTextAndOnlyADifferentOneCounts) {
  const std::vector<std::string> items{"BUS", "TAXI", "PIPE"};
  int selected = 0;
  int chosen = 0;
  AddDrawer([&] {
    chosen += Current().DropDown("type", selected, items) ? 1 : 0;
    // A label keeps "##" as text: only controls read it as the start of their id.
    Current().Label(nullptr, "## header ##");
  });
  recorder().Choose("type", "TAXI");
  RunPass();
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(chosen, 1);
  const auto shown = recorder().Find("TAXI");
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->kind, "dropdown");
  EXPECT_EQ(shown->id, "type");
  EXPECT_TRUE(recorder().Find("## header ##").has_value());
  // The item shown already, or one the list lacks, is no choice.
  recorder().Choose("type", "TAXI");
  RunPass();
  recorder().Choose("type", "TREX");
  RunPass();
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(chosen, 1);
}

TEST_F(RecordingGuiTest, AThrowingDrawerEndsOnlyItsOwnPart) {
  int later = 0;
  AddDrawer([] { throw std::runtime_error("mesh missing"); });
  const int token = AddDrawer([&] { ++later; });
  RunPass();
  RunPass();
  EXPECT_EQ(later, 2);
  RemoveDrawer(token);
  RunPass();
  EXPECT_EQ(later, 2);
}

}  // namespace
}  // namespace engine::gui
