// Costs of the per-frame ray cast of path drawing and of walking a level's passengers.
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr int TILE_LAYER = 11;

// A board of `side` x `side` tiles, each with a collider and six line pieces below it, beside
// props on another layer: about the object count of a busy level.
void BuildBoard(fl::Scene& scene, int side) {
    fl::GameObject& grid = scene.CreateObject("Grid");
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            fl::GameObject& tile = grid.CreateChild("Tile");
            tile.SetLayer(TILE_LAYER);
            tile.GetTransform().SetPosition({static_cast<float>(column), 0, static_cast<float>(row)});
            tile.AddComponent<fl::BoxCollider>().SetSize({1, 0.2f, 1});
            tile.AddComponent<fl::MeshRenderer>();
            for (int piece = 0; piece < 6; ++piece)
                tile.CreateChild("Line").AddComponent<fl::MeshRenderer>();
        }
    }
    fl::GameObject& props = scene.CreateObject("Props");
    for (int i = 0; i < 100; ++i)
        props.CreateChild("Prop").AddComponent<fl::BoxCollider>();
}

void BM_RaycastBoard(benchmark::State& state) {
    fl::Runtime runtime;
    const int side = static_cast<int>(state.range(0));
    BuildBoard(runtime.ActiveScene(), side);
    const fl::Ray ray({side * 0.5f, 10, side * 0.5f}, {0, -1, 0.1f});
    fl::RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fl::Physics::Raycast(ray, 100.f, 1 << TILE_LAYER, hit));
    }
    state.counters["objects"] = static_cast<double>(side * side * 7 + 102);
}
BENCHMARK(BM_RaycastBoard)->Arg(6)->Arg(10);

// 60 passengers walking for good: one navigation step per iteration.
void BM_NavigationStepSixtyAgents(benchmark::State& state) {
    fl::Runtime runtime;
    std::vector<fl::NavMeshAgent*> agents;
    for (int i = 0; i < 60; ++i) {
        fl::GameObject& passenger = runtime.ActiveScene().CreateObject("Passenger");
        agents.push_back(&passenger.AddComponent<fl::NavMeshAgent>());
        agents.back()->SetSpeed(0.f);  // never arrives, so every step walks all of them
        agents.back()->SetDestination({static_cast<float>(i), 0, 100});
    }
    for (auto _ : state)
        runtime.Navigation().Advance(1.f / 60.f);
    benchmark::DoNotOptimize(agents.front()->HasPath());
}
BENCHMARK(BM_NavigationStepSixtyAgents);

}  // namespace
