/*
 * Assembles the whole menu tree of a scene under one scaled root. The shared sprite is registered
 * first, then the screens are built, then the manager with the decorations it controls, and last
 * the message box, adverts and consent question. Each step only adds children to the root; the
 * link between them is the manager, which receives the shared shade, paint strips and white cover.
 */
#include "scenes/menus/MenuSceneContent.h"

#include <string>

#include "menus/NMenuManager.h"
#include "menus/widgets/FrameRateCounter.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "scenes/menus/AdPopUpContent.h"
#include "scenes/menus/AdvertContent.h"
#include "scenes/menus/CharacterSelectContent.h"
#include "scenes/menus/ConsentPopUpContent.h"
#include "scenes/menus/FreeRewardContent.h"
#include "scenes/menus/FrontEndMenuContent.h"
#include "scenes/menus/HeadsUpContent.h"
#include "scenes/menus/HouseAdContent.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/PauseMenuContent.h"
#include "scenes/menus/PopupContent.h"
#include "scenes/menus/RunEndScreens.h"
#include "scenes/menus/ShopContent.h"
#include "scenes/menus/ShowcaseContent.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"

namespace scenes {

namespace {

using namespace kit;

void BuildRunEnd(engine::GameObject* root) {
  BuildRunEndScreens(root);
}

// Takes the manager by reference because it fills its fields, so the manager has to exist already.
// All three decorations start hidden, and each is handed over as one object whose children follow
// it.
void BuildDecorations(engine::GameObject* root, NMenuManager& manager) {
  engine::GameObject* shadow = Place("ShadowBackground", root, 0.0f, 0.0f);
  // Farther than the screens (free widgets draw farthest first), so it darkens what is
  // behind a screen and not the screen itself.
  shadow->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  Block("Shade", shadow, kWidth * 0.5f, kHeight * 0.5f, kWidth, kHeight, kShadow);
  shadow->SetActive(false);
  // The strips are 50 high and centred 25 inside the edges, so they lie flush with the top and
  // bottom of the screen: the upper one covers y 1083 to 1133.
  engine::GameObject* splat = Place("PaintSplat", root, 0.0f, 0.0f);
  manager.PaintSplatTop =
      Block("Top", splat, kWidth * 0.5f, kHeight - 25.0f, kWidth, 50.0f, kSplat);
  manager.PaintSplatBottom = Block("Bottom", splat, kWidth * 0.5f, 25.0f, kWidth, 50.0f, kSplat);
  splat->SetActive(false);
  engine::GameObject* white = Place("ResurrectionWhiteBack", root, 0.0f, 0.0f);
  white->transform().SetLocalPosition({kWidth * 0.5f, kHeight * 0.5f, 0.0f});
  white->transform().SetLocalScale({kWidth, kHeight, 1.0f});
  auto* sprite = white->AddComponent<engine::Sprite2D>();
  sprite->SetSprite(kPlain);
  // Starts fully transparent, so switching the object on shows nothing until its alpha is raised.
  sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  white->SetActive(false);
  manager.ShadowBackgroundObject = shadow;
  manager.PaintSplat = splat;
  manager.ResurrectionWhiteBack = white;
}

// Only the panel is hidden; the object with the box component stays active. The shade hangs on the
// panel and the card on the scale object, so scaling the card leaves the shade over the full
// screen.
void BuildMessageBox(engine::GameObject* root) {
  auto* box = engine::GameObject::Create("TWMsgBox", root)->AddComponent<TWMsgBox>();
  engine::GameObject* panel = Place("MsgPanel", &box->gameObject(), 0.0f, 0.0f);
  Block("Shade", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth, kHeight, kShadow);
  engine::GameObject* scale = Place("MsgScale", panel, kWidth * 0.5f, kHeight * 0.5f);
  Block("Card", scale, 0.0f, 0.0f, kWidth - 120.0f, 420.0f, kPopupCard);
  box->TitleLabel = Text("Title", scale, 0.0f, 140.0f, "", 1.1f);
  box->MainTextLabel = Text("Message", scale, 0.0f, 40.0f, "", 0.7f);
  box->AdLabel = &Text("AdLabel", scale, 0.0f, -40.0f, "(watch an advert)", 0.6f)->gameObject();
  // Like the kit's plain button but 80 high and without fitting the label to the face, so a longer
  // label would need checking against the 200 width.
  const auto answer = [scale](const std::string& label, float x, engine::Color colour) {
    engine::GameObject* go = Place(label + "Button", scale, x, -130.0f);
    Block("Face", go, 0.0f, 0.0f, 200.0f, 80.0f, colour);
    Text("Label", go, 0.0f, 0.0f, label);
    return go->AddComponent<engine::ui::ButtonEventHandler>();
  };
  box->ButtonYes = answer("Yes", -120.0f, kButton);
  box->ButtonNo = answer("No", 120.0f, kQuiet);
  // OK stands in the middle and overlaps the other two: it spans -100 to 100, while Yes ends at
  // -20 and No begins at 20. It is an alternative to the pair, not a third choice beside them.
  box->ButtonOk = answer("OK", 0.0f, kButton);
  box->PanelParent = panel;
  box->ScaleParent = scale;
  panel->SetActive(false);
}

}  // namespace

// Returns the root so the caller can reach the whole tree; the scene creates that object itself,
// and everything else is made beneath it.
engine::GameObject* BuildMenus(engine::Scene& scene) {
  RegisterPlainSprite();
  engine::GameObject* root = scene.CreateGameObject("Menus");
  // Brings the virtual screen down to 960 units high: 1133 becomes 960 and the width of about 755
  // becomes 640. The builders can thus work in virtual pixels throughout.
  root->transform().SetLocalScale({960.0f / kHeight, 960.0f / kHeight, 1.0f});

  BuildFrontEndMenus(root);
  BuildHeadsUp(root);
  BuildPauseMenu(root);
  BuildRunEnd(root);
  BuildCharacterSelect(root);
  BuildShop(root);
  BuildPopups(root);
  BuildShowcases(root);
  BuildFreeRewards(root);

  auto* manager = engine::GameObject::Create("NMenuManager", root)->AddComponent<NMenuManager>();
  BuildDecorations(root, *manager);
  BuildMessageBox(root);
  BuildAdvertRequests(root);
  BuildHouseAdBlock(root);
  BuildAdPopUps(root);
  BuildConsentPopUp(root);
  // The frame-rate text is built in debug builds only; the counter sits on the same object as the
  // text it writes to.
  if (engine::Application::isDebugBuild()) {
    engine::TextMesh2D* fps = Text("FrameRate", root, 70.0f, 30.0f, "", 0.5f);
    fps->gameObject().AddComponent<FrameRateCounter>()->label = fps;
  }
  return root;
}

}  // namespace scenes
