// Costs of the engine pieces the game leans on every frame or every spawn.
#include <benchmark/benchmark.h>

#include "core/InvokeSystem.h"
#include "platform/Runtime.h"
#include "platform/container/ComponentPool.h"
#include "platform/container/Container.h"
#include "platform/events/Event.h"
#include "platform/io/LogCapture.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Instantiate.h"

namespace {

// Times four engine operations with Google Benchmark: raising an event, running deferred calls,
// copying an object tree, and handing pooled components out and back. Each benchmark builds its
// objects before the state loop, so only the loop body is timed. Small local types receive the
// calls or serve as components, and DoNotOptimize keeps results from being discarded as unused.
struct Counter {
    int count = 0;
    void Hit(int value) { count += value; }
};

void BM_EventRaiseEightHandlers(benchmark::State& state) {
    fl::Event<int> event;
    Counter counters[8];
    for (auto& counter : counters) event.Add(&counter, &Counter::Hit);
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(counters[7].count);
    }
}
BENCHMARK(BM_EventRaiseEightHandlers);

struct Target {
    int fired = 0;
    void Fire() { ++fired; }
};

// Schedules 1,000 calls due at once and ticks until all have fired (one per frame).
void BM_InvokeThousandDeferredCalls(benchmark::State& state) {
    // Sized once and never grown, because the scheduled calls hold pointers to its elements.
    std::vector<Target> targets(1000);
    for (auto _ : state) {
        // Each pass schedules 1,000 calls and drains them before the next, so no backlog builds up
        // between iterations.
        for (auto& target : targets) fl::InvokeSystem::StartInvoke({&target, &Target::Fire}, 0.f);
        while (fl::InvokeSystem::PendingCount() > 0) fl::InvokeSystem::Tick(0.016f);
    }
    benchmark::DoNotOptimize(targets[0].fired);
}
BENCHMARK(BM_InvokeThousandDeferredCalls);

class Node final : public fl::Component {
    FL_COMPONENT(Node)

public:
    int _id = 0;
    float _speed = 1.f;
    fl::Ref<Node> _next;
    fl::Ref<fl::GameObject> _root;
    std::vector<fl::Ref<Node>> _links;
    void Reset() { _speed = 1.f; }
    // Shows the visitor plain values, single references and a list of references, so a copy has
    // each of these kinds to deal with.
    void Fields(fl::FieldVisitor& v) override {
        v("_id", _id);
        v("_speed", _speed);
        v("_next", _next);
        v("_root", _root);
        v("_links", _links);
    }
};

// A 100-object template whose components reference each other.
fl::GameObject& BuildTemplate(fl::Scene& scene) {
    fl::GameObject& root = scene.CreateObject("Template");
    std::vector<Node*> nodes{&root.AddComponent<Node>()};
    for (int i = 1; i < 100; ++i) {
        // Gives a tree up to four wide: 1 to 3 hang under node 0, 4 to 7 under node 1, 96 to 99
        // under node 24. The parent's index is below i, so it already exists.
        fl::GameObject& parent = *nodes[static_cast<size_t>(i / 4)]->GetGameObject();
        nodes.push_back(&parent.CreateChild("n" + std::to_string(i)).AddComponent<Node>());
    }
    // A second pass, since links can point forward to nodes the first had not yet made.
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->_id = static_cast<int>(i);
        nodes[i]->_next = nodes[(i + 1) % nodes.size()];
        nodes[i]->_root = &root;
        // The remainder keeps indices in range: node 20 links to 40 (140 % 100) and 60 (260 %
        // 100), and node 0 links twice to itself.
        nodes[i]->_links = {nodes[(i * 7) % nodes.size()], nodes[(i * 13) % nodes.size()]};
    }
    return root;
}

void BM_InstantiateHundredObjectTemplate(benchmark::State& state) {
    fl::Runtime runtime;
    fl::Scene templates("Templates");
    fl::GameObject& source = BuildTemplate(templates);
    for (auto _ : state) {
        fl::GameObject& copy = fl::Instantiate(source);
        benchmark::DoNotOptimize(&copy);
        // Destroying the copy inside the loop stops copies piling up, so the time covers both
        // copying and destruction.
        fl::DestroyImmediate(&copy);
    }
}
BENCHMARK(BM_InstantiateHundredObjectTemplate);

void BM_PoolHandOutAndReturnThousand(benchmark::State& state) {
    fl::Runtime runtime;
    fl::Scene templates("Templates");
    fl::GameObject& source = templates.CreateObject("Pooled");
    Node& node = source.AddComponent<Node>();
    fl::Container container;
    auto& pool = fl::BindComponentPool<Node>(container, [&] { return &node; }, 1000, "Nodes");
    container.FinishInstall();
    std::vector<Node*> out(1000);
    for (auto _ : state) {
        // All 1,000 are out together before the first goes back, so no item can be reused within a
        // pass.
        for (auto& item : out) item = pool.Spawn();
        for (auto* item : out) pool.Despawn(item);
    }
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_PoolHandOutAndReturnThousand);

}  // namespace
