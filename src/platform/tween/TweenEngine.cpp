/*
 * Runs tweens and sequences kept in reusable slots. Update steps the playing, unowned slots of one
 * clock; Step moves each through Goto, which renders a value or a timeline and then runs the
 * callbacks, and a sequence drives its children through Goto too. Callbacks may kill tweens
 * midway, so death only marks a slot, and the reset waits until the last BusyScope closes. Code
 * that has run a callback must therefore check alive before going on. A stored index is meaningful
 * only with its generation, which changes at each reset.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Transform.h"

namespace fl::detail {
namespace {

// Returns a reference so that Apply can overwrite one component in place; an axis other than 0 or
// 1 means z.
float& Axis(fl::Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

fl::Quaternion ToQuaternion(const std::array<float, 4>& a) {
    return {a[0], a[1], a[2], a[3]};
}
// Every property type shares one layout of four floats, with unused elements at zero.
std::array<float, 4> Pack(fl::Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}
std::array<float, 4> Pack(fl::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
std::array<float, 4> Pack(fl::Vector2 v) {
    return {v.x, v.y, 0.0f, 0.0f};
}
std::array<float, 4> Pack(fl::Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Scopes nest, and only the last one to close frees slots, so none is reset under a step or kill
// still in progress further up the stack.
TweenEngine::BusyScope::~BusyScope() {
    if (--_engine._busy == 0)
        _engine.FlushFreed();
}

// A reused slot was already put back to its defaults by ResetSlot, so only a few fields are set
// here. The generation recorded in _running lets Update recognise an entry that has outlived its
// tween.
uint32_t TweenEngine::Create(bool sequence) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        // Each free list holds at most every slot: with room for them all, a tween that ends
        // during play never grows them.
        if (_free.capacity() < _slots.size()) _free.reserve(2 * _slots.size());
        // Doubling keeps this rare: room made at 5 slots lasts at least until the 11th.
        if (_pendingFree.capacity() < _slots.size()) _pendingFree.reserve(2 * _slots.size());
    }
    TweenSlot& slot = _slots[index];
    slot.alive = true;
    slot.isSequence = sequence;
    ++_aliveCount;
    _running.push_back({index, slot.generation});
    return index;
}

// Gives null for a dead tween and also for a slot that has since been reused, because the reset
// raised its generation.
TweenSlot* TweenEngine::Find(uint32_t index, uint32_t generation) {
    if (index >= _slots.size())
        return nullptr;
    TweenSlot& slot = _slots[index];
    return slot.alive && slot.generation == generation ? &slot : nullptr;
}

float TweenEngine::FullDuration(const TweenSlot& slot) {
    // Loops of nothing are still nothing: a zero-length tween ends on its first update.
    if (slot.duration <= 0.0f)
        return slot.delay;
    // Infinity is returned only when duration is above zero, and Kill relies on that when it
    // divides by duration.
    if (slot.loops < 0)
        return std::numeric_limits<float>::infinity();
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops make 7.
    return slot.delay + slot.duration * static_cast<float>(std::max(slot.loops, 1));
}

void TweenEngine::Update(TweenClock clock, float deltaTime) {
    // Most frames run no tween at all: with nothing to step and nothing waiting to be freed, the
    // update would only clear the flag below.
    if (_running.empty() && _pendingFree.empty()) {
        if (_busy == 0)
            _dirty = false;
        return;
    }
    // Negative and NaN steps count as zero. The pass still runs, so new tweens can start and
    // zero-length ones can end.
    if (!(deltaTime > 0.0f))
        deltaTime = 0.0f;
    // Entries are removed only when no scope is open, since an Update further up the stack may be
    // walking this list by index.
    if (_dirty && _busy == 0) {
        std::erase_if(_running, [this](const Entry& entry) {
            const TweenSlot& slot = _slots[entry.index];
            return !slot.alive || slot.generation != entry.generation || slot.owner != NO_SLOT;
        });
        _dirty = false;
    }
    BusyScope busy(*this);
    // Tweens created by callbacks land past this count and wait for the next update.
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        // Taken as a copy because a callback that creates a tween appends to _running during the
        // step.
        const Entry entry = _running[i];
        const TweenSlot& slot = _slots[entry.index];
        // Tested again even after the cleanup above, since an earlier step in this pass may have
        // killed the tween or put it in a sequence.
        if (!slot.alive || slot.generation != entry.generation || slot.owner != NO_SLOT)
            continue;
        if (slot.clock != clock || !slot.playing)
            continue;
        Step(entry.index, deltaTime);
    }
}

// Advances one tween that no sequence owns. Completed tweens are marked dead here and not in Goto,
// so a finished child stays available to its sequence for rewinding and further loops.
void TweenEngine::Step(uint32_t index, float deltaTime) {
    TweenSlot& slot = _slots[index];
    if (!TargetsAlive(slot)) {
        MarkDead(index);
        return;
    }
    // The limit makes the last step land on the end itself, which is what Goto tests for
    // completion. For an endless tween the limit is infinity and has no effect.
    Goto(index, std::min(slot.position + deltaTime, FullDuration(slot)));
    if (!slot.alive)
        return;
    if (slot.completeFired) {
        MarkDead(index);
        return;
    }
    if (slot.loops < 0 && slot.duration > 0.0f) {
        // Endless loops would lose float precision over hours; drop whole back-and-forth pairs so
        // yoyo direction and the timeline stay where they are.
        float period = 2.0f * slot.duration;
        float local = slot.position - slot.delay;
        if (local >= period) {
            // With duration 1.5, no delay and position 7, the period is 3: position becomes 1 and
            // wrappedTime grows by 6.
            float kept = std::fmod(local, period);
            slot.wrappedTime += static_cast<double>(local - kept);
            slot.position = slot.delay + kept;
        }
    }
}

// Moves a slot to an absolute position, counted from the start of its delay. The value is rendered
// first, then onUpdate runs, then onComplete, so both callbacks find the new value in place.
void TweenEngine::Goto(uint32_t index, float position) {
    TweenSlot& slot = _slots[index];
    if (!TargetsAlive(slot)) {
        MarkDead(index);
        return;
    }
    float previous = slot.position;
    bool first = !slot.rendered;
    slot.position = position;
    // From here on AddChild and AddCallback refuse changes to this sequence, and this slot can no
    // longer become a child.
    slot.rendered = true;
    if (slot.isSequence) {
        RenderSequence(index, previous, position, first);
    } else {
        RenderTween(slot, position);
    }
    if (!slot.alive)
        return;
    if (slot.onUpdate && position >= slot.delay) {
        slot.onUpdate();
        if (!slot.alive)
            return;
    }
    // Moving back below the end arms completion again, so a child can complete anew in the next
    // loop of its sequence.
    if (position < FullDuration(slot)) {
        slot.completeFired = false;
    } else if (!slot.completeFired) {
        // Set before the call, so that completing this tween again from inside its own onComplete
        // does not run the callback twice.
        slot.completeFired = true;
        if (slot.onComplete)
            slot.onComplete();
    }
}

void TweenEngine::RenderTween(TweenSlot& slot, float position) {
    if (position < slot.delay) {
        // Rewound into its delay by a looping sequence: show the start again.
        if (slot.started)
            Apply(slot, 0.0f);
        return;
    }
    // The start value is read when the delay is over and not at creation, so the tween sets out
    // from wherever others have left the value by then.
    if (!slot.started) {
        slot.started = true;
        ReadStart(slot);
        // ReadStart may run a getter supplied by the caller, and that could kill this tween.
        if (!slot.alive)
            return;
    }
    // A zero-length tween skips the loop arithmetic and goes straight to its end.
    float normalized = 1.0f;
    if (slot.duration > 0.0f) {
        float local = position - slot.delay;
        // With duration 2, a local time of 5 is loop 2 with 1 left over, halfway through the third
        // pass.
        int loop = static_cast<int>(std::floor(local / slot.duration));
        float inLoop = local - static_cast<float>(loop) * slot.duration;
        int loops = std::max(slot.loops, 1);
        // At the very end the division names one loop too many: 3 loops of 2 s at local time 6
        // give loop 3, time 0. Going back to the end of loop 2 shows the final value instead of
        // the start.
        if (slot.loops >= 0 && loop >= loops) {
            loop = loops - 1;
            inLoop = slot.duration;
        }
        normalized = std::clamp(inLoop / slot.duration, 0.0f, 1.0f);
        // Time is reversed before easing, so the way back retraces the same curve. A tween with 2
        // yoyo loops therefore ends on its start value.
        if (slot.loopType == LoopType::Yoyo && loop % 2 == 1)
            normalized = 1.0f - normalized;
    }
    float progress = slot.useCurve ? slot.curve.Evaluate(normalized) : EvaluateEase(slot.ease, normalized);
    Apply(slot, progress);
}

// Captures the current value in the layout Apply reads: a float or a single axis goes in element
// 0, and a quaternion fills all four as x, y, z, w.
void TweenEngine::ReadStart(TweenSlot& slot) {
    Transform* t = slot.transform;
    switch (slot.property) {
        case TweenProperty::None:
            break;
        case TweenProperty::Position:
            slot.from = Pack(t->Position());
            break;
        case TweenProperty::LocalPosition:
            slot.from = Pack(t->LocalPosition());
            break;
        case TweenProperty::PositionAxis: {
            fl::Vector3 p = t->Position();
            slot.from[0] = Axis(p, slot.axis);
            break;
        }
        case TweenProperty::LocalPositionAxis: {
            fl::Vector3 p = t->LocalPosition();
            slot.from[0] = Axis(p, slot.axis);
            break;
        }
        case TweenProperty::Rotation:
            slot.from = Pack(t->Rotation());
            break;
        case TweenProperty::LocalRotation:
            slot.from = Pack(t->LocalRotation());
            break;
        case TweenProperty::LocalScale:
            slot.from = Pack(t->LocalScale());
            break;
        // Without a getter there is nothing to read: the tween simply holds its end value.
        case TweenProperty::Float:
            if (auto* a = std::get_if<Accessor<float>>(&slot.accessors)) {
                slot.from[0] = a->get ? a->get() : slot.to[0];
            }
            break;
        case TweenProperty::Vector2:
            if (auto* a = std::get_if<Accessor<fl::Vector2>>(&slot.accessors)) {
                slot.from = a->get ? Pack(a->get()) : slot.to;
            }
            break;
        case TweenProperty::Vector3:
            if (auto* a = std::get_if<Accessor<fl::Vector3>>(&slot.accessors)) {
                slot.from = a->get ? Pack(a->get()) : slot.to;
            }
            break;
        case TweenProperty::Color:
            if (auto* a = std::get_if<Accessor<fl::Color>>(&slot.accessors)) {
                slot.from = a->get ? Pack(a->get()) : slot.to;
            }
            break;
    }
}

// Writes the value for a given progress. Back and Elastic eases, and custom curves, can leave the
// range 0 to 1, and the mix then extrapolates: from 10 to 20 at progress 1.1 gives 21.
void TweenEngine::Apply(TweenSlot& slot, float progress) {
    // Exact ends, so a finished tween sits on the value it was given, not one rounding away.
    auto mix = [&](int i) {
        if (progress == 1.0f)
            return slot.to[i];
        if (progress == 0.0f)
            return slot.from[i];
        return slot.from[i] + (slot.to[i] - slot.from[i]) * progress;
    };
    auto vector3 = [&] { return fl::Vector3{mix(0), mix(1), mix(2)}; };
    auto rotation = [&] {
        if (progress == 1.0f)
            return ToQuaternion(slot.to);
        if (progress == 0.0f)
            return ToQuaternion(slot.from);
        // Unclamped so that an overshooting ease turns past the target rotation before settling.
        return Quaternion::SlerpUnclamped(ToQuaternion(slot.from), ToQuaternion(slot.to), progress);
    };
    Transform* t = slot.transform;
    switch (slot.property) {
        case TweenProperty::None:
            break;
        case TweenProperty::Position:
            t->SetPosition(vector3());
            break;
        case TweenProperty::LocalPosition:
            t->SetLocalPosition(vector3());
            break;
        case TweenProperty::PositionAxis: {
            // Re-read each frame so other movers keep owning the other two axes.
            fl::Vector3 p = t->Position();
            Axis(p, slot.axis) = mix(0);
            t->SetPosition(p);
            break;
        }
        case TweenProperty::LocalPositionAxis: {
            fl::Vector3 p = t->LocalPosition();
            Axis(p, slot.axis) = mix(0);
            t->SetLocalPosition(p);
            break;
        }
        case TweenProperty::Rotation:
            t->SetRotation(rotation());
            break;
        case TweenProperty::LocalRotation:
            t->SetLocalRotation(rotation());
            break;
        case TweenProperty::LocalScale:
            t->SetLocalScale(vector3());
            break;
        case TweenProperty::Float:
            // Without a setter nothing is written, but the tween still runs its time and
            // completes.
            if (auto* a = std::get_if<Accessor<float>>(&slot.accessors); a && a->set)
                a->set(mix(0));
            break;
        case TweenProperty::Vector2:
            if (auto* a = std::get_if<Accessor<fl::Vector2>>(&slot.accessors); a && a->set) {
                a->set(fl::Vector2{mix(0), mix(1)});
            }
            break;
        case TweenProperty::Vector3:
            if (auto* a = std::get_if<Accessor<fl::Vector3>>(&slot.accessors); a && a->set)
                a->set(vector3());
            break;
        case TweenProperty::Color:
            if (auto* a = std::get_if<Accessor<fl::Color>>(&slot.accessors); a && a->set) {
                a->set(fl::Color{mix(0), mix(1), mix(2), mix(3)});
            }
            break;
    }
}

// Carries a sequence from its previous position to the new one, loop by loop, so a long step still
// visits what lies between.
void TweenEngine::RenderSequence(uint32_t index, float previous, float position, bool first) {
    TweenSlot& slot = _slots[index];
    const float length = slot.duration;
    // On the first render, or when coming out of the delay, there is no earlier timeline time, and
    // play starts at time 0 of loop 0.
    bool wasInside = !first && previous >= slot.delay;
    if (position < slot.delay) {
        if (wasInside)
            RewindTimeline(index, 0.0f);
        return;
    }
    // Splits a position into a loop number and a time within it, with the same rule at the end as
    // RenderTween: 2 loops of length 3 without delay put position 6 at loop 1, time 3.
    auto locate = [&](float at, int& loop, float& time) {
        loop = 0;
        time = 0.0f;
        if (length <= 0.0f)
            return;
        float local = at - slot.delay;
        loop = static_cast<int>(std::floor(local / length));
        time = std::clamp(local - static_cast<float>(loop) * length, 0.0f, length);
        if (slot.loops >= 0 && loop >= std::max(slot.loops, 1)) {
            loop = std::max(slot.loops, 1) - 1;
            time = length;
        }
    };
    // Odd yoyo loops run the timeline backwards: with length 3, time 1 of loop 1 is timeline time
    // 2.
    auto directed = [&](int loop, float time) {
        return slot.loopType == LoopType::Yoyo && loop % 2 == 1 ? length - time : time;
    };

    int newLoop;
    float newTime;
    locate(position, newLoop, newTime);
    if (wasInside && position < previous) {
        // Only a parent sequence winds a child back; put its items back without callbacks.
        RewindTimeline(index, directed(newLoop, newTime));
        return;
    }
    int oldLoop = 0;
    float oldTime = 0.0f;
    if (wasInside)
        locate(previous, oldLoop, oldTime);

    // With Restart, length 2, no delay and enough loops, a step from 1.5 to 4.5 plays 1.5 to 2,
    // then 0 to 2, then 0 to 0.5.
    for (int loop = oldLoop;; ++loop) {
        float from = loop == oldLoop ? oldTime : 0.0f;
        float to = loop == newLoop ? newTime : length;
        MoveTimeline(index, directed(loop, from), directed(loop, to));
        if (!slot.alive || loop >= newLoop)
            return;
        // Restart must put the children back before they play again, while Yoyo goes on from where
        // this loop stopped.
        if (slot.loopType == LoopType::Restart) {
            RewindTimeline(index, 0.0f);
            if (!slot.alive)
                return;
        }
        // Arms every callback for the next loop. The rewind above does not cover this, as it
        // leaves a callback at time 0 marked and Yoyo skips it.
        for (SequenceItem& item : slot.items)
            item.fired = false;
    }
}

void TweenEngine::MoveTimeline(uint32_t index, float from, float to) {
    // Backward yoyo loops come through here, and the rewind runs none of the sequence's own
    // callback items.
    if (to < from) {
        RewindTimeline(index, to);
        return;
    }
    TweenSlot& slot = _slots[index];
    // Stop at every callback and every child end on the way, so a long frame still runs them
    // in timeline order and a child that starts where another ends reads the finished values.
    float time = from;
    // The body runs at least once, so even a move of zero length renders: items at time 0 begin on
    // the first update when its delta is 0.
    do {
        // Looks for the nearest stop ahead. Going from 0 to 5 with a callback at 1 and a child
        // ending at 3, the passes stop at 1, 3 and 5.
        float stop = to;
        for (const SequenceItem& item : slot.items) {
            float end;
            if (item.child == NO_SLOT) {
                if (item.fired)
                    continue;
                end = item.start;
            } else {
                const TweenSlot* child = Find(item.child, item.childGeneration);
                if (!child || child->completeFired)
                    continue;
                end = item.start + FullDuration(*child);
            }
            if (end > time && end < stop)
                stop = end;
        }
        RenderTimelineAt(index, stop);
        if (!slot.alive)
            return;
        time = stop;
    } while (time < to);
}

void TweenEngine::RenderTimelineAt(uint32_t index, float time) {
    TweenSlot& slot = _slots[index];
    // The timeline is frozen once the sequence runs, so indexing stays valid across callbacks.
    for (size_t i = 0; i < slot.items.size(); ++i) {
        SequenceItem& item = slot.items[i];
        // Items are sorted by start, so everything after this one is still ahead too.
        if (time < item.start)
            break;
        if (item.child == NO_SLOT) {
            if (item.fired)
                continue;
            // Marked before the call: a callback that completes its own sequence renders the
            // timeline again from inside, and must not be run a second time.
            item.fired = true;
            if (item.callback)
                item.callback();
            if (!slot.alive)
                return;
            continue;
        }
        const TweenSlot* child = Find(item.child, item.childGeneration);
        if (!child)
            continue;
        float local = std::min(time - item.start, FullDuration(*child));
        // A finished child is already at its end, so it neither writes over later tweens nor calls
        // onUpdate again each frame. The rendered test lets a new child through, whose position is
        // 0 before anything has been shown.
        if (child->rendered && child->position == local)
            continue;
        Goto(item.child, local);
        if (!slot.alive)
            return;
    }
}

void TweenEngine::RewindTimeline(uint32_t index, float time) {
    TweenSlot& slot = _slots[index];
    // Latest first, so the earliest child touching a value has the last word, as at the start.
    for (size_t i = slot.items.size(); i-- > 0;) {
        SequenceItem& item = slot.items[i];
        if (item.child == NO_SLOT) {
            // Callbacks after time are armed again; one exactly at it keeps its mark.
            if (item.start > time)
                item.fired = false;
            continue;
        }
        const TweenSlot* child = Find(item.child, item.childGeneration);
        if (!child || !child->rendered)
            continue;
        // For a child starting at 2, rewinding to 1 gives -1, which becomes 0 and returns the
        // child to its beginning.
        float local = std::clamp(time - item.start, 0.0f, FullDuration(*child));
        if (child->position == local)
            continue;
        Goto(item.child, local);
        if (!slot.alive)
            return;
    }
}

// With complete set, jumps to the end first, applying the final value and running the callbacks;
// otherwise the value stays where it is.
void TweenEngine::Kill(uint32_t index, bool complete) {
    TweenSlot& slot = _slots[index];
    if (!slot.alive)
        return;
    if (complete && TargetsAlive(slot)) {
        // Holds off the reset while callbacks run, since one of them may kill this same tween.
        BusyScope busy(*this);
        float end = FullDuration(slot);
        if (std::isinf(end)) {
            // An endless tween completes at the end of the loop it is in.
            float local = std::max(slot.position - slot.delay, 0.0f);
            // Duration 2, no delay and position 5 give (2 + 1) * 2 = 6.
            end = slot.delay + (std::floor(local / slot.duration) + 1.0f) * slot.duration;
        }
        Goto(index, end);
        // Goto measures completion against FullDuration, which an endless tween never reaches, so
        // its onComplete is run here.
        if (slot.alive && !slot.completeFired) {
            slot.completeFired = true;
            if (slot.onComplete)
                slot.onComplete();
        }
    }
    MarkDead(index);
}

// Collects the matches before killing any, because completion callbacks can create or kill tweens.
// Tweens created meanwhile are not in the list and survive. Children that died along with their
// sequence are not counted in the result.
int TweenEngine::KillMatching(const std::function<bool(const TweenSlot&)>& matches, bool complete) {
    std::vector<Entry> found;
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].alive && matches(_slots[i]))
            found.push_back({i, _slots[i].generation});
    }
    BusyScope busy(*this);
    int killed = 0;
    for (const Entry& entry : found) {
        // An earlier kill may have taken this one with it (a sequence and its children).
        if (!Find(entry.index, entry.generation))
            continue;
        Kill(entry.index, complete);
        ++killed;
    }
    return killed;
}

// Applies no final values and runs no completion callbacks.
void TweenEngine::KillAll() {
    BusyScope busy(*this);
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].alive)
            MarkDead(i);
    }
}

// Ends a tween and the children it drives, without callbacks. The alive test lets each life of a
// slot enter _pendingFree just once; a second entry would hand the same slot to two tweens.
void TweenEngine::MarkDead(uint32_t index) {
    TweenSlot& slot = _slots[index];
    if (!slot.alive)
        return;
    // When nothing else is running, this scope is the outermost, and the slots are freed only
    // after the loop over items has finished.
    BusyScope busy(*this);
    slot.alive = false;
    --_aliveCount;
    // The entry stays in _running until a later Update sees this flag and drops it.
    _dirty = true;
    for (const SequenceItem& item : slot.items) {
        if (item.child != NO_SLOT && Find(item.child, item.childGeneration))
            MarkDead(item.child);
    }
    _pendingFree.push_back(index);
}

void TweenEngine::FlushFreed() {
    while (!_pendingFree.empty()) {
        uint32_t index = _pendingFree.back();
        // Removed before the reset, so the list stays consistent if destroying a stored callback
        // ends yet another tween.
        _pendingFree.pop_back();
        ResetSlot(_slots[index]);
        _free.push_back(index);
    }
}

void TweenEngine::ResetSlot(TweenSlot& slot) {
    // Field by field rather than a fresh slot, so vectors and strings keep their capacity.
    ++slot.generation;
    // A field added to the slot must be put back here as well, or its value carries over into the
    // next tween that takes the slot.
    slot.alive = false;
    slot.isSequence = false;
    slot.playing = true;
    slot.started = false;
    slot.rendered = false;
    slot.completeFired = false;
    slot.clock = TweenClock::Scaled;
    slot.owner = NO_SLOT;
    slot.delay = 0.0f;
    slot.duration = 0.0f;
    slot.position = 0.0f;
    slot.wrappedTime = 0.0;
    slot.loops = 1;
    slot.loopType = LoopType::Restart;
    slot.ease = Ease::Unset;
    slot.useCurve = false;
    slot.curve = AnimationCurve{};
    slot.bound.Reset();
    slot.target.Reset();
    slot.hasIntId = false;
    slot.intId = 0;
    slot.stringId.clear();
    slot.onComplete = nullptr;
    slot.onUpdate = nullptr;
    slot.property = TweenProperty::None;
    slot.axis = 0;
    slot.transform = nullptr;
    slot.from = {};
    slot.to = {};
    slot.accessors = std::monostate{};
    slot.items.clear();
    slot.lastStart = 0.0f;
}

// Hands a tween over to a sequence. It is refused if either has already been rendered, or if the
// tween has an owner.
bool TweenEngine::AddChild(uint32_t sequence, uint32_t child, uint32_t childGeneration, float start) {
    TweenSlot& parent = _slots[sequence];
    TweenSlot* item = Find(child, childGeneration);
    if (!parent.alive || !parent.isSequence || parent.rendered)
        return false;
    if (!item || item->owner != NO_SLOT || item->rendered || child == sequence)
        return false;
    // Climbs through the owners so that a sequence cannot be put inside its own descendant, where
    // rendering would go round without end.
    for (uint32_t up = parent.owner; up != NO_SLOT; up = _slots[up].owner) {
        if (up == child)
            return false;
    }
    item->owner = sequence;
    // A timeline needs an end: an endless child plays its loop once.
    if (item->loops < 0)
        item->loops = 1;
    // The child is still listed in _running, and this makes Update drop it.
    _dirty = true;
    start = std::max(start, 0.0f);
    // upper_bound places equal starts after the ones already there, so items at the same time run
    // in the order they were added.
    auto at = std::upper_bound(parent.items.begin(), parent.items.end(), start,
                               [](float s, const SequenceItem& i) { return s < i.start; });
    parent.items.insert(at, SequenceItem{start, child, childGeneration, {}, false});
    // A child at 2 with delay 1, duration 3 and one loop stretches the sequence to at least 6.
    parent.duration = std::max(parent.duration, start + FullDuration(*item));
    return true;
}

bool TweenEngine::AddCallback(uint32_t sequence, float start, std::function<void()> callback) {
    TweenSlot& parent = _slots[sequence];
    if (!parent.alive || !parent.isSequence || parent.rendered)
        return false;
    start = std::max(start, 0.0f);
    auto at = std::upper_bound(parent.items.begin(), parent.items.end(), start,
                               [](float s, const SequenceItem& i) { return s < i.start; });
    // NO_SLOT in place of a child is what marks the item as a callback.
    parent.items.insert(at, SequenceItem{start, NO_SLOT, 0, std::move(callback), false});
    // A callback beyond the current end lengthens the timeline, so that play gets as far as
    // running it.
    parent.duration = std::max(parent.duration, start);
    return true;
}

}  // namespace fl::detail
