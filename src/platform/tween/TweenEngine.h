#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenClock.h"

namespace fl {

class Transform;

namespace detail {

inline constexpr uint32_t NO_SLOT = UINT32_MAX;

// What a tween writes each frame.
enum class TweenProperty : uint8_t {
    None,
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    LocalScale,
    Float,
    Vector2,
    Vector3,
    Color,
};

template <class T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};
using Accessors = std::variant<std::monostate, Accessor<float>, Accessor<fl::Vector2>, Accessor<fl::Vector3>,
                               Accessor<fl::Color>>;

// One entry of a sequence's timeline: a child tween or a callback.
struct SequenceItem {
    float start = 0.0f;
    uint32_t child = NO_SLOT;
    uint32_t childGeneration = 0;
    std::function<void()> callback;
    bool fired = false;
};

// Everything about one tween or sequence. Slots are pooled and reused; the generation tells a
// handle whether the slot still holds its tween.
struct TweenSlot {
    uint32_t generation = 0;
    bool alive = false;
    bool isSequence = false;
    bool playing = true;
    bool started = false;   // start values read
    bool rendered = false;  // updated at least once (sequences lock their timeline from then on)
    bool completeFired = false;
    TweenClock clock = TweenClock::Scaled;
    uint32_t owner = NO_SLOT;  // the sequence that drives this tween, if any

    float delay = 0.0f;
    float duration = 0.0f;
    float position = 0.0f;     // time played, delay included
    double wrappedTime = 0.0;  // time dropped from position by endless loops, for Elapsed
    int loops = 1;             // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool useCurve = false;
    AnimationCurve curve;

    LifeToken bound;   // the object written to; never replaced
    LifeToken target;  // what Kill(target) matches; defaults to the bound object
    bool hasIntId = false;
    int intId = 0;
    std::string stringId;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    TweenProperty property = TweenProperty::None;
    int axis = 0;
    Transform* transform = nullptr;
    std::array<float, 4> from{};
    std::array<float, 4> to{};
    Accessors accessors;

    std::vector<SequenceItem> items;  // sorted by start, stable
    float lastStart = 0.0f;           // where Join places the next item
};

// The pool and the stepping rules behind TweenManager and its handles. Handles keep a weak
// reference to it, so a handle that outlives the manager simply reads as inactive.
class TweenEngine {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    uint32_t Create(bool sequence);
    TweenSlot& At(uint32_t index) { return _slots[index]; }
    // The live slot, or none once that tween is gone.
    TweenSlot* Find(uint32_t index, uint32_t generation);

    void Update(TweenClock clock, float deltaTime);
    void Kill(uint32_t index, bool complete);
    int KillMatching(const std::function<bool(const TweenSlot&)>& matches, bool complete);
    void KillAll();
    size_t AliveCount() const { return _aliveCount; }

    bool AddChild(uint32_t sequence, uint32_t child, uint32_t childGeneration, float start);
    bool AddCallback(uint32_t sequence, float start, std::function<void()> callback);

    static float FullDuration(const TweenSlot& slot);
    static bool TargetsAlive(const TweenSlot& slot) {
        return (slot.bound.Empty() || slot.bound.Alive()) && (slot.target.Empty() || slot.target.Alive());
    }

private:
    // While user callbacks may be on the stack, freed slots wait so no running function or
    // iterated timeline is torn down under it.
    struct BusyScope {
        explicit BusyScope(TweenEngine& engine) : _engine(engine) { ++_engine._busy; }
        ~BusyScope();
        TweenEngine& _engine;
    };

    void Step(uint32_t index, float deltaTime);
    void Goto(uint32_t index, float position);
    void RenderTween(TweenSlot& slot, float position);
    void Apply(TweenSlot& slot, float progress);
    void ReadStart(TweenSlot& slot);
    void RenderSequence(uint32_t index, float from, float to, bool first);
    void MoveTimeline(uint32_t index, float from, float to);
    void RenderTimelineAt(uint32_t index, float time);
    void RewindTimeline(uint32_t index, float time);
    void MarkDead(uint32_t index);
    void FlushFreed();
    void ResetSlot(TweenSlot& slot);

    // A deque so slots never move while callbacks create tweens mid-update.
    std::deque<TweenSlot> _slots;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _pendingFree;
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    // Top-level tweens in creation order; sequence children are driven by their sequence.
    std::vector<Entry> _running;
    size_t _aliveCount = 0;
    int _busy = 0;
    bool _dirty = false;  // _running holds dead or adopted entries
};

}  // namespace detail
}  // namespace fl
