/*
 * Keeps the state of one board tile: who stands on it, which train ends rest there, which train it
 * waits for and which line piece it shows. AddPeople and RemovePeople keep the occupants, outline
 * colour, path-start flag and target in step with each other. Resting ends decide the colour and
 * whether a path may start; the awaited config, set by GenerateTarget or MakeEscapePoint, decides
 * when the target is complete. Line pieces are handled apart from this: one is chosen, then
 * turned.
 */
#include "puzzle/board/CollisionListener.h"

#include <algorithm>

#include "balance/TrainConfig.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/GridView.h"
#include "puzzle/people/BasePeopleView.h"

namespace fl {

void CollisionListener::SetGridItem(GridItem* gridItem) {
    _myGridItem = gridItem;
    // Room, as the board is built, for the two trains a tile holds at most: one resting, one
    // walking aboard onto the start tile.
    _peoples.reserve(2);
    _ends.reserve(2);
    if (_block) SetOutline(false);
}

bool CollisionListener::AwaitsOwnerOf(const BasePeopleView& people) const {
    // Configs are compared by address. The first test matters when the tile waits for no train:
    // without it, a passenger with no config would match, null against null.
    return _awaitTrain && _awaitTrain == people.OwnerTrainConfig();
}

void CollisionListener::SetTargetShown(bool shown) {
    if (SpriteRenderer* target = _target.Get()) target->GetGameObject()->SetActive(shown);
}

void CollisionListener::SetOutline(bool shown) {
    if (GameObject* outline = _outline.Get()) outline->SetActive(shown);
}

void CollisionListener::AddPeople(BasePeopleView* people, bool lastMove) {
    if (!people) return;
    const PeopleAlignment alignment = people->Alignment();
    // Only a train's end that has finished its walk claims the tile and may start a path.
    if ((alignment == PeopleAlignment::First || alignment == PeopleAlignment::Last) && lastMove) {
        ChangeColor(people->GetColor());
        GridItem* cell = _myGridItem.Get();
        GridView* board = cell ? cell->Board() : nullptr;
        // While drawing is suspended the flag is left alone and the board is handed the cell for
        // later. Without a cell or a board the tile opens for drawing at once.
        if (board && board->DragSuspended())
            board->RestoreDragLater(cell);  // no path may start while a train walks or the boat sails
        else
            _canDrawLine = true;
        if (std::find(_ends.begin(), _ends.end(), people) == _ends.end()) _ends.emplace_back(people);
    }
    _peoples.emplace_back(people);
    if (AwaitsOwnerOf(*people)) {
        _targetComplete = true;
        SetTargetShown(false);
    }
    OnPeopleCame.Invoke();
}

void CollisionListener::RemovePeople(BasePeopleView* people) {
    if (!people) return;
    if (auto found = std::find(_peoples.begin(), _peoples.end(), people); found != _peoples.end()) _peoples.erase(found);
    // References whose object has gone are dropped too, so the emptiness test and back() below
    // deal with live ends only.
    std::erase_if(_ends, [people](const Ref<BasePeopleView>& end) { return !end || end.Get() == people; });
    if (AwaitsOwnerOf(*people)) {
        _targetComplete = false;
        SetTargetShown(true);
    }
    // Another train's end still resting here keeps the tile a path start in its colour; the
    // drawing flag is left as it is, so suspended drawing stays suspended.
    if (_ends.empty()) {
        _canDrawLine = false;
        ChangeColor(_defaultColor);
    } else {
        // The end listed last sets the colour: if a red end and then a blue one rest here and the
        // blue one leaves, the tile turns red.
        ChangeColor(_ends.back()->GetColor());
    }
}

std::vector<BasePeopleView*> CollisionListener::RestingEnds() const {
    std::vector<BasePeopleView*> ends;
    RestingEnds(ends);
    return ends;
}

void CollisionListener::RestingEnds(std::vector<BasePeopleView*>& ends) const {
    ends.clear();
    for (const Ref<BasePeopleView>& end : _ends) {
        BasePeopleView* people = end.Get();
        if (people) ends.push_back(people);
    }
}

bool CollisionListener::HasRestingEnd() const {
    return std::any_of(_ends.begin(), _ends.end(), [](const Ref<BasePeopleView>& end) { return end.Get(); });
}

void CollisionListener::ChangeColor(Color color) {
    _color = color;
    if (MeshRenderer* outline = _outlineRenderer.Get()) outline->SetColor(color);
}

void CollisionListener::GenerateTarget(const TrainConfig* trainConfig) {
    _awaitTrain = trainConfig;
    if (SpriteRenderer* target = _target.Get(); target && trainConfig) target->SetColor(trainConfig->Color);
    SetTargetShown(true);
}

// Clearing the awaited train keeps later arrivals from completing the target again; the sprite
// keeps its colour until another target sets it.
void CollisionListener::CompleteTarget() {
    _targetComplete = false;
    SetTargetShown(false);
    _awaitTrain = nullptr;
}

// Unlike GenerateTarget, this also raises the escape flag and shows the arrow; MakeSimplePoint
// takes both back together with the awaited train.
void CollisionListener::MakeEscapePoint(const TrainConfig* trainConfig) {
    _awaitTrain = trainConfig;
    _escapePoint = true;
    SetTargetShown(true);
    if (SpriteRenderer* target = _target.Get(); target && trainConfig) target->SetColor(trainConfig->Color);
    if (GameObject* arrow = _targetArrow.Get()) arrow->SetActive(true);
}

void CollisionListener::MakeSimplePoint() {
    _awaitTrain = nullptr;
    _escapePoint = false;
    SetTargetShown(false);
    if (GameObject* arrow = _targetArrow.Get()) arrow->SetActive(false);
}

void CollisionListener::ActivateLineView(LineType lineType) {
    // Hiding comes first, so the old piece and the new one are not shown together. The first piece
    // of the wanted type is taken and remembered for Rotate.
    DeactivateAllLine();
    for (const Ref<BaseLineView>& line : _baseLineViews) {
        BaseLineView* piece = line.Get();
        if (!piece || piece->GetLineType() != lineType) continue;
        _currentLineView = piece;
        piece->GetGameObject()->SetActive(true);
        return;
    }
}

void CollisionListener::DeactivateAllLine() {
    for (const Ref<BaseLineView>& line : _baseLineViews) {
        if (BaseLineView* piece = line.Get()) piece->GetGameObject()->SetActive(false);
    }
}

// Acts on the piece last chosen by ActivateLineView, so that call has to come first; before it
// there is nothing to turn.
void CollisionListener::Rotate(const std::vector<NeighborAlignment>& neighborAlignments) {
    if (BaseLineView* current = _currentLineView.Get()) current->Rotate(neighborAlignments);
}

// Hidden pieces are painted too, so one that is shown later already has the path's colour.
void CollisionListener::SetLineColor(Color color) {
    for (const Ref<BaseLineView>& line : _baseLineViews) {
        if (BaseLineView* piece = line.Get()) piece->SetColor(color);
    }
}

// Forgets the occupants only: the colour, the path-start flag and the awaited train stay as they
// were.
void CollisionListener::Clear(bool showOutline) {
    _peoples.clear();
    _ends.clear();
    if (showOutline) SetOutline(true);
}

void CollisionListener::Fields(FieldVisitor& v) {
    v("_startPoint", _startPoint);
    v("_block", _block);
    v("_outlineRenderer", _outlineRenderer);
    v("_defaultColor", _defaultColor);
    v("_outline", _outline);
    v("_baseLineViews", _baseLineViews);
    v("_target", _target);
    v("_targetArrow", _targetArrow);
    v("_color", _color);
}

}  // namespace fl
