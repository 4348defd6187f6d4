#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/LayoutRevision.h"

namespace fl {

// How a canvas root places its rectangles: over the whole screen in pixels, or in the world through
// its own transform (widgets that hover over the island).
enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };

// The root of a UI tree. A screen-space canvas covers the screen; with a reference resolution its
// units scale with the screen (the larger layouts were authored for one phone size), blending width
// and height matching by `_matchWidthOrHeight` (0 width, 1 height). Canvases with a higher sort
// order draw later, so they are on top for the renderer and for pointer routing.
class Canvas final : public Component {
    FL_COMPONENT(Canvas)

public:
    // Every canvas is on LiveList<Canvas>: pointer routing finds the canvases without walking the scene.
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) {
        if (mode != _renderMode) LayoutRevision::BumpSize();
        _renderMode = mode;
    }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) {
        if (order != _sortOrder) LayoutRevision::Bump();
        _sortOrder = order;
    }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight = 0.5f);

    // Screen pixels per canvas unit; 1 without a reference resolution and for world-space canvases.
    float ScaleFactor(Vector2 screenSize) const;

    void Fields(FieldVisitor& v) override {
        v("_renderMode", _renderMode);
        v("_sortOrder", _sortOrder);
        v("_referenceResolution", _referenceResolution);
        v("_matchWidthOrHeight", _matchWidthOrHeight);
        // Loading or cloning sets the fields behind the setters' backs.
        LayoutRevision::BumpSize();
    }

private:
    RenderMode _renderMode = RenderMode::ScreenSpace;
    int _sortOrder = 0;
    Vector2 _referenceResolution{};
    float _matchWidthOrHeight = 0.5f;
};

}  // namespace fl

FL_ENUM_NAMES(fl::RenderMode, {0, "ScreenSpace"}, {1, "WorldSpace"});
