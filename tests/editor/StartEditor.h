#pragma once
// The editor's controller started in the current scene without its first frame asking the
// level server for the level (testing mode is on for that one frame).

#include <functional>
#include <memory>

#include "editor/REMain.h"
#include "tests/support/ScopedComponent.h"

namespace DazIvoz::testing {

inline std::unique_ptr<engine::testing::ScopedComponent<REMain>> StartEditorWithoutDownload(
    const std::function<void()>& stepFrame) {
  REMain::IsInTestingMode = true;
  auto editor = std::make_unique<engine::testing::ScopedComponent<REMain>>("Editor");
  stepFrame();
  REMain::IsInTestingMode = false;
  return editor;
}

}  // namespace DazIvoz::testing
