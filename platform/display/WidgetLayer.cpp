/*
 * Turns the active widgets of the scenes into a flat list of quads in drawing order, and answers
 * which button lies under a point in such a list. Collect passes each component to a Collector,
 * which places it on the screen, clips it, adds its quad and finally sorts the lot. ButtonAt and
 * Covers read that list, so drawing and clicking share the same geometry. ButtonAt depends on the
 * order, because it searches from the last quad, the one drawn on top.
 */
#include "platform/display/WidgetLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/display/ScreenLayout.h"
#include "platform/display/SpriteLibrary.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextState.h"
#include "platform/ui/WidgetSprite.h"

namespace engine::display {

namespace {

// Design pixels to screen pixels.
struct Scale {
  float x = 1.0f;
  float y = 1.0f;
};

// Where a widget goes and its place in the drawing order.
struct Placement {
  Rect rect;
  bool clipped = false;
  Rect clip;
  float fontScale = 1.0f;   // design pixels of text to screen pixels
  float widthScale = 0.0f;  // a free text's own units across to screen pixels
  bool canvas = false;
  float depth = 0.0f;   // outside canvases: farther draws first
  int canvasOrder = 0;  // inside: the root canvas's sorting order
  int canvasIndex = 0;  // and which root canvas, in scene order
};

struct Entry {
  WidgetQuad quad;
  Placement place;
  int sequence = 0;
};

// Gives the upright box around the corners, so a rotated widget is treated as the larger box that
// encloses it.
Rect BoundsOf(const std::array<Vector3, 4>& corners) {
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Serves a single collection: Visit is called for each component, then Finish once, since it moves
// the quads out of the entries.
class Collector {
 public:
  Collector(int width, int height)
      : width_(static_cast<float>(width)),
        height_(static_cast<float>(height)),
        design_{width_ / static_cast<float>(ScreenLayout::kDesignWidth),
                height_ / static_cast<float>(ScreenLayout::kDesignHeight)} {}

  void Visit(Component& c) {
    if (!c.isActiveAndEnabled())
      return;
    // The casts are tried in turn and the first match wins; a component of none of these types
    // adds nothing.
    if (auto* image = dynamic_cast<Image*>(&c))
      AddSprite(c, image->sprite, image->color, true);
    else if (auto* raw = dynamic_cast<RawImage*>(&c))
      AddRaw(*raw);
    else if (auto* sprite = dynamic_cast<SpriteState*>(&c))
      AddNamedSprite(*sprite);
    else if (auto* text = dynamic_cast<TextState*>(&c))
      AddText(*text);
  }

  std::vector<WidgetQuad> Finish() {
    // The sort has to be stable: entries that tie on every test below keep the order they were
    // visited in, so later ones draw on top.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      const ui::ModalLayer* ma = a.quad.modal;
      const ui::ModalLayer* mb = b.quad.modal;
      // Quads held by no modal layer come first, then the layers from the lowest to the topmost.
      if (ma != mb) {
        if (ma == nullptr || mb == nullptr)
          return ma == nullptr;
        return mb->Above(*ma);
      }
      if (a.place.canvas != b.place.canvas)
        return !a.place.canvas;
      // A sprite at depth 10 is drawn before one at depth 2, which then covers it.
      if (!a.place.canvas)
        return a.place.depth > b.place.depth;
      if (a.place.canvasOrder != b.place.canvasOrder)
        return a.place.canvasOrder < b.place.canvasOrder;
      // Without this test two root canvases with the same sorting order could have their widgets
      // interleaved.
      return a.place.canvasIndex < b.place.canvasIndex;
    });
    std::vector<WidgetQuad> out;
    out.reserve(entries_.size());
    for (Entry& e : entries_)
      out.push_back(std::move(e.quad));
    return out;
  }

 private:
  // The rect transform's rectangle on the screen, when the widget is on one
  // under a canvas.
  std::optional<Placement> CanvasPlacement(const Component& c) {
    auto* rt = c.GetComponent<RectTransform>();
    auto* canvas = c.GetComponentInParent<Canvas>();
    if (rt == nullptr || canvas == nullptr)
      return std::nullopt;
    Canvas* root = canvas->rootCanvas();
    // The root's rectangle covers the screen.
    Rect area{0.0f, 0.0f, static_cast<float>(ScreenLayout::kDesignWidth),
              static_cast<float>(ScreenLayout::kDesignHeight)};
    if (auto* rootRect = root->GetComponent<RectTransform>()) {
      const Rect r = BoundsOf(rootRect->GetWorldCorners());
      // An empty root rectangle is passed over for the design size, as the scales below divide by
      // its width and height.
      if (r.width > 0.0f && r.height > 0.0f)
        area = r;
    }
    // With a root 1280 wide starting at x = -640 and a screen 640 wide, sx is 0.5 and world x 0
    // lands on 320.
    const float sx = width_ / area.width;
    const float sy = height_ / area.height;
    auto toScreen = [&](const Rect& world) {
      return Rect{(world.x - area.x) * sx, (world.y - area.y) * sy, world.width * sx,
                  world.height * sy};
    };
    Placement p;
    p.rect = toScreen(BoundsOf(rt->GetWorldCorners()));
    if (const RectTransform* view = ViewportAbove(c)) {
      p.clipped = true;
      p.clip = toScreen(BoundsOf(view->GetWorldCorners()));
    }
    p.fontScale = sy;
    p.canvas = true;
    p.canvasOrder = root->sortingOrder;
    p.canvasIndex = CanvasIndex(root);
    return p;
  }

  // The viewport of the nearest scroll view above the widget, when the widget
  // lies below that viewport.
  static const RectTransform* ViewportAbove(const Component& c) {
    // The search starts at the parent, so a scroll view on the widget's own object does not clip
    // that widget.
    GameObject* parent = c.gameObject().parent();
    auto* scroll = parent != nullptr ? parent->GetComponentInParent<ScrollRect>() : nullptr;
    const RectTransform* view = scroll != nullptr ? scroll->viewRect() : nullptr;
    // The viewport's own graphic, and widgets of the scroll view that are not beneath its
    // viewport, stay unclipped.
    if (view == nullptr || &view->gameObject() == &c.gameObject() ||
        !c.transform().IsChildOf(view->transform()))
      return nullptr;
    return view;
  }

  // Centred on the object's world x and y in design pixels, `size` design pixels
  // before the object's scale.
  Placement FreePlacement(const Component& c, Vector2 size) const {
    const Transform& t = c.transform();
    const Vector3 pos = t.position();
    const Vector3 scale = t.lossyScale();
    // The absolute value keeps a mirrored object's size positive: 100 wide at scale -2 on a screen
    // of 1.5 times the design width gives 300.
    const float w = size.x * std::fabs(scale.x) * design_.x;
    const float h = size.y * std::fabs(scale.y) * design_.y;
    Placement p;
    p.rect = {pos.x * design_.x - w * 0.5f, pos.y * design_.y - h * 0.5f, w, h};
    p.fontScale = std::fabs(scale.y) * design_.y;
    p.widthScale = std::fabs(scale.x) * design_.x;
    p.depth = pos.z;
    return p;
  }

  // A canvas gets the next number when a widget of it is first placed, so the numbers follow the
  // order of the visit.
  int CanvasIndex(const Canvas* root) {
    auto it = std::find(canvases_.begin(), canvases_.end(), root);
    if (it != canvases_.end())
      return static_cast<int>(it - canvases_.begin());
    canvases_.push_back(root);
    return static_cast<int>(canvases_.size()) - 1;
  }

  void AddSprite(Component& c, const Sprite& sprite, Color color, bool canvasOnly) {
    std::optional<Placement> place = CanvasPlacement(c);
    if (!place) {
      // An Image that is not on a canvas is not drawn, whereas a named sprite falls back to its
      // place in the world.
      if (canvasOnly)
        return;
      place = FreePlacement(c, {sprite.rect.width, sprite.rect.height});
    }
    WidgetQuad q;
    q.rect = place->rect;
    q.texture = sprite.texture;
    q.color = color;
    q.widget = &c;
    // This guards the divisions below; without a usable texture the quad keeps its default uv.
    if (sprite.texture && sprite.texture->Width() > 0 && sprite.texture->Height() > 0) {
      const float tw = static_cast<float>(sprite.texture->Width());
      const float th = static_cast<float>(sprite.texture->Height());
      // A piece at x = 64, 32 wide, in a texture 256 wide gets uv x 0.25 and width 0.125.
      q.uv = {sprite.rect.x / tw, sprite.rect.y / th, sprite.rect.width / tw,
              sprite.rect.height / th};
    }
    // Cutting comes before adding because Add drops empty pictures, so a sprite filled to 0 leaves
    // no quad.
    Cut(c, q);
    Add(std::move(q), *place);
  }

  // Clipped and filled sprites show a part of themselves: the same part of the
  // rectangle and of the texture.
  static void Cut(const Component& c, WidgetQuad& q) {
    // The part is in fractions of the whole sprite; one that is neither clipped nor filled keeps
    // all of it.
    Rect part{0.0f, 0.0f, 1.0f, 1.0f};
    if (auto* clipped = dynamic_cast<const ClippedSprite2D*>(&c)) {
      const Rect clip = clipped->clipRect();
      const float x0 = std::clamp(clip.x, 0.0f, 1.0f);
      const float y0 = std::clamp(clip.y, 0.0f, 1.0f);
      // The edges are clamped rather than the width: a clip from -0.25 with width 0.5 becomes 0 to
      // 0.25, not 0 to 0.5.
      const float x1 = std::clamp(clip.x + clip.width, 0.0f, 1.0f);
      const float y1 = std::clamp(clip.y + clip.height, 0.0f, 1.0f);
      part = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    } else if (auto* filled = dynamic_cast<const ui::FilledSprite*>(&c)) {
      // Filling keeps the left end: an amount of 0.3 on a sprite 200 wide leaves its first 60
      // pixels.
      part.width = filled->fillAmount();
    }
    auto apply = [&](Rect& r) {
      r = {r.x + part.x * r.width, r.y + part.y * r.height, part.width * r.width,
           part.height * r.height};
    };
    // Both rectangles are cut alike, so the picture is cropped and not squeezed into the smaller
    // space.
    apply(q.rect);
    apply(q.uv);
  }

  void AddNamedSprite(SpriteState& s) {
    if (std::optional<Sprite> sprite = SpriteLibrary::Find(s.spriteName()))
      AddSprite(s, *sprite, s.color(), false);
  }

  void AddRaw(RawImage& raw) {
    std::optional<Placement> place = CanvasPlacement(raw);
    if (!place)
      return;
    WidgetQuad q;
    q.rect = place->rect;
    q.uv = raw.uvRect;
    q.texture = raw.texture;
    q.color = raw.color;
    q.widget = &raw;
    Add(std::move(q), *place);
  }

  void AddText(TextState& text) {
    if (text.text().empty())
      return;
    std::optional<Placement> place = CanvasPlacement(text);
    // A free text has no size of its own here, so its rectangle is just the point it is centred
    // on.
    if (!place)
      place = FreePlacement(text, {0.0f, 0.0f});
    WidgetQuad q;
    q.kind = WidgetKind::Text;
    q.rect = place->rect;
    q.color = text.color();
    q.text = text.text();
    q.fontSize = WidgetLayer::kDefaultFontSize * place->fontScale;
    // On a canvas widthScale stays 0, which makes the fit width 0 there; only free text carries
    // one over.
    q.fitWidth = text.fitWidth() * place->widthScale;
    q.widget = &text;
    Add(std::move(q), *place);
  }

  void Add(WidgetQuad q, const Placement& place) {
    // A fully transparent widget makes no quad, so it cannot be clicked either, since hit tests
    // look only at the quads.
    if (q.color.a <= 0.0f)
      return;
    q.clipped = place.clipped;
    q.clip = place.clip;
    if (q.widget != nullptr)
      q.modal = ui::ModalLayer::Holding(*q.widget);
    // Only pictures need an area; a free text's zero-sized rectangle must pass.
    if (q.kind == WidgetKind::Picture && (q.rect.width <= 0.0f || q.rect.height <= 0.0f))
      return;
    entries_.push_back({std::move(q), place, static_cast<int>(entries_.size())});
  }

  float width_;
  float height_;
  Scale design_;
  std::vector<const Canvas*> canvases_;
  std::vector<Entry> entries_;
};

}  // namespace

bool Contains(const Rect& r, Vector2 p) {
  // The far edges are left out, so of two rectangles that meet at x = 100 only the right one
  // contains that x.
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

bool Shows(const WidgetQuad& q, Vector2 p) {
  return Contains(q.rect, p) && (!q.clipped || Contains(q.clip, p));
}

std::vector<WidgetQuad> WidgetLayer::Collect(int screenWidth, int screenHeight) {
  Collector collector(screenWidth, screenHeight);
  Object::VisitComponents(false, [&](Component& c) {
    collector.Visit(c);
    return true;
  });
  return collector.Finish();
}

namespace {

// Whether a click may reach the quad: every one when no modal layer is up, else only
// those of the top layer.
bool Reachable(const WidgetQuad& q, const ui::ModalLayer* top) {
  return q.widget != nullptr && (top == nullptr || q.modal == top);
}

}  // namespace

// Walks from the topmost quad down. Quads with no button on or above them let the point through,
// but the first that has one decides: if that button is not usable the result is null, and no
// button beneath it is pressed instead.
ui::ButtonEventHandler* WidgetLayer::ButtonAt(const std::vector<WidgetQuad>& quads, Vector2 point) {
  const ui::ModalLayer* top = ui::ModalLayer::Top();
  for (auto it = quads.rbegin(); it != quads.rend(); ++it) {
    if (!Reachable(*it, top) || !Shows(*it, point))
      continue;
    if (auto* button = it->widget->GetComponentInParent<ui::ButtonEventHandler>())
      return button->Usable() ? button : nullptr;
  }
  return nullptr;
}

// Asks only whether one of the button's reachable quads lies under the point. It ignores what is
// drawn over it and whether the button is usable, so its answer can differ from ButtonAt's.
bool WidgetLayer::Covers(const std::vector<WidgetQuad>& quads, const ui::ButtonEventHandler& button,
                         Vector2 point) {
  const ui::ModalLayer* top = ui::ModalLayer::Top();
  for (const WidgetQuad& q : quads)
    if (Reachable(q, top) && Shows(q, point) &&
        q.widget->GetComponentInParent<ui::ButtonEventHandler>() == &button)
      return true;
  return false;
}

}  // namespace engine::display
