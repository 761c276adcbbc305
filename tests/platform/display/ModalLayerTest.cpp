// A modal layer holds the pointer: while one is up only its own widgets are hit, it draws
// over every widget outside a layer whatever their depth, and the window's clicks and
// keys make no touch or swipe for the game behind it.
#include "platform/ui/ModalLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/InputMapping.h"
#include "platform/display/SpriteLibrary.h"
#include "platform/display/WidgetLayer.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"
#include "platform/ui/WidgetSprite.h"
#include "tests/support/EngineFixture.h"

namespace engine::display {
namespace {

class ModalLayerTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    SpriteLibrary::Register("square", Sprite::Whole(std::make_shared<Texture>(100, 100)));
    ButtonAt("behind", 320, 480, 0);
    // Nearer than anything of the layers: outside a layer it would draw last.
    auto* count = GameObject::Create("count")->AddComponent<TextMesh2D>();
    count->SetText("0 / 25");
    count->transform().SetPosition({320, 480, -50});
  }

  // A 100 by 100 sprite centred at design (x, y), at depth z.
  GameObject* SpriteAt(const char* name, float x, float y, float z, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition({x, y, z});
    go->AddComponent<ui::Sprite>()->SetSprite("square");
    return go;
  }
  ui::ButtonEventHandler* ButtonAt(const char* name, float x, float y, float z,
                                   GameObject* parent = nullptr) {
    auto* button = SpriteAt(name, x, y, z, parent)->AddComponent<ui::ButtonEventHandler>();
    button->onTouchUpInside.Subscribe(
        [this, label = std::string(name)](ui::ButtonEventHandler*, const ui::ButtonEventArgs&) {
          clicks.push_back(label);
        });
    return button;
  }
  // A question: a shade over the whole screen (no button) and a button of its own at
  // (320, 200), all farther than what lies behind.
  ui::ModalLayer* Question(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    SpriteAt((name + ".shade").c_str(), 320, 480, 10, root)
        ->transform()
        .SetLocalScale({6.4f, 9.6f, 1.0f});
    ButtonAt((name + ".answer").c_str(), 320, 200, 10, root);
    return &ui::ModalLayer::On(*root);
  }

  static std::string NameAt(Vector2 p) {
    auto* b = WidgetLayer::ButtonAt(WidgetLayer::Collect(640, 960), p);
    return b != nullptr ? b->gameObject().name() : "none";
  }
  // The drawing order by the widgets' object names.
  static std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const WidgetQuad& q : WidgetLayer::Collect(640, 960))
      names.push_back(q.widget->gameObject().name());
    return names;
  }
  static std::ptrdiff_t Place(const std::vector<std::string>& order, const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  }

  std::vector<std::string> clicks;
};

TEST_F(ModalLayerTest, WhileALayerIsUpOnlyItsWidgetsAreHitAndTheyDrawOverEverythingBehind) {
  ASSERT_EQ(NameAt({320, 480}), "behind");
  ui::ModalLayer* question = Question("question");
  EXPECT_EQ(ui::ModalLayer::Top(), question);
  EXPECT_EQ(NameAt({320, 480}), "none") << "the shade is the layer's, and no button";
  EXPECT_EQ(NameAt({320, 200}), "question.answer");
  const auto order = Order();
  EXPECT_GT(Place(order, "question.shade"), Place(order, "count"))
      << "the dimming covers the nearer text behind it";
  EXPECT_GT(Place(order, "question.shade"), Place(order, "behind"));
  EXPECT_LT(Place(order, "question.shade"), Place(order, "question.answer"));

  question->gameObject().SetActive(false);
  EXPECT_EQ(ui::ModalLayer::Top(), nullptr);
  EXPECT_EQ(NameAt({320, 480}), "behind");
  question->gameObject().SetActive(true);
  question->SetEnabled(false);
  EXPECT_EQ(NameAt({320, 480}), "behind") << "a disabled layer is not up";
}

TEST_F(ModalLayerTest, TheLayerUpLastIsOnTopUnlessAnotherStandsHigherByOrder) {
  ui::ModalLayer* first = Question("first");
  ui::ModalLayer* second = Question("second");
  EXPECT_EQ(ui::ModalLayer::Top(), second);
  EXPECT_EQ(NameAt({320, 200}), "second.answer");
  auto order = Order();
  EXPECT_GT(Place(order, "second.shade"), Place(order, "first.answer"));

  first->order = 5;
  EXPECT_EQ(ui::ModalLayer::Top(), first);
  EXPECT_EQ(NameAt({320, 200}), "first.answer");
  order = Order();
  EXPECT_GT(Place(order, "first.shade"), Place(order, "second.answer"));

  first->order = 0;
  first->gameObject().SetActive(false);
  first->gameObject().SetActive(true);  // up again: now the newer one
  EXPECT_EQ(ui::ModalLayer::Top(), first);
  second->gameObject().SetActive(false);
  first->gameObject().SetActive(false);
  EXPECT_EQ(ui::ModalLayer::Top(), nullptr);
}

// The window's pointer and keys over a layer: its button takes the click, the game
// behind hears no touch and no swipe; once it is gone both reach the game again.
TEST_F(ModalLayerTest, TheWindowsPressesOverALayerMakeNoTouchOrSwipeForTheGameBehind) {
  ScreenLayout layout;
  InputMapping mapping(layout);
  const auto press = [&](float x, float y) {
    WindowEvent down;
    down.kind = WindowEventKind::MouseDown;
    down.position = {x, 960.0f - y};  // the window counts rows from the top
    down.clicks = 1;
    mapping.Handle(down);
    const bool touched = Input::Device().IsFingerDown(InputMapping::kMouseFinger);
    WindowEvent up = down;
    up.kind = WindowEventKind::MouseUp;
    mapping.Handle(up);
    StepFrames(1);
    return touched;
  };
  const auto swipes = [&] {
    WindowEvent key;
    key.kind = WindowEventKind::KeyDown;
    key.key = KeyCode::LeftArrow;
    mapping.Handle(key);
    key.kind = WindowEventKind::KeyUp;
    mapping.Handle(key);
    const bool queued = mapping.SwipeInProgress();
    for (int i = 0; i < 3; ++i) {
      mapping.Tick();
      StepFrames(1);
    }
    return queued;
  };

  ui::ModalLayer* question = Question("question");
  EXPECT_FALSE(press(320, 480));
  EXPECT_FALSE(press(320, 200));
  EXPECT_EQ(clicks, std::vector<std::string>{"question.answer"});
  EXPECT_FALSE(swipes());

  question->gameObject().SetActive(false);
  EXPECT_TRUE(press(320, 480));
  EXPECT_EQ(clicks, (std::vector<std::string>{"question.answer", "behind"}));
  EXPECT_TRUE(swipes());
}

}  // namespace
}  // namespace engine::display
