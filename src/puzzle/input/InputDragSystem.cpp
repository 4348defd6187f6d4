#include "puzzle/input/InputDragSystem.h"

#include <algorithm>

#include "camera/GameCamera.h"
#include "core/GameLayers.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/io/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/people/BasePeopleView.h"
#include "puzzle/trains/TrainView.h"

namespace fl {

InputDragSystem::InputDragSystem(Container& container) : _container(container) {}

GameCamera* InputDragSystem::Camera() {
    if (!_gameCamera) _gameCamera = _container.TryResolve<GameCamera>();
    return _gameCamera;
}

void InputDragSystem::Tick(float) {
    if (_blockInput) return;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    const Input& input = runtime->GetInput();
    // A press the UI took (a HUD button, an open window over the board) is not the board's.
    if (input.PointerDown()) Press(runtime->UIInput().PressTakenByUI());
    if (input.PointerUp()) Release(input.PointerCanceled());
    if (_drag) Grow();
}

CollisionListener* InputDragSystem::TileAtPointer() {
    GameCamera* camera = Camera();
    RaycastHit hit;
    if (!camera || !camera->RaycastAtPointer(MAX_DISTANCE, GameLayers::COLLISION_LISTENER_MASK, hit)) return nullptr;
    GameObject* object = hit.GetGameObject();
    return object ? object->GetComponent<CollisionListener>() : nullptr;
}

void InputDragSystem::Press(bool takenByUI) {
    // One path at a time: a second finger (or a second press) while a path is held starts nothing.
    CollisionListener* tile = _drag || takenByUI ? nullptr : TileAtPointer();
    if (tile && !tile->Block() && tile->CanDrawLine()) {
        _collisionListeners.emplace_back(tile);
        _currentColor = tile->GetColor();
        tile->ActivateLineView(LineType::Point);
        tile->SetLineColor(_currentColor);
        _drag = true;
    }
    PointDown.Invoke();
}

void InputDragSystem::Grow() {
    CollisionListener* candidate = TileAtPointer();
    if (!candidate || candidate->Block() || candidate->HavePeople()) return;
    if (std::find(_collisionListeners.begin(), _collisionListeners.end(), candidate) != _collisionListeners.end()) return;
    // Tiles destroyed under the path end it here; nothing sensible can be appended to them.
    if (_collisionListeners.empty() || !_collisionListeners.back()) return;
    CollisionListener& last = *_collisionListeners.back();
    GridItem* lastCell = last.MyGridItem();
    GridItem* candidateCell = candidate->MyGridItem();
    if (!lastCell || !candidateCell) return;
    const NeighborAlignment out = lastCell->CalculateNeighborAlignment(candidateCell);
    if (out == NeighborAlignment::None) return;

    // The member buffer keeps a growing frame free of heap allocations.
    std::vector<NeighborAlignment>& dirs = _dirs;
    dirs.assign(1, out);
    bool straight = true;
    if (_collisionListeners.size() >= 2) {
        const CollisionListener* before = _collisionListeners[_collisionListeners.size() - 2].Get();
        const NeighborAlignment back =
            before ? lastCell->CalculateNeighborAlignment(before->MyGridItem()) : NeighborAlignment::None;
        dirs.push_back(back);
        straight = _parallelCheck.Check(dirs);
    }
    const BaseLineView* shown = last.CurrentLineView();
    const LineType shownType = shown ? shown->GetLineType() : LineType::None;
    if (shownType == LineType::PointLine) {
        if (straight) {
            last.ActivateLineView(LineType::SimpleLine);
            dirs.resize(1);
        } else {
            last.ActivateLineView(LineType::RotationLine);
        }
        last.Rotate(dirs);
    } else if (shownType == LineType::Point) {
        last.ActivateLineView(LineType::PointLine);
        dirs.assign(1, out);
        last.Rotate(dirs);
    }

    _collisionListeners.emplace_back(candidate);
    candidate->ActivateLineView(LineType::PointLine);
    candidate->SetLineColor(_currentColor);
    dirs.assign(1, candidateCell->CalculateNeighborAlignment(lastCell));
    candidate->Rotate(dirs);
}

void InputDragSystem::PrepareForBoard(size_t tiles) {
    _collisionListeners.reserve(tiles);
    _releasedPath.reserve(tiles);
}

void InputDragSystem::Release(bool canceled) {
    _drag = false;
    if (_collisionListeners.empty()) return;
    if (canceled) {
        // The app went away under the held path: the player never let go, so no train takes it.
        ClearPath();
        PointUp.Invoke();
        return;
    }
    const CollisionListener* first = _collisionListeners.front().Get();
    if (!first || !first->HasRestingEnd()) {
        // A drawing flag restored over a middle passenger or an emptied tile lets such a path
        // start; it is refused like any other, and the board is left as it was.
        Log::Error("First collision hasn`t main people");
        ClearPath();
        return;
    }
    if (!first->CanDrawLine()) {
        // Drawing was suspended while the path was held (a task ended, the boat sails): no train
        // may take it.
        ClearPath();
        PointUp.Invoke();
        return;
    }
    if (_collisionListeners.size() < 2) {
        ClearPath();
    } else {
        std::reverse(_collisionListeners.begin(), _collisionListeners.end());
        std::vector<CollisionListener*>& path = _releasedPath;
        path.clear();
        for (const Ref<CollisionListener>& tile : _collisionListeners) path.push_back(tile.Get());
        BasePeopleView* main = MainPeople(*first, path);
        auto* train = main ? dynamic_cast<TrainView*>(main->Owner()) : nullptr;
        if (train && train->MovePeople(path, main->Alignment()))
            _collisionListeners.clear();  // the passengers hide the pieces as they walk
        else
            ClearPath();
    }
    PointUp.Invoke();
}

BasePeopleView* InputDragSystem::MainPeople(const CollisionListener& first, const std::vector<CollisionListener*>& path) {
    // The end that arrived last leads (the tile shows its colour), so a train walking aboard onto
    // another train's end is never hidden behind it; when its train cannot take the path, an
    // earlier end whose train can takes it instead.
    std::vector<BasePeopleView*>& ends = _ends;
    first.RestingEnds(ends);
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        auto* train = dynamic_cast<TrainView*>((*end)->Owner());
        if (train && train->CanMove(path)) return *end;
    }
    return ends.back();
}

void InputDragSystem::ClearPath() {
    for (const Ref<CollisionListener>& tile : _collisionListeners) {
        if (CollisionListener* listener = tile.Get()) listener->DeactivateAllLine();
    }
    _collisionListeners.clear();
}

}  // namespace fl
