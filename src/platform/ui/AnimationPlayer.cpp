/*
 * Runs one clip at a time on an object and the objects its paths reach. Play finds the clip,
 * resets the time, applies the opening steps and values, and enters the player in the runtime's
 * animation system, which then calls Advance. Advance moves the time, fires the steps it crossed,
 * then writes the track values for the new time. Steps are handled over a window of time and
 * tracks at a single point, so a long frame still fires a step it jumped over. The current clip is
 * held by name and looked up on each Advance, so no pointer into the clip list outlives a call.
 */
#include "platform/ui/AnimationPlayer.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace fl {
namespace {

// Null when the path finds nothing; the callers then skip that step or track and carry on with the
// rest.
GameObject* Resolve(const GameObject& self, const std::string& path) {
    if (path.empty()) return const_cast<GameObject*>(&self);
    Transform* found = self.GetTransform().Find(path);
    return found ? found->GetGameObject() : nullptr;
}

void Apply(GameObject& object, AnimationProperty property, float value) {
    Transform& transform = object.GetTransform();
    // Position and scale are read whole so that a track on one axis leaves the other axes alone.
    // Cases that break reach the two writes at the end; the others write their own target and
    // return.
    Vector3 position = transform.LocalPosition();
    Vector3 scale = transform.LocalScale();
    switch (property) {
        case AnimationProperty::LocalPositionX: position.x = value; break;
        case AnimationProperty::LocalPositionY: position.y = value; break;
        case AnimationProperty::LocalPositionZ: position.z = value; break;
        case AnimationProperty::LocalScale: scale = {value, value, value}; break;
        case AnimationProperty::LocalScaleX: scale.x = value; break;
        case AnimationProperty::LocalScaleY: scale.y = value; break;
        case AnimationProperty::LocalScaleZ: scale.z = value; break;
        case AnimationProperty::LocalRotationZ: {
            const Vector3 euler = transform.LocalEulerAngles();
            transform.SetLocalEulerAngles({euler.x, euler.y, value});
            return;
        }
        case AnimationProperty::AnchoredPositionX:
        case AnimationProperty::AnchoredPositionY:
            // A track whose object lacks the needed component has no effect.
            if (auto* rect = object.GetComponent<RectTransform>()) {
                Vector2 anchored = rect->AnchoredPosition();
                (property == AnimationProperty::AnchoredPositionX ? anchored.x : anchored.y) = value;
                rect->SetAnchoredPosition(anchored);
            }
            return;
        case AnimationProperty::ImageAlpha:
            if (auto* image = object.GetComponent<Image>()) {
                Color color = image->GetColor();
                color.a = value;
                image->SetColor(color);
            }
            return;
        case AnimationProperty::ImageFillAmount:
            // The setter clamps to 0..1, so a key value of 1.2 shows as full.
            if (auto* image = object.GetComponent<Image>()) image->SetFillAmount(value);
            return;
        case AnimationProperty::TextAlpha:
            if (auto* label = object.GetComponent<TextLabel>()) {
                Color color = label->GetColor();
                color.a = value;
                label->SetColor(color);
            }
            return;
    }
    transform.SetLocalPosition(position);
    transform.SetLocalScale(scale);
}

}  // namespace

bool AnimationPlayer::Play() {
    if (!_defaultClip.empty()) return Play(_defaultClip);
    if (_clips.empty()) {
        Log::Warning("AnimationPlayer on " + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) +
                     " has no clip to play");
        return false;
    }
    return Play(_clips.front().Name);
}

bool AnimationPlayer::Play(std::string_view clipName) {
    if (!GetGameObject()) return false;
    const AnimationClip* clip = GetClip(clipName);
    if (!clip) {
        Log::Warning("AnimationPlayer on " + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) +
                     " has no clip \"" + std::string(clipName) + "\"");
        return false;
    }
    _currentClip = clip->Name;
    _time = 0.f;
    _playing = true;
    // The window is the single instant 0, so only includeStart lets a step at time 0 fire.
    ApplySteps(*clip, 0.f, 0.f, true);
    Sample(*clip, 0.f);
    // Restarting a player that is still listed adds no second entry.
    if (Runtime* runtime = Runtime::Current()) runtime->Animations().Add(*this);
    return true;
}

void AnimationPlayer::Stop() { _playing = false; }

const AnimationClip* AnimationPlayer::GetClip(std::string_view clipName) const {
    for (const auto& clip : _clips) {
        if (clip.Name == clipName) return &clip;
    }
    return nullptr;
}

void AnimationPlayer::Advance(float deltaTime) {
    if (!_playing || !GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
    const AnimationClip* clip = GetClip(_currentClip);
    if (!clip) {
        // The clip is no longer in the list under this name, so playback ends and the values stay
        // as they were.
        _playing = false;
        return;
    }
    const float length = clip->Duration();
    const float previous = _time;
    // A negative delta counts as zero; the time does not run backwards.
    _time += deltaTime > 0.f ? deltaTime : 0.f;
    // A looping clip of zero length takes the path below and ends, since fmod by zero has no
    // usable result.
    if (clip->Loop && length > 0.f) {
        // With length 2, a step from 1.9 by 0.3 fires the steps after 1.9 up to 2, wraps to 0.2,
        // then fires those from 0 to 0.2, including any at 0.
        if (_time >= length) {
            // The end of this round, then the start of the next one.
            ApplySteps(*clip, previous, length, false);
            _time = std::fmod(_time, length);
            ApplySteps(*clip, 0.f, _time, true);
        } else {
            ApplySteps(*clip, previous, _time, false);
        }
        Sample(*clip, _time);
        return;
    }
    // The last frame samples exactly at the end: going from 1.9 to 2.2 in a clip of length 2
    // samples at 2, so the final keys are reached.
    const float clamped = _time < length ? _time : length;
    ApplySteps(*clip, previous, clamped, false);
    Sample(*clip, clamped);
    if (_time >= length) {
        _time = length;
        _playing = false;
    }
}

void AnimationPlayer::ApplySteps(const AnimationClip& clip, float after, float upTo, bool includeStart) {
    for (const auto& step : clip.Steps) {
        const bool due = (step.Time > after || (includeStart && step.Time >= after)) && step.Time <= upTo;
        if (!due) continue;
        if (GameObject* object = Resolve(*GetGameObject(), step.Path)) object->SetActive(step.Active);
    }
}

void AnimationPlayer::Sample(const AnimationClip& clip, float time) {
    for (const auto& track : clip.Tracks) {
        // Evaluate gives 0 for a track without keys, which would overwrite the property, so such a
        // track is skipped.
        if (track.Keys.empty()) continue;
        if (GameObject* object = Resolve(*GetGameObject(), track.Path)) Apply(*object, track.Property, track.Evaluate(time));
    }
}

}  // namespace fl
