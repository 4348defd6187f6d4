#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace fl {

class Camera;
class Runtime;
class Scene;
class VirtualCamera;

// Sits next to the engine Camera and makes it follow the active virtual camera of its scene: once
// per frame it applies the virtual camera's follow and look-at targets, then copies its world
// position, rotation and field of view onto this object and its Camera.
//
// Where it runs: AttachTo registers the brains of a runtime as an engine mover, so they run after
// the game's tick and late tick, the frame's tweens (which is where the game moves its virtual
// camera) and the navigation agents (which may carry a follow target), before end-of-frame
// destroys and rendering. Rays cast during a tick therefore use the pose that was on screen when
// the player touched it.
class CameraBrain final : public Component {
    FL_COMPONENT(CameraBrain)

public:
    CameraBrain();
    CameraBrain(const CameraBrain& other);
    ~CameraBrain() override;

    // Follows the active virtual camera now. Returns it, or none when the scene has no live one
    // (the camera then keeps its pose).
    VirtualCamera* Apply();

    // Applies every enabled brain on an active object of `scene`.
    static void ApplyAll(const Scene& scene);
    // Once per runtime: runs ApplyAll on its active scene every frame, with the engine movers.
    static void AttachTo(Runtime& runtime);

private:
    // The Camera on this object, looked up again only once a component may have come or gone.
    Camera* OwnCamera();

    Camera* _camera = nullptr;
    std::uint64_t _cameraRevision = ~std::uint64_t{0};
    // The virtual camera's pose this brain last set on its object.
    bool _posed = false;
    Vector3 _posedPosition;
    Quaternion _posedRotation;
};

}  // namespace fl
