#pragma once

#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "save/SaveRecords.h"

namespace fl {

class AppEventProvider;
class Runtime;
class Container;
class GameBalanceConfigs;
class LevelSystem;
class Transform;

// The game's view: the engine camera used for rays and screen projection, and the virtual camera
// whose pose and lens the game moves. It keeps the saved pose (each level's camera point, a bought
// point's camera point) that the snapshot stores, and runs the scripted visits and tutorial moves.
// Every tween here runs on the Manual clock, which the game frame advances, so the camera freezes
// with the game.
class GameCamera final : public Component {
    FL_COMPONENT(GameCamera)

public:
    // Raised at the end of a scripted move or return.
    Event<> CameraMoved;

    // Takes the level system, the balance and the event provider from the container, then Construct.
    void Inject(Container& container) override;
    void Construct(LevelSystem& levels, GameBalanceConfigs& balance);

    Camera* RenderCam() const { return _renderCam.Get(); }
    // Levels are framed for a portrait screen of the reference shape (9:16), where their width is
    // what fills the view; a wider screen (a tablet, landscape) would show them small in a sea of
    // room, so the lens narrows: 1 up to the reference shape, more for wider screens, at most
    // MAX_SCREEN_ZOOM.
    static float ScreenZoom(float aspect);
    // Narrows the render camera's lens by ScreenZoom for the current screen. Runs every frame
    // after the camera brain has copied the virtual camera's lens (AttachLensFit), so the drawn
    // frame and the ray casts of the next frame's input see the same lens.
    void FitLensToScreen();
    // Registers FitLensToScreen with the runtime's movers; call after the camera brain's.
    static void AttachLensFit(Runtime& runtime, GameCamera& camera);
    // The nearest hit on `layerMask` under the pointer, through the engine camera; false without a
    // camera, a runtime or a hit.
    bool RaycastAtPointer(float maxDistance, int layerMask, RaycastHit& hit) const;
    VirtualCamera* GetVirtualCamera() const { return _virtualCamera.Get(); }
    // The pose the snapshot stores, even while a scripted move has the camera elsewhere.
    Vector3 SavePosition() const { return _savePosition; }
    // Euler degrees.
    Vector3 SaveRotation() const { return _saveRotation; }

    // New saved pose; jumps there with forceMove, else moves then turns (half the time each).
    void ChangeSaveData(Vector3 position, Vector3 rotation, bool forceMove);
    // Saved pose from the snapshot; jumps there.
    void LoadSave(const CameraData& cameraData);

    // None clears the target.
    void Follow(Transform* target, bool lookAt);
    void LookAt(Transform* target);

    // A visit: turn aside by YRotation, then fly to the point while zooming; ReturnCamera undoes it.
    void MoveTo(Transform& cameraPoint);
    void ReturnCamera();
    // The tutorial's moves; the two with an end tell the tutorial through the event provider too.
    void TutorialMoveTo(Transform& target, bool rotate, bool savePosition);
    void TutorialRotateTo(Transform& target);
    void TutorialReturnCamera();

    void Fields(FieldVisitor& v) override { v("_virtualCamera", _virtualCamera); }

    static constexpr float REFERENCE_ASPECT = 9.f / 16.f;
    static constexpr float MAX_SCREEN_ZOOM = 1.8f;

private:
    static constexpr float TUTORIAL_ROTATE_TIME = 0.5f;
    // How far (world units) a restored pose may stand from the level's camera point.
    static constexpr float MAX_POSE_DISTANCE = 50.f;

    bool ShowsLevel(const CameraData& cameraData) const;

    void OnStartSession();
    void JumpToSaved();
    void OnTutorialMoveEnded();

    Ref<VirtualCamera> _virtualCamera;
    Ref<Camera> _renderCam;
    LevelSystem* _levels = nullptr;
    GameBalanceConfigs* _balance = nullptr;
    Container* _container = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
    Vector3 _savePosition;
    Vector3 _saveRotation;
    Vector3 _lastPosition;
    Vector3 _lastRotation;
    float _lastFOV = 0.f;
    Vector3 _comeBackPosition;
    Vector3 _comeBackRotation;
};

}  // namespace fl
