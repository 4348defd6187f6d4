#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Transform.h"

namespace fl {

// The root component of every level template: which level it is, where the camera sits and where
// trains appear.
class LevelView final : public Component {
    FL_COMPONENT(LevelView)

public:
    int Id() const { return _id; }
    Transform* CameraPoint() const { return _cameraPoint.Get(); }
    Transform* TrainSpawnPoint() const { return _trainSpawnPoint.Get(); }

    void Fields(FieldVisitor& v) override {
        v("_id", _id);
        v("_cameraPoint", _cameraPoint);
        v("_trainSpawnPoint", _trainSpawnPoint);
    }

private:
    int _id = 0;
    Ref<Transform> _cameraPoint;
    Ref<Transform> _trainSpawnPoint;
};

}  // namespace fl
