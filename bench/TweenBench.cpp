#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr int TWEEN_COUNT = 1000;
constexpr float FRAME = 1.0f / 60.0f;
// Long enough that no tween finishes however many frames the benchmark runs.
constexpr float LONG_DURATION = 1.0e6f;

// One frame of the game clock over 1,000 live float tweens.
void BM_TweenFloatFrame(benchmark::State& state) {
    fl::TweenManager tweens;
    std::vector<float> values(TWEEN_COUNT, 0.0f);
    for (float& value : values) {
        tweens.Float([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, LONG_DURATION)
            .SetEase(fl::Ease::InOutSine);
    }
    for (auto _ : state) {
        tweens.Update(fl::TweenClock::Scaled, FRAME);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * TWEEN_COUNT);
}
BENCHMARK(BM_TweenFloatFrame);

// One frame over 1,000 position tweens, each on its own transform.
void BM_TweenMoveFrame(benchmark::State& state) {
    fl::Scene scene;
    fl::TweenManager tweens;
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        auto& object = scene.CreateObject("mover");
        tweens.Move(object.GetTransform(), fl::Vector3{static_cast<float>(i), 1.0f, 2.0f}, LONG_DURATION);
    }
    for (auto _ : state) {
        tweens.Update(fl::TweenClock::Scaled, FRAME);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TWEEN_COUNT);
}
BENCHMARK(BM_TweenMoveFrame);

}  // namespace
