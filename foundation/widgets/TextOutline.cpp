/*
 * Start finds the text mesh on this object, and Update copies the source's string only when the
 * two differ, sparing needless SetText calls.
 */
#include "foundation/widgets/TextOutline.h"

#include "platform/core/GameObject.h"

void TextOutline::Start() {
  target = GetComponent<engine::TextMesh2D>();
}

void TextOutline::Update() {
  engine::TextMesh2D* from = source.Get();
  engine::TextMesh2D* to = target.Get();
  if (from != nullptr && to != nullptr && to->text() != from->text())
    to->SetText(from->text());
}
