// What a level document costs in memory once read, per scalar, and what refusing one
// that is too long costs. The program counts every heap allocation itself, so the
// counters are the reader's own: "peak" is the most held at once during a parse,
// "kept" what the parsed tree holds afterwards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelJson.h"

namespace {

std::atomic<std::size_t> gHeld{0};
std::atomic<std::size_t> gPeak{0};

// Each block carries its size in front, so a release knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Take(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  *static_cast<std::size_t*>(block) = size;
  const std::size_t held = gHeld.fetch_add(size) + size;
  std::size_t peak = gPeak.load();
  while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void Give(void* pointer) noexcept {
  if (pointer == nullptr) {
    return;
  }
  void* block = static_cast<char*>(pointer) - kHeader;
  gHeld.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}

// A tiles-shaped document of about `scalars` scalars: objects of ten short members
// (the editor's keys and values), grouped into arrays within the length limit.
std::string Document(std::size_t scalars) {
  std::string text = R"({"Version":1,"Groups":[)";
  const std::size_t objects = scalars / 10;
  for (std::size_t i = 0; i < objects; ++i) {
    if (i % 1000 == 0) {
      text += i == 0 ? "[" : "],[";
    } else {
      text += ",";
    }
    text += R"({"type":"BUS","speed":1,"scale":1,"wrapMode":"","activationDistance":30,)"
            R"("rotationActivationDistance":20,"rotationSpeed":"1","animation":"",)"
            R"("hitSound":"HIT_BUS","idleSound":""})";
  }
  return text + "]]}";
}

// The tree one document of the given size leaves, and its peak while it was built.
void BM_TreeBytesPerScalar(benchmark::State& state) {
  const auto scalars = static_cast<std::size_t>(state.range(0));
  const std::string text = Document(scalars);
  std::size_t peak = 0;
  std::size_t kept = 0;
  for (auto _ : state) {
    const std::size_t before = gHeld.load();
    gPeak.store(before);
    {
      const LevelDocument doc = ParseLevelDocument(text);
      kept = gHeld.load() - before;
      peak = gPeak.load() - before;
      benchmark::DoNotOptimize(doc.Find("Groups"));
    }
  }
  const auto perScalar = [&](std::size_t bytes) {
    return static_cast<double>(bytes) / static_cast<double>(scalars);
  };
  state.counters["doc_bytes"] = static_cast<double>(text.size());
  state.counters["kept_per_scalar"] = perScalar(kept);
  state.counters["peak_per_scalar"] = perScalar(peak);
  state.counters["peak_per_doc_byte"] =
      static_cast<double>(peak) / static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TreeBytesPerScalar)->Arg(10'000)->Arg(50'000)->Arg(150'000);

// A document one byte over the cap, as a hostile level server might send, in the
// densest shape the other limits allow.
void BM_RefuseOversizedDocument(benchmark::State& state) {
  const std::string element = R"("",)";
  std::string text = "{\"a\":[";
  while (text.size() <= LevelValue::kMaxDocumentBytes) {
    text += element;
  }
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = gHeld.load();
    gPeak.store(before);
    try {
      benchmark::DoNotOptimize(ParseLevelDocument(text));
      state.SkipWithError("the oversized document was read");
      break;
    } catch (const LevelDataError&) {
    }
    peak = std::max(peak, gPeak.load() - before);
  }
  state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_RefuseOversizedDocument);

}  // namespace

void* operator new(std::size_t size) {
  return Take(size);
}
void* operator new[](std::size_t size) {
  return Take(size);
}
void operator delete(void* pointer) noexcept {
  Give(pointer);
}
void operator delete[](void* pointer) noexcept {
  Give(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  Give(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  Give(pointer);
}
