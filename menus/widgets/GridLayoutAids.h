#pragma once
// Layout aids for canvas grids and images:
//   GridFit                  fits a grid's cells to the space it has, by its fixed row or
//                            column count, whenever that space or the number of children
//                            changes
//   StretchedGrid            gives a grid's cells the size of a content rectangle
//   LayoutElementCorrection  keeps a layout element at its image's aspect
// A value that cannot be worked out (no constraint count, no cells, a sprite of no
// size) leaves the layout as it was.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroups.h"
#include "platform/ui/RectTransform.h"

class GridFit : public engine::Component {
 public:
  engine::Handle<engine::ui::GridLayoutGroup> grid;
  engine::Handle<engine::RectTransform> rectTransform;
  engine::Vector2 size;
  engine::Vector2 cellSize;
  int gridActiveChildren = 0;

  // One fitting pass, as each frame runs it.
  void Fit();

 protected:
  void Update() override { Fit(); }
};

class StretchedGrid : public engine::Component {
 public:
  engine::Event<> OnSizeChanged;
  engine::Handle<engine::ui::ContentSizeFitter> fitter;
  engine::Handle<engine::ui::GridLayoutGroup> gridLayout;
  engine::Handle<engine::RectTransform> stretchContent;
  bool stretchWidth = false;
  float width = 100.0f;
  bool stretchHeight = false;
  float height = 100.0f;

  void UpdateCellSize();

 protected:
  void Awake() override { UpdateCellSize(); }
  void Start() override { UpdateCellSize(); }
  void Update() override;

 private:
  engine::Vector2 lastSize_{-1.0f, -1.0f};
};

class LayoutElementCorrection : public engine::ui::LayoutElement {
 public:
  bool matchWidth = true;
  float aspectRatio = 1.0f;
  engine::Handle<engine::Image> image;

  void Correct();

 protected:
  void Awake() override { Correct(); }
  void Update() override { Correct(); }
};
