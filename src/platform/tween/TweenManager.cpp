/*
 * Turns each tween request into a filled slot in the engine's pool and returns a handle to it.
 * Transform and getter/setter tweens share one creation step that stores the property, the end
 * value packed into four floats and the duration; the first kind then adds a transform pointer
 * with its life token, the second a pair of accessors. Nothing is read from or written to the
 * animated object at this point. Kill requests become predicates that the engine runs over its
 * slots.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenEngine.h"

namespace fl {
namespace {

using detail::Accessor;
using detail::TweenEngine;
using detail::TweenProperty;
using detail::TweenSlot;

// Fills only the end value; the slot's from array is left for when the tween starts. A negative
// duration is stored as 0. The caller must still add the transform or accessors that the property
// calls for.
uint32_t CreateTween(TweenEngine& engine, TweenProperty property, std::array<float, 4> to, float duration) {
    uint32_t index = engine.Create(false);
    TweenSlot& slot = engine.At(index);
    slot.property = property;
    slot.to = to;
    slot.duration = std::max(duration, 0.0f);
    return index;
}

uint32_t CreateOnTransform(TweenEngine& engine, Transform& transform, TweenProperty property,
                           std::array<float, 4> to, float duration, int axis = 0) {
    uint32_t index = CreateTween(engine, property, to, duration);
    TweenSlot& slot = engine.At(index);
    slot.transform = &transform;
    slot.axis = axis;
    // The slot keeps a raw transform pointer, and this token is what tells whether it is still
    // valid. The target begins as the same token so that killing by transform finds the tween;
    // SetTarget can replace the target later, but the bound token keeps guarding the pointer.
    slot.bound = transform.Life();
    slot.target = slot.bound;
    return index;
}

std::array<float, 4> Pack(Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}
std::array<float, 4> Pack(Quaternion q) {
    // Stores a unit rotation as the end value even if the caller's quaternion has drifted from
    // unit length.
    q = q.Normalized();
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

// Shared ownership exists so handles can hold weak references. The manager keeps the lasting
// strong one, so destroying it expires them all.
TweenManager::TweenManager() : _engine(std::make_shared<TweenEngine>()) {}

TweenManager::~TweenManager() = default;

// Reads the generation at the time of the call, so it must run while the slot still holds the
// tween just created.
TweenHandle TweenManager::Wrap(uint32_t index) const {
    return {_engine, index, _engine->At(index).generation};
}

TweenHandle TweenManager::Move(Transform& transform, Vector3 to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::Position, Pack(to), duration));
}

TweenHandle TweenManager::LocalMove(Transform& transform, Vector3 to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::LocalPosition, Pack(to), duration));
}

TweenHandle TweenManager::MoveX(Transform& transform, float to, float duration) {
    // The single value goes into the first element of the end array whichever axis is meant; the
    // last argument picks the coordinate, 0 for x, 1 for y and 2 for z.
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::PositionAxis, {to}, duration, 0));
}

TweenHandle TweenManager::MoveY(Transform& transform, float to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::PositionAxis, {to}, duration, 1));
}

TweenHandle TweenManager::MoveZ(Transform& transform, float to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::PositionAxis, {to}, duration, 2));
}

TweenHandle TweenManager::LocalMoveX(Transform& transform, float to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::LocalPositionAxis, {to}, duration, 0));
}

TweenHandle TweenManager::LocalMoveY(Transform& transform, float to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::LocalPositionAxis, {to}, duration, 1));
}

TweenHandle TweenManager::LocalMoveZ(Transform& transform, float to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::LocalPositionAxis, {to}, duration, 2));
}

TweenHandle TweenManager::Rotate(Transform& transform, Quaternion to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::Rotation, Pack(to), duration));
}

TweenHandle TweenManager::Rotate(Transform& transform, Vector3 eulerDegrees, float duration) {
    // Going through a quaternion drops whole turns: 370 degrees about one axis ends at the same
    // rotation as 10.
    return Rotate(transform, Quaternion::Euler(eulerDegrees), duration);
}

TweenHandle TweenManager::LocalRotate(Transform& transform, Quaternion to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::LocalRotation, Pack(to), duration));
}

TweenHandle TweenManager::LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration) {
    return LocalRotate(transform, Quaternion::Euler(eulerDegrees), duration);
}

TweenHandle TweenManager::Scale(Transform& transform, Vector3 to, float duration) {
    return Wrap(CreateOnTransform(*_engine, transform, TweenProperty::LocalScale, Pack(to), duration));
}

TweenHandle TweenManager::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

TweenHandle TweenManager::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                                float duration) {
    // No bound or target token is set, so this tween isn't tied to any object's life. Whatever the
    // getter and setter capture must outlive it, unless SetTarget names an object that dies no
    // later than they do.
    uint32_t index = CreateTween(*_engine, TweenProperty::Float, {to}, duration);
    // The variant's type has to agree with the property chosen above, since the two are set
    // separately.
    _engine->At(index).accessors = Accessor<float>{std::move(getter), std::move(setter)};
    return Wrap(index);
}

TweenHandle TweenManager::Vector2To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                    Vector2 to, float duration) {
    // The two unused elements are zero.
    uint32_t index = CreateTween(*_engine, TweenProperty::Vector2, {to.x, to.y}, duration);
    _engine->At(index).accessors = Accessor<Vector2>{std::move(getter), std::move(setter)};
    return Wrap(index);
}

TweenHandle TweenManager::Vector3To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                    Vector3 to, float duration) {
    uint32_t index = CreateTween(*_engine, TweenProperty::Vector3, Pack(to), duration);
    _engine->At(index).accessors = Accessor<Vector3>{std::move(getter), std::move(setter)};
    return Wrap(index);
}

TweenHandle TweenManager::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                                  float duration) {
    // Alpha takes the fourth element, so it is animated along with the other channels.
    uint32_t index = CreateTween(*_engine, TweenProperty::Color, {to.r, to.g, to.b, to.a}, duration);
    _engine->At(index).accessors = Accessor<Color>{std::move(getter), std::move(setter)};
    return Wrap(index);
}

TweenHandle TweenManager::AnchorPos(const Object& owner, std::function<Vector2()> getter,
                                    std::function<void(Vector2)> setter, Vector2 to, float duration) {
    // The owner is held only as the target, not as the bound object, so a later SetTarget on the
    // returned handle replaces this link to the owner's life.
    return Vector2To(std::move(getter), std::move(setter), to, duration).SetTarget(owner);
}

SequenceHandle TweenManager::Sequence() {
    // A sequence is a slot from the same pool, created without a property, end value or target;
    // its handle only adds the sequence calls on top.
    return SequenceHandle(Wrap(_engine->Create(true)));
}

int TweenManager::Kill(const Object& target, bool complete) {
    LifeToken life = target.Life();
    return _engine->KillMatching(
        [&](const TweenSlot& slot) {
            // Tweens with no target, such as getter/setter ones without SetTarget, can't be found
            // by object.
            if (slot.target.Empty())
                return false;
            if (slot.target == life)
                return true;
            // Killing a scene object also stops the tweens on its transform and other components.
            auto* component = dynamic_cast<const Component*>(slot.target.Target());
            // The cast gives null when the target isn't a component, and the tween is then left
            // running. This works one way only: passing a component doesn't reach tweens that
            // target its scene object.
            return component && component->GetGameObject() == &target;
        },
        complete);
}

int TweenManager::KillById(int id, bool complete) {
    // The flag makes 0 a usable id. Since intId defaults to 0, comparing it alone would let
    // KillById(0) match every tween that was never given a number.
    return _engine->KillMatching([&](const TweenSlot& slot) { return slot.hasIntId && slot.intId == id; },
                                 complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    // A tween without a string id holds an empty one, so an empty argument would otherwise match
    // all of those.
    if (id.empty())
        return 0;
    return _engine->KillMatching([&](const TweenSlot& slot) { return slot.stringId == id; }, complete);
}

void TweenManager::KillAll() {
    _engine->KillAll();
}

void TweenManager::Update(TweenClock clock, float deltaTime) {
    // Each clock in use needs its own call, or the tweens set to it stand still.
    _engine->Update(clock, deltaTime);
}

size_t TweenManager::ActiveCount() const {
    return _engine->AliveCount();
}

}  // namespace fl
