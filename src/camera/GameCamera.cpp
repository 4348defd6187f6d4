/*
 * Moves the virtual camera's pose and lens with tween sequences and narrows the render camera's
 * lens on wide screens. Inject runs first: it supplies the levels and the balance that most moves
 * take their timings from. MoveTo pairs with ReturnCamera and TutorialMoveTo with
 * TutorialReturnCamera; the first of a pair records where the camera was and the second goes back
 * there. Both pairs share the _last fields, while the saved pose is kept apart from them.
 */
#include "camera/GameCamera.h"

#include <algorithm>
#include <cmath>

#include "balance/GameBalanceConfigs.h"
#include "core/AppEventProvider.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "save/SaveSystem.h"

namespace fl {
namespace {

// Null when no runtime is current, so callers test the result before building a tween.
TweenManager* Tweens() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Tweens() : nullptr;
}

// The lens tween starts from the value it is given, not from whatever the lens holds by then.
TweenHandle FovTween(TweenManager& tweens, VirtualCamera& camera, float from, float to, float duration) {
    // The tween can outlive the camera, so the setter holds a Ref and does nothing once it is
    // empty.
    Ref<VirtualCamera> lens = &camera;
    return tweens
        .Float([from] { return from; },
               [lens](float value) {
                   if (VirtualCamera* target = lens.Get())
                       target->SetFieldOfView(value);
               },
               to, duration)
        .SetTarget(camera);
}

}  // namespace

void GameCamera::Inject(Container& container) {
    _container = &container;
    // Optional: without it moves still raise CameraMoved, but no tutorial event is sent.
    _appEventProvider = container.TryResolve<AppEventProvider>();
    LevelSystem* levels = container.TryResolve<LevelSystem>();
    GameBalanceConfigs* balance = container.TryResolve<GameBalanceConfigs>();
    // Construct needs both. When it is skipped, no session handler is added and _balance stays
    // null, so the moves that read their timings from it return early.
    if (!levels || !balance) {
        Log::Error("GameCamera: the container has no LevelSystem or GameBalanceConfigs");
        return;
    }
    Construct(*levels, *balance);
}

void GameCamera::Construct(LevelSystem& levels, GameBalanceConfigs& balance) {
    // May be null: FitLensToScreen then does nothing and RaycastAtPointer returns false.
    _renderCam = GetComponentInChildren<Camera>();
    _levels = &levels;
    _balance = &balance;
    levels.OnStartSession.Add(this, &GameCamera::OnStartSession);
    if (VirtualCamera* camera = _virtualCamera.Get()) {
        // The scene pose seeds the saved pose, so the getters have a usable value before a level
        // or a snapshot sets one.
        _savePosition = camera->GetTransform().Position();
        _saveRotation = camera->GetTransform().EulerAngles();
    } else {
        Log::Error("GameCamera: _virtualCamera is not set; the camera will not move");
    }
}

void GameCamera::OnStartSession() {
    // Only the first session restores the stored pose; later levels sit at their camera point.
    if (_levels)
        _levels->OnStartSession.Remove(this, &GameCamera::OnStartSession);
    // Looked up at the moment of use; with no container or save system the camera stays where it
    // is.
    if (SaveSystem* save = _container ? _container->TryResolve<SaveSystem>() : nullptr)
        save->LateLoadCamera();
}

// Aspect is width over height. A square screen gives 1 / 0.5625 = 1.78, whose root is a zoom of
// 1.33; the cap of 1.8 is reached at an aspect of about 1.82.
float GameCamera::ScreenZoom(float aspect) {
    if (!(aspect > REFERENCE_ASPECT))
        return 1.f;  // NaN too
    // The square root splits the difference between keeping the height and keeping the width.
    return std::min(MAX_SCREEN_ZOOM, std::sqrt(aspect / REFERENCE_ASPECT));
}

void GameCamera::FitLensToScreen() {
    Camera* camera = _renderCam.Get();
    if (!camera)
        return;
    const float zoom = ScreenZoom(Camera::Aspect());
    // ScreenZoom returns exactly 1 up to the reference shape, so an exact comparison is enough and
    // the lens is not touched by rounding.
    if (zoom == 1.f)
        return;
    // The visible extent grows with the tangent of half the angle, not with the angle, so the zoom
    // divides the tangent. A 60 degree lens at zoom 1.5 gives 0.577 / 1.5 = 0.385, about 42
    // degrees.
    const float tanHalf = std::tan(camera->FieldOfView() * 0.5f * Mathf::DEG2RAD) / zoom;
    // This overwrites the value read above, so a second call without a fresh lens copied in
    // between would narrow it twice.
    camera->SetFieldOfView(2.f * std::atan(tanHalf) * Mathf::RAD2DEG);
}

void GameCamera::AttachLensFit(Runtime& runtime, GameCamera& camera) {
    // The mover stays registered with the runtime, so it holds a Ref and does nothing once the
    // camera is gone.
    Ref<GameCamera> lens = &camera;
    runtime.AddMover([lens](float) {
        if (GameCamera* target = lens.Get())
            target->FitLensToScreen();
    });
}

void GameCamera::JumpToSaved() {
    VirtualCamera* camera = _virtualCamera.Get();
    if (!camera)
        return;
    // Only the pose jumps; the lens keeps its field of view.
    camera->GetTransform().SetPosition(_savePosition);
    camera->GetTransform().SetEulerAngles(_saveRotation);
}

void GameCamera::ChangeSaveData(Vector3 position, Vector3 rotation, bool forceMove) {
    // Stored before any tween starts, so the new pose is kept even if the checks below stop the
    // move.
    _savePosition = position;
    _saveRotation = rotation;
    if (forceMove) {
        JumpToSaved();
        return;
    }
    VirtualCamera* camera = _virtualCamera.Get();
    TweenManager* tweens = Tweens();
    if (!camera || !tweens || !_balance)
        return;
    const CameraMoveConfig& config = _balance->DefaultBalance().ChangeCameraPointConfig;
    // A CameraMoveTime of 2 gives a move of 1 followed by a turn of 1. This sequence has no
    // completion callback, so CameraMoved is not raised.
    const float half = config.CameraMoveTime * 0.5f;
    Transform& pose = camera->GetTransform();
    tweens->Sequence()
        .Append(tweens->Move(pose, position, half).SetEase(config.Ease))
        .Append(tweens->Rotate(pose, rotation, half).SetEase(config.Ease))
        .SetTarget(*this)
        .SetUpdate(TweenClock::Manual);
}

bool GameCamera::ShowsLevel(const CameraData& cameraData) const {
    const LevelView* level = _levels ? _levels->CurrentLevel() : nullptr;
    const Transform* point = level ? level->CameraPoint() : nullptr;
    if (!point)
        return true;  // nothing to compare with
    const Vector3 position = cameraData.Position;
    const Vector3 rotation = cameraData.Rotation;
    // Has to come before the distance test: a NaN distance compares false against the limit and
    // would pass it.
    for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z}) {
        if (!std::isfinite(value))
            return false;
    }
    if (Vector3::Distance(position, point->Position()) > MAX_POSE_DISTANCE)
        return false;
    // Every view of an island looks down at it, from whichever side.
    const Vector3 view = Quaternion::Euler(rotation) * Vector3::Forward();
    // The y of the turned forward vector tells up from down; a level view gives 0 and is refused.
    return view.y < 0.f;
}

void GameCamera::LoadSave(const CameraData& cameraData) {
    // A pose far outside the level would leave the board out of sight at every start, since each
    // autosave writes it back: the level's own view (already in place) is kept instead.
    if (!ShowsLevel(cameraData)) {
        // ShowsLevel fails only when there is a level with a camera point, so the 0 in the message
        // is just a guard.
        const LevelView* level = _levels ? _levels->CurrentLevel() : nullptr;
        Log::Warning(Format("Saved camera pose does not show level {0}; its camera point is used",
                            level ? level->Id() : 0));
        return;
    }
    _savePosition = cameraData.Position;
    _saveRotation = cameraData.Rotation;
    JumpToSaved();
}

void GameCamera::Follow(Transform* target, bool lookAt) {
    VirtualCamera* camera = _virtualCamera.Get();
    if (!camera)
        return;
    // With lookAt false an earlier look-at target stays, so Follow(nullptr, false) clears the
    // follow target alone.
    camera->SetFollowTarget(target);
    if (lookAt)
        camera->SetLookAtTarget(target);
}

void GameCamera::LookAt(Transform* target) {
    if (VirtualCamera* camera = _virtualCamera.Get())
        camera->SetLookAtTarget(target);
}

void GameCamera::MoveTo(Transform& cameraPoint) {
    VirtualCamera* camera = _virtualCamera.Get();
    TweenManager* tweens = Tweens();
    if (!camera || !tweens || !_balance)
        return;
    const BalanceConfig& balance = _balance->DefaultBalance();
    const CameraMoveConfig& config = balance.CameraMoveConfig;
    const float time = config.CameraMoveTime;
    Transform& pose = camera->GetTransform();
    // ReturnCamera ends on this rotation and field of view; the position it flies to is recorded
    // in the callback below.
    _lastPosition = pose.Position();
    _lastRotation = pose.EulerAngles();
    _lastFOV = camera->FieldOfView();

    Vector3 turned = _lastRotation;
    // Degrees, not wrapped: a yaw of 10 with a YRotation of 30 becomes -20.
    turned.y -= balance.YRotation;
    Ref<Transform> poseRef = &pose;
    // The shares add up to the whole time: with a CameraMoveTime of 2, the turn aside takes 0.6,
    // then the flight, the second turn and the zoom run together for 1.4.
    tweens->Sequence()
        .Append(tweens->Rotate(pose, turned, 0.3f * time).SetEase(config.Ease))
        .AppendCallback([this, poseRef] {
            // Read when the first turn has ended, not when the sequence is built, because this
            // in-between pose is where ReturnCamera must fly before it turns back.
            if (Transform* at = poseRef.Get()) {
                _comeBackPosition = at->Position();
                _comeBackRotation = at->EulerAngles();
            }
        })
        .Append(tweens->Move(pose, cameraPoint.Position(), 0.7f * time).SetEase(config.Ease))
        .Join(tweens->Rotate(pose, cameraPoint.EulerAngles(), 0.7f * time).SetEase(config.Ease))
        .Join(FovTween(*tweens, *camera, _lastFOV, config.CameraFOV, 0.7f * time).SetEase(config.Ease))
        .OnComplete([this] { CameraMoved.Invoke(); })
        .SetTarget(*this)
        .SetUpdate(TweenClock::Manual);
}

void GameCamera::ReturnCamera() {
    VirtualCamera* camera = _virtualCamera.Get();
    TweenManager* tweens = Tweens();
    if (!camera || !tweens || !_balance)
        return;
    const CameraMoveConfig& config = _balance->DefaultBalance().CameraMoveConfig;
    const float time = config.CameraMoveTime;
    Transform& pose = camera->GetTransform();
    // Plays the visit in reverse, the long stage first. Call it after MoveTo has ended: the lens
    // starts from CameraFOV, where that move leaves it, and the come-back pose is set only partway
    // through the visit.
    tweens->Sequence()
        .Append(FovTween(*tweens, *camera, config.CameraFOV, _lastFOV, 0.7f * time).SetEase(config.Ease))
        .Join(tweens->Move(pose, _comeBackPosition, 0.7f * time).SetEase(config.Ease))
        .Join(tweens->Rotate(pose, _comeBackRotation, 0.7f * time).SetEase(config.Ease))
        .Append(tweens->Rotate(pose, _lastRotation, 0.3f * time).SetEase(config.Ease))
        .OnComplete([this] { CameraMoved.Invoke(); })
        .SetTarget(*this)
        .SetUpdate(TweenClock::Manual);
}

void GameCamera::TutorialMoveTo(Transform& target, bool rotate, bool savePosition) {
    VirtualCamera* camera = _virtualCamera.Get();
    TweenManager* tweens = Tweens();
    if (!camera || !tweens || !_balance)
        return;
    const CameraMoveConfig& config = _balance->DefaultBalance().TutorialCameraMoveConfig;
    const float time = config.CameraMoveTime;
    Transform& pose = camera->GetTransform();
    // With savePosition false the earlier pose stays, so TutorialReturnCamera goes back to where
    // the last saving call began.
    if (savePosition) {
        _lastPosition = pose.Position();
        _lastRotation = pose.EulerAngles();
    }
    _lastFOV = camera->FieldOfView();

    SequenceHandle sequence =
        tweens->Sequence()
            .Append(FovTween(*tweens, *camera, _lastFOV, config.CameraFOV, time).SetEase(config.Ease))
            .Join(tweens->Move(pose, target.Position(), time).SetEase(config.Ease));
    // Joined to the same step, so the turn runs beside the move and the zoom; without it the
    // camera keeps its heading.
    if (rotate)
        sequence.Join(tweens->Rotate(pose, target.EulerAngles(), time).SetEase(Ease::Linear));
    sequence.OnComplete([this] { OnTutorialMoveEnded(); }).SetTarget(*this).SetUpdate(TweenClock::Manual);
}

void GameCamera::TutorialRotateTo(Transform& target) {
    VirtualCamera* camera = _virtualCamera.Get();
    TweenManager* tweens = Tweens();
    if (!camera || !tweens)
        return;
    // The duration is a constant, so this works without the balance. It has no completion
    // callback: neither CameraMoved nor the tutorial event follows.
    tweens->Rotate(camera->GetTransform(), target.EulerAngles(), TUTORIAL_ROTATE_TIME)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenClock::Manual);
}

void GameCamera::TutorialReturnCamera() {
    VirtualCamera* camera = _virtualCamera.Get();
    TweenManager* tweens = Tweens();
    if (!camera || !tweens || !_balance)
        return;
    const CameraMoveConfig& config = _balance->DefaultBalance().TutorialCameraMoveConfig;
    const float time = config.CameraMoveTime;
    Transform& pose = camera->GetTransform();
    // All three tweens run together for the full time, with no in-between pose as in ReturnCamera.
    // The rotation is restored even if the move out did not turn.
    tweens->Sequence()
        .Append(FovTween(*tweens, *camera, config.CameraFOV, _lastFOV, time).SetEase(config.Ease))
        .Join(tweens->Move(pose, _lastPosition, time).SetEase(config.Ease))
        .Join(tweens->Rotate(pose, _lastRotation, time).SetEase(config.Ease))
        .OnComplete([this] { OnTutorialMoveEnded(); })
        .SetTarget(*this)
        .SetUpdate(TweenClock::Manual);
}

void GameCamera::OnTutorialMoveEnded() {
    // CameraMoved is raised first, then the app event when there is a provider.
    CameraMoved.Invoke();
    if (_appEventProvider)
        _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::CameraMoved, {});
}

bool GameCamera::RaycastAtPointer(float maxDistance, int layerMask, RaycastHit& hit) const {
    const Camera* camera = RenderCam();
    Runtime* runtime = Runtime::Current();
    // On this path hit is left untouched, so callers should read it only after a true result.
    if (!camera || !runtime)
        return false;
    const Ray ray = camera->ScreenPointToRay(runtime->GetInput().PointerPosition());
    return Physics::Raycast(ray, maxDistance, layerMask, hit);
}

}  // namespace fl
