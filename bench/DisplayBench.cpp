// What the window's plain work costs each frame: listing the 2D layer (also done
// for every click's hit test) and mixing the sources' voices for one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/display/AudioMixdown.h"
#include "platform/display/SpriteLibrary.h"
#include "platform/display/WidgetLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMesh2D.h"
#include "platform/ui/WidgetSprite.h"

namespace {

// Builds the scene under the name "bench" and steps it once, so a caller's timed loop starts on a
// scene already past its first frame. The engine stays up on return: each caller must call
// Engine::Shutdown itself.
engine::Engine& SceneOf(const engine::SceneBuilder& build) {
  engine::Engine& e = engine::Engine::Create();
  e.RegisterScene("bench", build);
  e.LoadScene("bench");
  e.Step(1.0f / 60.0f);
  return e;
}

// A menu's worth of widgets: free sprites and texts, and a canvas of images.
void WidgetLayerCollect(benchmark::State& state) {
  const int widgets = static_cast<int>(state.range(0));
  // Registered before the scene is built, because the builder's sprites ask for "panel" by name.
  engine::display::SpriteLibrary::Register(
      "panel", engine::Sprite::Whole(std::make_shared<engine::Texture>(64, 64)));
  SceneOf([widgets](engine::Scene& s) {
    engine::GameObject* canvas = s.CreateGameObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({640, 960});
    for (int i = 0; i < widgets; ++i) {
      // A grid of 20 to a row, 32 units apart, the row coming from integer division: i = 45 gives
      // x = 160, y = 64. At 300 widgets the last one sits at 608, 448, still inside the 640 by 960
      // area collected below.
      const auto x = static_cast<float>(i % 20) * 32;
      const auto y = static_cast<float>(i / 20) * 32;
      engine::GameObject* sprite = s.CreateGameObject("sprite");
      sprite->transform().SetPosition({x, y, 0});
      sprite->AddComponent<engine::ui::Sprite>()->SetSprite("panel");
      sprite->AddComponent<engine::TextMesh2D>()->SetText("label");
      engine::GameObject* image = engine::GameObject::Create("image", canvas);
      image->AddComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
      image->AddComponent<engine::Image>();
    }
  });
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::display::WidgetLayer::Collect(640, 960));
  engine::Engine::Shutdown();
  // The library's registrations are static, apart from the engine, so they are cleared separately.
  engine::display::SpriteLibrary::Reset();
}
BENCHMARK(WidgetLayerCollect)->Arg(30)->Arg(300);

// A frame of sound (1/60 s at 44.1 kHz, stereo) from many looping voices.
void AudioMix(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  auto clip = engine::AudioClip::Tone("tone", 440, 1.0f);
  SceneOf([voices, clip](engine::Scene& s) {
    for (int i = 0; i < voices; ++i) {
      auto* source = s.CreateGameObject("source")->AddComponent<engine::AudioSource>();
      source->SetClip(clip);
      // Without looping, voices would run out during a long measurement and later iterations would
      // mix fewer of them.
      source->loop = true;
      // Spreads the playback rates: with 32 voices, from 1.00 to 1.31.
      source->pitch = 1.0f + static_cast<float>(i) * 0.01f;
    }
  });
  for (auto* source : engine::Object::FindObjectsOfType<engine::AudioSource>())
    source->Play();
  engine::display::AudioMixdown mixdown(44100, 2);
  // 44100 / 60 = 735 sample frames, times two channels: 1470 floats. Mix is given the count in
  // frames, not floats.
  std::vector<float> out(735 * 2);
  for (auto _ : state) {
    mixdown.Follow();
    mixdown.Mix(out.data(), 735);
    benchmark::DoNotOptimize(out.data());
  }
  engine::Engine::Shutdown();
}
BENCHMARK(AudioMix)->Arg(4)->Arg(32);

}  // namespace
