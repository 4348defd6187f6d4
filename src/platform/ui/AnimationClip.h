#pragma once

#include <string>
#include <vector>

#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// What a track drives, on the object the track's path names.
enum class AnimationProperty {
    LocalPositionX = 0,
    LocalPositionY = 1,
    LocalPositionZ = 2,
    LocalScale = 3,  // all three axes at once
    LocalScaleX = 4,
    LocalScaleY = 5,
    LocalScaleZ = 6,
    LocalRotationZ = 7,  // degrees about the view axis
    AnchoredPositionX = 8,
    AnchoredPositionY = 9,
    ImageAlpha = 10,
    ImageFillAmount = 11,
    TextAlpha = 12,
};

struct AnimationKey {
    float Time = 0.f;
    float Value = 0.f;
    void Fields(FieldVisitor& v) {
        v("Time", Time);
        v("Value", Value);
    }
};

// One property of one object over time, straight lines between keys, held before the first key
// and after the last.
struct AnimationTrack {
    std::string Path;  // relative to the player's object, "" for the object itself
    AnimationProperty Property = AnimationProperty::LocalPositionX;
    std::vector<AnimationKey> Keys;

    float Evaluate(float time) const;

    void Fields(FieldVisitor& v) {
        v("Path", Path);
        v("Property", Property);
        v("Keys", Keys);
    }
};

// Activates or deactivates an object once the clip's time reaches Time.
struct AnimationStep {
    float Time = 0.f;
    std::string Path;
    bool Active = true;
    void Fields(FieldVisitor& v) {
        v("Time", Time);
        v("Path", Path);
        v("Active", Active);
    }
};

// A named clip of an animation player: small data, authored in documents.
struct AnimationClip {
    std::string Name;
    float Length = 0.f;  // 0: up to the last key or step
    bool Loop = false;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationStep> Steps;

    float Duration() const;

    void Fields(FieldVisitor& v) {
        v("Name", Name);
        v("Length", Length);
        v("Loop", Loop);
        v("Tracks", Tracks);
        v("Steps", Steps);
    }
};

}  // namespace fl

FL_ENUM_NAMES(fl::AnimationProperty, {0, "LocalPositionX"}, {1, "LocalPositionY"}, {2, "LocalPositionZ"},
              {3, "LocalScale"}, {4, "LocalScaleX"}, {5, "LocalScaleY"}, {6, "LocalScaleZ"},
              {7, "LocalRotationZ"}, {8, "AnchoredPositionX"}, {9, "AnchoredPositionY"}, {10, "ImageAlpha"},
              {11, "ImageFillAmount"}, {12, "TextAlpha"});
