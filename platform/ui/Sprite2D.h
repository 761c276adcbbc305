#pragma once
// The 2D sprite toolkit's widgets, as state: what a sprite shows and how, for
// the window to draw and for tests to read. No drawing happens here.
//
//   Sprite2D          a sprite from a collection, by name, tinted by a colour
//   ClippedSprite2D   a sprite drawn only inside its clip rectangle (below)

#include "platform/ui/Rect.h"
#include "platform/ui/SpriteState.h"

namespace engine {

class Sprite2D : public SpriteState {};

// The clip rectangle is in the sprite's own normalised units: (0, 0, 1, 1) shows
// all of it, (0, 0, 0.5, 1) its left half. Loading bars grow the width.
class ClippedSprite2D : public Sprite2D {
 public:
  Rect clipRect() const { return clipRect_; }
  void SetClipRect(Rect rect) { clipRect_ = rect; }

 private:
  Rect clipRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
