#pragma once

#include <vector>

#include "core/BaseView.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "puzzle/board/BaseLineView.h"

namespace fl {

class BasePeopleView;
class GridItem;
struct TrainConfig;

// The tile of one cell and all of its state during play: the passengers resting on it, whether a
// path may start on or enter it, the train step it awaits, its outline colour and its line pieces.
// Ray casts of the path drawing hit its collider.
class CollisionListener final : public BaseView {
    FL_COMPONENT(CollisionListener)

public:
    // Raised whenever a passenger comes to rest here, target or not.
    Event<> OnPeopleCame;

    bool StartPoint() const { return _startPoint; }
    bool Block() const { return _block; }
    Color GetColor() const { return _color; }
    BaseLineView* CurrentLineView() const { return _currentLineView.Get(); }
    GridItem* MyGridItem() const { return _myGridItem.Get(); }
    // The step config this tile awaits, compared by identity with a train's config.
    const TrainConfig* AwaitTrain() const { return _awaitTrain; }
    bool TargetComplete() const { return _targetComplete; }
    const std::vector<Ref<BasePeopleView>>& Peoples() const { return _peoples; }
    // The train ends whose walk ended here and that may lead a path from this tile, in arrival
    // order. Two trains can share the start tile while a new one walks aboard.
    std::vector<BasePeopleView*> RestingEnds() const;
    // The same into `ends`, replacing what it held (a buffer kept by the caller).
    void RestingEnds(std::vector<BasePeopleView*>& ends) const;
    bool HasRestingEnd() const;
    bool HavePeople() const { return !_peoples.empty(); }
    bool CanDrawLine() const { return _canDrawLine; }
    bool EscapePoint() const { return _escapePoint; }
    const std::vector<Ref<BaseLineView>>& BaseLineViews() const { return _baseLineViews; }

    void SetStartPoint(bool value) { _startPoint = value; }
    void SetGridItem(GridItem* gridItem);
    void AddPeople(BasePeopleView* people, bool lastMove);
    void RemovePeople(BasePeopleView* people);
    void ChangeColor(Color color);
    void GenerateTarget(const TrainConfig* trainConfig);
    void CompleteTarget();
    void MakeEscapePoint(const TrainConfig* trainConfig);
    void MakeSimplePoint();
    void ActivateLineView(LineType lineType);
    void DeactivateAllLine();
    void Rotate(const std::vector<NeighborAlignment>& neighborAlignments);
    void SetLineColor(Color color);
    void OutlineEnable() { SetOutline(true); }
    void OutlineDisable() { SetOutline(false); }
    void Clear(bool showOutline);
    void EnableDrag() { _canDrawLine = true; }
    void DisableDrag() { _canDrawLine = false; }
    void BlockTile() { _block = true; }
    void UnblockTile() { _block = false; }

    // The authoring check: a blocked tile shows no outline.
    void OnValidate() override { SetOutline(!_block); }

    void Fields(FieldVisitor& v) override;

private:
    void SetOutline(bool shown);
    bool AwaitsOwnerOf(const BasePeopleView& people) const;
    void SetTargetShown(bool shown);

    bool _startPoint = false;
    bool _block = false;
    Ref<MeshRenderer> _outlineRenderer;
    Color _defaultColor = Color::White();
    Ref<GameObject> _outline;
    std::vector<Ref<BaseLineView>> _baseLineViews;
    Ref<SpriteRenderer> _target;
    Ref<GameObject> _targetArrow;

    Color _color = Color::White();
    Ref<BaseLineView> _currentLineView;
    Ref<GridItem> _myGridItem;
    const TrainConfig* _awaitTrain = nullptr;
    bool _targetComplete = false;
    std::vector<Ref<BasePeopleView>> _peoples;
    std::vector<Ref<BasePeopleView>> _ends;
    bool _canDrawLine = false;
    bool _escapePoint = false;
};

}  // namespace fl
