#include "tests/platform/display/sdl/LabelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/ui/ButtonEventHandler.h"

namespace engine::testing {

namespace {

// Rounding of glyph edges and of pixel rows: a pixel's slack either way.
constexpr float kSlack = 1.0f;
// A picture at least this opaque hides what it covers.
constexpr float kOpaque = 0.3f;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

bool HoldsPoint(const Rect& r, float x, float y) {
  return x >= r.x && y >= r.y && x <= r.x + r.width && y <= r.y + r.height;
}

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width);
  const float y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool CoversScreen(const display::WidgetQuad& q, float width, float height) {
  return q.kind == display::WidgetKind::Picture && q.rect.x <= kSlack && q.rect.y <= kSlack &&
         q.rect.x + q.rect.width >= width - kSlack && q.rect.y + q.rect.height >= height - kSlack;
}

// A screen's panel drawn over the whole label: the label belongs to the screen beneath.
bool IsPanelOver(const display::WidgetQuad& q, const Rect& box, float width, float height) {
  return q.kind == display::WidgetKind::Picture && q.color.a >= 0.5f &&
         q.rect.width * q.rect.height >= 0.25f * width * height && Inside(box, q.rect);
}

std::string Describe(const Rect& r) {
  const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "(" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + " x " + n(r.height) + ")";
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

const ui::ButtonEventHandler* ButtonOf(const display::WidgetQuad& q) {
  return q.widget != nullptr ? q.widget->GetComponentInParent<ui::ButtonEventHandler>() : nullptr;
}

// What holds a label: its button's face when it stands on it, else the topmost picture
// behind it that is at least its size and under its middle.
struct Holder {
  Rect rect;
  Color color;
};

std::optional<Holder> HolderOf(const std::vector<display::WidgetQuad>& quads, std::size_t index,
                               const Rect& box, float width, float height) {
  const display::WidgetQuad& label = quads[index];
  const float cx = box.x + box.width * 0.5f, cy = box.y + box.height * 0.5f;
  // A caption beside a button's face (a name under a swatch) is held by what is behind it.
  if (const ui::ButtonEventHandler* button = ButtonOf(label)) {
    std::optional<Holder> face;
    for (std::size_t j = 0; j < index; ++j) {
      const display::WidgetQuad& q = quads[j];
      if (q.kind == display::WidgetKind::Picture && ButtonOf(q) == button)
        face = Holder{face ? Union(face->rect, q.rect) : q.rect, q.color};
    }
    if (face && HoldsPoint(face->rect, cx, cy))
      return face;
  }
  for (std::size_t j = index; j-- > 0;) {
    const display::WidgetQuad& q = quads[j];
    if (q.kind != display::WidgetKind::Picture || q.color.a < kOpaque ||
        CoversScreen(q, width, height))
      continue;
    if (q.rect.width >= box.width && q.rect.height >= box.height && HoldsPoint(q.rect, cx, cy))
      return Holder{q.rect, q.color};
  }
  return std::nullopt;
}

// Small text is drawn in strokes a pixel wide whose edges are blended with what lies
// behind; the middle of a stroke stays near the text's colour.
bool LooksLike(Color32 pixel, Color32 colour) {
  return std::max({std::abs(pixel.r - colour.r), std::abs(pixel.g - colour.g),
                   std::abs(pixel.b - colour.b)}) <= 100;
}

// A see-through text shows its colour blended with what holds it (black over the 3D view,
// for want of better).
int PixelsOfColour(const Texture& frame, const Rect& box, Color colour, Color behind) {
  const float a = std::clamp(colour.a, 0.0f, 1.0f);
  const Color32 want =
      ToColor32({colour.r * a + behind.r * (1.0f - a), colour.g * a + behind.g * (1.0f - a),
                 colour.b * a + behind.b * (1.0f - a), 1.0f});
  const int x0 = std::max(0, static_cast<int>(box.x));
  const int y0 = std::max(0, static_cast<int>(box.y));
  const int x1 = std::min(frame.Width(), static_cast<int>(std::ceil(box.x + box.width)));
  const int y1 = std::min(frame.Height(), static_cast<int>(std::ceil(box.y + box.height)));
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      count += LooksLike(frame.GetPixel32(x, y), want) ? 1 : 0;
  return count;
}

// A copy drawn under a label, a little offset: the same text in nearly the same place.
bool IsShadow(const ShownLabel& a, const ShownLabel& b) {
  return a.text == b.text && std::fabs(a.box.x - b.box.x) <= 4.0f &&
         std::fabs(a.box.y - b.box.y) <= 4.0f;
}

// Each button's face stands inside the panel that holds it and on the screen.
void ControlProblems(const std::vector<display::WidgetQuad>& quads, float width, float height,
                     std::vector<std::string>& problems) {
  std::vector<const ui::ButtonEventHandler*> seen;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const ui::ButtonEventHandler* button = ButtonOf(quads[i]);
    if (quads[i].kind != display::WidgetKind::Picture || button == nullptr ||
        std::find(seen.begin(), seen.end(), button) != seen.end())
      continue;
    seen.push_back(button);
    Rect face = quads[i].rect;
    bool see = false;
    for (std::size_t j = i; j < quads.size(); ++j)
      if (quads[j].kind == display::WidgetKind::Picture && ButtonOf(quads[j]) == button) {
        face = Union(face, quads[j].rect);
        see = see || quads[j].color.a >= kOpaque;
      }
    // A button without a face to see (a tap anywhere) or one under a shade is not judged.
    bool behind = false;
    for (std::size_t j = i + 1; j < quads.size() && !behind; ++j)
      behind = ButtonOf(quads[j]) != button && (CoversScreen(quads[j], width, height) ||
                                                IsPanelOver(quads[j], face, width, height));
    if (!see || behind || CoversScreen(quads[i], width, height))
      continue;
    const float cx = face.x + face.width * 0.5f, cy = face.y + face.height * 0.5f;
    for (std::size_t j = i; j-- > 0;) {
      const display::WidgetQuad& q = quads[j];
      if (q.kind != display::WidgetKind::Picture || q.color.a < kOpaque || ButtonOf(q) == button ||
          CoversScreen(q, width, height) || !HoldsPoint(q.rect, cx, cy) ||
          q.rect.width * q.rect.height <= face.width * face.height)
        continue;
      if (!Inside(face, q.rect)) {
        const std::string label = button->gameObject().name();
        problems.push_back("the button " + Quoted(label) + " at " + Describe(face) +
                           " sticks out of the panel behind it " + Describe(q.rect));
      }
      break;
    }
    const Rect screen{0.0f, 0.0f, width, height};
    if (Overlap(face, screen) && !Inside(face, screen))
      problems.push_back("the button " + Quoted(button->gameObject().name()) + " at " +
                         Describe(face) + " runs off the screen");
  }
}

}  // namespace

std::vector<ShownLabel> ShownLabels(const std::vector<display::WidgetQuad>& quads,
                                    display::Font& font, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  std::vector<ShownLabel> labels;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const display::WidgetQuad& q = quads[i];
    if (q.kind != display::WidgetKind::Text || q.color.a <= 0.0f)
      continue;
    const float size = font.FitSize(q.text, q.fontSize, q.fitWidth);
    const std::vector<display::GlyphQuad> glyphs = font.Layout(q.text, size, q.rect);
    std::optional<Rect> box;
    for (const display::GlyphQuad& g : glyphs)
      if (g.rect.width > 0.0f && g.rect.height > 0.0f)
        box = box ? Union(*box, g.rect) : g.rect;
    // Wholly off the screen (a part parked before it slides in) is not shown at all.
    if (!box || !Overlap(*box, {0.0f, 0.0f, w, h}))
      continue;
    bool behind = false;
    for (std::size_t j = i + 1; j < quads.size() && !behind; ++j)
      behind = CoversScreen(quads[j], w, h) || IsPanelOver(quads[j], *box, w, h);
    if (!behind)
      labels.push_back({q.text, *box, &q});
  }
  return labels;
}

std::vector<std::string> LabelProblems(const Texture& frame,
                                       const std::vector<display::WidgetQuad>& quads,
                                       display::Font& font) {
  const float width = static_cast<float>(frame.Width());
  const float height = static_cast<float>(frame.Height());
  const std::vector<ShownLabel> labels = ShownLabels(quads, font, frame.Width(), frame.Height());
  std::vector<std::string> problems;
  for (std::size_t n = 0; n < labels.size(); ++n) {
    const ShownLabel& label = labels[n];
    const display::WidgetQuad& q = *label.quad;
    const std::size_t index = static_cast<std::size_t>(&q - quads.data());
    const std::string name = Quoted(label.text) + " at " + Describe(label.box);
    if (!Inside(label.box, {0.0f, 0.0f, width, height}))
      problems.push_back(name + " runs off the screen");
    if (q.clipped && !Inside(label.box, q.clip))
      problems.push_back(name + " runs out of its scroll view " + Describe(q.clip));
    const std::optional<Holder> holder = HolderOf(quads, index, label.box, width, height);
    if (holder && !Inside(label.box, holder->rect))
      problems.push_back(name + " runs out of what holds it " + Describe(holder->rect));
    for (std::size_t j = index + 1; j < quads.size(); ++j) {
      const display::WidgetQuad& over = quads[j];
      if (over.kind == display::WidgetKind::Picture && over.color.a >= kOpaque &&
          Overlap(over.rect, label.box)) {
        problems.push_back(name + " is covered by a picture at " + Describe(over.rect));
        break;
      }
    }
    // A shadow copy is covered by its label, which is the one read.
    bool shadowed = false;
    for (std::size_t m = n + 1; m < labels.size() && !shadowed; ++m)
      shadowed = IsShadow(label, labels[m]);
    const float area = label.box.width * label.box.height;
    const int lit =
        PixelsOfColour(frame, label.box, q.color, holder ? holder->color : Color{0, 0, 0, 1});
    if (!shadowed && static_cast<float>(lit) < std::max(3.0f, area * 0.02f))
      problems.push_back(name + " cannot be read: " + std::to_string(lit) +
                         " pixels of its colour");
    for (std::size_t m = n + 1; m < labels.size(); ++m) {
      if (Overlap(label.box, labels[m].box) && !IsShadow(label, labels[m]))
        problems.push_back(name + " overlaps " + Quoted(labels[m].text) + " at " +
                           Describe(labels[m].box));
    }
  }
  ControlProblems(quads, width, height, problems);
  return problems;
}

}  // namespace engine::testing
