/*
 * Answers questions about the current board by reading live tiles, with no copy kept between
 * calls. Both public queries start from Board(), which asks the container anew each time, so a
 * probe may be built before a board exists and follows a change of level. Both also apply the same
 * test for what counts as a tile: an active cell with a collision listener.
 */
#include "sim/BoardProbe.h"

#include "balance/TrainConfig.h"
#include "platform/container/Container.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/GameObject.h"
#include "points/PointsFactory.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridView.h"
#include "puzzle/people/BasePeopleView.h"

namespace fl {

GridView* BoardProbe::Board() const {
    auto* points = _container.TryResolve<PointsFactory>();
    return points ? points->GetPointViewTypeOf<GridView>(PointType::Grid) : nullptr;
}

std::optional<Vector3> BoardProbe::TileCenter(int column, int row) const {
    const GridView* grid = Board();
    const GridItem* cell = grid ? grid->FindItem(column, row) : nullptr;
    const CollisionListener* tile = cell && cell->Active() ? cell->GetCollisionListener() : nullptr;
    // Covers four cases at once: no board, no cell at these coordinates, an inactive cell, and a
    // cell without a listener.
    if (!tile) return std::nullopt;
    return tile->GetTransform().Position();
}

nlohmann::json BoardProbe::GridState() const {
    const GridView* grid = Board();
    // A JSON null means there is no board, while a board without usable tiles gives an empty
    // array.
    if (!grid) return nullptr;
    // Fields set one by one: a braced list builds a two-element array for every field first.
    const auto trainId = [](const TrainConfig* train) {
        // A missing train is written as null rather than 0, so it can't be mistaken for a train
        // id.
        return train ? nlohmann::json(train->TrainId) : nlohmann::json(nullptr);
    };
    nlohmann::json tiles = nlohmann::json::array();
    for (const Ref<GridItem>& item : grid->GridItems()) {
        const GridItem* cell = item.Get();
        const CollisionListener* tile = cell && cell->Active() ? cell->GetCollisionListener() : nullptr;
        if (!tile) continue;
        nlohmann::json peoples = nlohmann::json::array();
        for (const Ref<BasePeopleView>& people : tile->Peoples()) {
            const BasePeopleView* resting = people.Get();
            if (!resting) continue;
            // This reference into the array stays valid because nothing is appended until both
            // fields are set.
            nlohmann::json& entry = peoples.emplace_back(nlohmann::json::object());
            entry["train"] = trainId(resting->OwnerTrainConfig());
            entry["alignment"] = std::string(EnumName(resting->Alignment()));
        }
        nlohmann::json& state = tiles.emplace_back(nlohmann::json::object());
        state["col"] = cell->Column();
        state["row"] = cell->Row();
        state["peoples"] = std::move(peoples);
        state["await"] = trainId(tile->AwaitTrain());
        state["TargetComplete"] = tile->TargetComplete();
        state["EscapePoint"] = tile->EscapePoint();
        state["CanDrawLine"] = tile->CanDrawLine();
        state["Block"] = tile->Block();
    }
    return tiles;
}

}  // namespace fl
