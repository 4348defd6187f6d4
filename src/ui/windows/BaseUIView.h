#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace fl {

// Base of every UI component of the game: finds its own rectangle once and keeps it.
// The accessor carries the type's name, so derived classes spell the type as fl::RectTransform.
class BaseUIView : public Component {
public:
    BaseUIView() = default;
    // A clone finds its own rectangle; the original's cache would point back at the original.
    BaseUIView(const BaseUIView& other) : Component(other) {}

    fl::RectTransform* RectTransform() {
        if (!_cached || !_cachedRectTransform)
            CacheInfo();
        return _cachedRectTransform.Get();
    }

protected:
    void CacheInfo() {
        _cachedRectTransform = GetGameObject() ? GetGameObject()->GetComponent<fl::RectTransform>() : nullptr;
        _cached = true;
    }

private:
    bool _cached = false;
    Ref<fl::RectTransform> _cachedRectTransform;
};

}  // namespace fl
