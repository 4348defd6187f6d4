/*
 * Pins down how cells find their neighbours and how a board counts its cells, hands out train
 * targets, handles the escape point and suspends drawing. The first group places bare cells and
 * passes the candidates by hand; the second works through a whole board, either the fixture's or a
 * loose row that the test initialises itself. Links are stored, so moving a cell or changing the
 * count does not alter them until they are cleared and calculated again. On a board the count is
 * set first, then the cells are recalculated, then neighbours are linked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "puzzle/board/BoardFixture.h"
#include "tools/Random.h"

namespace fl::test {
namespace {

using NA = NeighborAlignment;

// Bare cells placed in code, for the neighbour rules alone.
class CellLinks : public EngineFixture {
protected:
    // The number of root objects goes into the name, so cells made one after another get different
    // names. A new cell has no links until its own CalculateNeighbor runs.
    GridItem& Cell(Vector3 position) {
        GameObject& object = scene().CreateObject("Cell" + std::to_string(scene().Roots().size()));
        object.GetTransform().SetPosition(position);
        return object.AddComponent<GridItem>();
    }
    // A centre cell linked to one neighbour on each side.
    struct Cross {
        GridItem& centre;
        GridItem& right;
        GridItem& left;
        GridItem& ahead;
        GridItem& behind;
    };
    Cross LinkedCross() {
        Cross cross{Cell({0, 0, 0}), Cell({0.8f, 0, 0}), Cell({-0.8f, 0, 0}), Cell({0, 0, 0.8f}), Cell({0, 0, -0.8f})};
        // Only the centre calculates, so the four outer cells keep empty slots. The centre may be
        // in its own candidate list, because a cell never links to itself.
        cross.centre.CalculateNeighbor({&cross.centre, &cross.right, &cross.left, &cross.ahead, &cross.behind});
        return cross;
    }
    // Null means either that the slot is empty or that no slot has this alignment, as with None.
    static GridItem* LinkOf(const GridItem& cell, NA alignment) {
        for (const NeighborConfig& slot : cell.Neighbors()) {
            if (slot.Alignment == alignment) return slot.Neighbor.Get();
        }
        return nullptr;
    }
};

TEST_F(CellLinks, EveryCellHasFourEmptySlotsFromTheStart) {
    GridItem& cell = Cell({0, 0, 0});
    std::vector<NA> alignments;
    for (const NeighborConfig& slot : cell.Neighbors()) {
        alignments.push_back(slot.Alignment);
        EXPECT_EQ(slot.Neighbor.Get(), nullptr);
    }
    // The order is part of the contract: GetFirstFreeNeighbor walks the slots in this order.
    EXPECT_EQ(alignments, (std::vector<NA>{NA::Right, NA::Left, NA::Forward, NA::Backward}));
}

// A link needs a 3D distance of at most 0.9 and a small offset across the axis: 0.05 passes and
// 0.15 does not. The case 0.8 by 0.15 is only about 0.81 long, and the 0.6 diagonal about 0.85, so
// the axis rule turns those down, not the radius. When both x and z offsets are small, the column
// wins over the row.
TEST_F(CellLinks, DistanceAndAxisDecideTheDirection) {
    struct Case {
        const char* name;
        Vector3 offset;  // of the second cell from the first
        NA firstSees;    // direction of the second as seen from the first
        // The opposite of firstSees, except for cells stacked at the same x and z.
        NA secondSees;
    };
    const Case cases[] = {
        {"right at the radius", {0.9f, 0, 0}, NA::Right, NA::Left},
        {"just past the radius", {0.91f, 0, 0}, NA::None, NA::None},
        {"left", {-0.6f, 0, 0}, NA::Left, NA::Right},
        {"forward", {0, 0, 0.8f}, NA::Forward, NA::Backward},
        {"backward, slightly off the column", {0.05f, 0, -0.8f}, NA::Backward, NA::Forward},
        {"slightly off the row", {0.8f, 0, 0.05f}, NA::Right, NA::Left},
        {"too far off the row", {0.8f, 0, 0.15f}, NA::None, NA::None},
        {"diagonal within the radius", {0.6f, 0, 0.6f}, NA::None, NA::None},
        {"almost on top, ahead", {0.05f, 0, 0.05f}, NA::Forward, NA::Backward},
        // Same x and z: a column neighbour, and equal z counts as behind, both ways.
        {"one above the other", {0, 0.5f, 0}, NA::Backward, NA::Backward},
        {"above but too far in 3D", {0, 0.95f, 0}, NA::None, NA::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridItem& first = Cell({0, 0, 0});
        GridItem& second = Cell(c.offset);
        // Cells of earlier cases are still in the scene, but only this pair is offered as
        // candidates, so they cannot interfere.
        const std::vector<GridItem*> cells{&first, &second};
        first.CalculateNeighbor(cells);
        // Links go one way: each cell fills only its own slots, so both have to calculate.
        second.CalculateNeighbor(cells);
        EXPECT_EQ(first.CalculateNeighborAlignment(&second), c.firstSees);
        EXPECT_EQ(second.CalculateNeighborAlignment(&first), c.secondSees);
        EXPECT_EQ(first.CalculateNeighborAlignment(&first), NA::None);  // never its own neighbour
    }
}

// Both candidates qualify for the right slot. The position in the list decides, not the distance:
// offRow, about 0.85 away, replaces the nearer cell when it comes later.
TEST_F(CellLinks, LaterCandidateForTheSameSlotWins) {
    GridItem& cell = Cell({0, 0, 0});
    GridItem& near = Cell({0.8f, 0, 0});
    GridItem& offRow = Cell({0.85f, 0, 0.05f});
    cell.CalculateNeighbor({&cell, &near, &offRow});
    EXPECT_EQ(LinkOf(cell, NA::Right), &offRow);
    cell.CalculateNeighbor({&offRow, &near, &cell});
    EXPECT_EQ(LinkOf(cell, NA::Right), &near);
    // The answer comes from the stored links. offRow is still in range, but it lost its slot to
    // the later candidate.
    EXPECT_EQ(cell.CalculateNeighborAlignment(&offRow), NA::None);
}

// CalculateNeighbor writes a slot only when it finds a candidate for it. After cells move or
// leave, old links survive unless ClearNeighbor runs first.
TEST_F(CellLinks, SlotsWithoutCandidateKeepTheirLinkUntilCleared) {
    GridItem& cell = Cell({0, 0, 0});
    GridItem& right = Cell({0.8f, 0, 0});
    GridItem& ahead = Cell({0, 0, 0.8f});
    cell.CalculateNeighbor({&cell, &right, &ahead});
    // Now 5 units away, far past the radius, so the next calculation finds nothing for the right
    // slot.
    right.GetTransform().SetPosition({5, 0, 0});
    cell.CalculateNeighbor({&cell, &right, &ahead});
    EXPECT_EQ(LinkOf(cell, NA::Right), &right);
    EXPECT_EQ(LinkOf(cell, NA::Forward), &ahead);
    cell.ClearNeighbor();
    for (const NeighborConfig& slot : cell.Neighbors()) EXPECT_EQ(slot.Neighbor.Get(), nullptr);
    EXPECT_EQ(cell.CalculateNeighborAlignment(&right), NA::None);
    // Every slot holds null at this point, so a null argument must not be taken for a match with
    // an empty slot.
    EXPECT_EQ(cell.CalculateNeighborAlignment(nullptr), NA::None);
}

TEST_F(CellLinks, FreeNeighboursSkipBusyCellsInSlotOrder) {
    // The members are references, so these names are the cells themselves and not copies.
    auto [centre, right, left, ahead, behind] = LinkedCross();
    struct Case {
        std::vector<GridItem*> busy;
        NA firstFree;
    };
    const Case cases[] = {
        {{}, NA::Right},
        {{&right}, NA::Left},
        {{&right, &left}, NA::Forward},
        {{&right, &left, &ahead}, NA::Backward},
        {{&right, &left, &ahead, &behind}, NA::None},
    };
    for (const Case& c : cases) {
        // The cases share one cross, so the busy marks of the previous case have to be removed
        // first.
        for (GridItem* cell : {&right, &left, &ahead, &behind}) cell->MakeFree();
        for (GridItem* cell : c.busy) cell->MakeBusy();
        SCOPED_TRACE(c.busy.size());
        const NeighborConfig* first = centre.GetFirstFreeNeighbor();
        // A null result stands for None, which lets the full case share the table with the others.
        EXPECT_EQ(first ? first->Alignment : NA::None, c.firstFree);
        EXPECT_EQ(centre.HasFreeNeighbor(), c.firstFree != NA::None);
        if (c.firstFree == NA::None) {
            EXPECT_EQ(centre.GetRandomFreeNeighbor(), nullptr);
        }
    }
    // The last case made all four busy, and asking the centre for a neighbour did not release
    // them.
    EXPECT_TRUE(right.IsBusy());
    // A cell without links has no free neighbour even though nothing is busy.
    GridItem& lonely = Cell({10, 0, 10});
    EXPECT_FALSE(lonely.HasFreeNeighbor());
    EXPECT_EQ(lonely.GetFirstFreeNeighbor(), nullptr);
    EXPECT_EQ(lonely.GetRandomFreeNeighbor(), nullptr);
}

TEST_F(CellLinks, RandomFreeNeighbourPicksAmongTheFreeSlotsOnly) {
    // A fixed seed makes the draws the same on each run.
    Random::Seed(7);
    auto [centre, right, left, ahead, behind] = LinkedCross();
    right.MakeBusy();
    ahead.MakeBusy();
    std::set<NA> picked;
    // Two slots are free, so 200 draws leave practically no chance that one of them is never
    // picked. Comparing the whole set then catches both a busy slot that was picked and a free one
    // that was not.
    for (int i = 0; i < 200; ++i) {
        const NeighborConfig* slot = centre.GetRandomFreeNeighbor();
        ASSERT_NE(slot, nullptr);
        picked.insert(slot->Alignment);
    }
    EXPECT_EQ(picked, (std::set<NA>{NA::Left, NA::Backward}));
}

// Boards with their cells and tiles as authored; most start with a train config or two.
class GridBoard : public BoardGame {
protected:
    // Cells in one row, under a board that is neither registered nor initialised yet.
    // `fields(i)` adds authored tile fields to cell i.
    GridView& LooseBoard(int count, const std::function<json(int)>& fields = {}) {
        // The cells become children of this object, which is how RecalculateCount finds them. They
        // stand in row 0 with columns 0 to count - 1, one CELL_SPACING apart along x.
        GameObject& object = scene().CreateObject("LooseBoard");
        GridView& board = object.AddComponent<GridView>();
        for (int i = 0; i < count; ++i) {
            const std::string name = "Loose_" + std::to_string(i);
            LoadObject(CellDocument(name, {CELL_SPACING * static_cast<float>(i), 0, 5}, i, 0,
                                    fields ? fields(i) : json::object()),
                       scene(), &object.GetTransform(), {name, {}});
        }
        // The count has to be set before RecalculateCount, which uses it to decide which cells are
        // active, and neighbours are linked between active cells only. Init is left to the test.
        board.SetItemsCount(count);
        board.RecalculateCount();
        board.CalculateNeighbors();
        return board;
    }
    // The index follows the gathered list, which is in hierarchy order until ShuffleGridItems is
    // called. The list must have been filled by RecalculateCount.
    static CollisionListener* TileOf(const GridView& board, size_t index) {
        return board.GridItems()[index]->GetCollisionListener();
    }
};

// Six cells are cut to five, so the corner at (2, 1) becomes inactive. Active cells must no longer
// link to it, and the board must not touch the links it holds itself.
TEST_F(GridBoard, NeighboursAreOnlyMadeBetweenActiveCells) {
    BuildBoard(3, 2);
    GridItem* corner = grid->FindItem(2, 1);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(grid->FindItem(1, 1)->CalculateNeighborAlignment(corner), NA::Right);
    EXPECT_EQ(grid->FindItem(3, 1), nullptr);

    grid->SetItemsCount(5);  // the last cell in board order, (2, 1), leaves the board
    grid->RecalculateCount();
    EXPECT_FALSE(corner->Active());
    EXPECT_FALSE(corner->GetGameObject()->ActiveSelf());
    // Without this, (1, 1) would keep its old link to the corner, since a slot without a candidate
    // is not overwritten.
    grid->ClearNeighbors();
    const std::vector<GridItem*> all = {grid->FindItem(0, 0), grid->FindItem(1, 0), grid->FindItem(2, 0),
                                        grid->FindItem(0, 1), grid->FindItem(1, 1), corner};
    corner->CalculateNeighbor(all);  // links of its own from an earlier layout
    grid->CalculateNeighbors();

    for (GridItem* cell : all) EXPECT_EQ(cell->CalculateNeighborAlignment(corner), NA::None);
    // These two links come from the corner's own call above. They survive because the board's
    // calculation passes over inactive cells.
    EXPECT_EQ(corner->CalculateNeighborAlignment(grid->FindItem(1, 1)), NA::Left);
    EXPECT_EQ(corner->CalculateNeighborAlignment(grid->FindItem(2, 0)), NA::Backward);
    EXPECT_EQ(grid->FindItem(1, 1)->CalculateNeighborAlignment(grid->FindItem(1, 0)), NA::Backward);
    EXPECT_EQ(grid->FindItem(2, 0)->CalculateNeighborAlignment(grid->FindItem(1, 0)), NA::Left);
    EXPECT_EQ(grid->FindItem(2, 0)->CalculateNeighborAlignment(grid->FindItem(1, 1)), NA::None);  // diagonal
}

// The count does not shorten the list. With a count of 2, all four cells stay in it and the last
// two are switched off, so raising the count to 3 can bring the third one back.
TEST_F(GridBoard, RecalculateCountGathersEveryCellAndKeepsTheFirstOnes) {
    GridView& board = LooseBoard(4);
    board.SetItemsCount(2);
    board.RecalculateCount();
    ASSERT_EQ(board.GridItems().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(board.GridItems()[i]->Column(), static_cast<int>(i));  // hierarchy order
        EXPECT_EQ(board.GridItems()[i]->Active(), i < 2);
    }
    board.SetItemsCount(3);
    board.RecalculateCount();  // finds the inactive cells too
    ASSERT_EQ(board.GridItems().size(), 4u);
    EXPECT_TRUE(board.GridItems()[2]->Active());
    EXPECT_TRUE(board.GridItems()[2]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(board.GridItems()[3]->Active());

    Random::Seed(3);
    board.ShuffleGridItems();  // any order, the same cells
    std::set<int> columns;
    for (const Ref<GridItem>& cell : board.GridItems()) columns.insert(cell->Column());
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3}));
    // FindItem goes by column and row, so it still finds the cell after the shuffle.
    EXPECT_EQ(board.FindItem(2, 0)->Column(), 2);
}

// Cells 1 and 2 are both authored as starts and cell 3 is blocked. The first start in list order
// wins, and Init also reaches cell 3, although the count of 3 leaves it inactive.
TEST_F(GridBoard, InitLinksEveryTileAndPicksTheFirstStartTileOnce) {
    GridView& board = LooseBoard(4, [](int i) {
        json fields = json::object();
        if (i == 1 || i == 2) fields["_startPoint"] = true;
        if (i == 3) fields["_block"] = true;
        return fields;
    });
    board.SetItemsCount(3);
    board.RecalculateCount();  // cell 3 is off the board but still initialised
    board.Init();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(TileOf(board, i)->MyGridItem(), board.GridItems()[i].Get());
    EXPECT_FALSE(Visible(TileOf(board, 3), "Outline"));  // a blocked tile shows no outline
    EXPECT_TRUE(Visible(TileOf(board, 0), "Outline"));
    EXPECT_EQ(board.GetStartCollisionListener(), TileOf(board, 1));
    EXPECT_FALSE(log.Contains("Can`t find Start GridItem"));

    // The start flag moves; the lookup follows, the escape point stays where Init found it.
    board.DeleteStartPoint();
    // Null although two cells were authored as starts: the second one does not step in for the
    // first.
    EXPECT_EQ(board.GetStartCollisionListener(), nullptr);
    TileOf(board, 2)->SetStartPoint(true);
    board.Init();
    EXPECT_EQ(board.GetStartCollisionListener(), TileOf(board, 2));
    const TrainConfig& leave = Config(1, 1, Color::Blue());
    // The escape target lands on tile 1, the start at the first Init, even though the lookup now
    // returns tile 2.
    board.CreateEscapeTargetFor(leave);
    EXPECT_TRUE(TileOf(board, 1)->EscapePoint());
    EXPECT_FALSE(TileOf(board, 2)->EscapePoint());
    EXPECT_FALSE(log.Contains("Can`t find Start GridItem"));
}

TEST_F(GridBoard, BoardWithoutStartTileReportsOnceAndEscapesNowhere) {
    GridView& board = LooseBoard(2);
    // Drops whatever was logged while the board was put together, so the counts below cover Init
    // alone.
    log.Clear();
    board.Init();
    board.Init();
    size_t reports = 0;
    for (const LogEntry& entry : log.Entries()) reports += entry.text == "Can`t find Start GridItem" ? 1 : 0;
    EXPECT_EQ(reports, 1u);
    // The missing start tile is also the only error logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(board.GetStartCollisionListener(), nullptr);

    const TrainConfig& placed = Config(1, 2, Color::Red());
    TileOf(board, 0)->GenerateTarget(&placed);
    // This is a different config object with the same train id, 1. Targets are released by id, not
    // by the address of the config.
    board.CreateEscapeTargetFor(Config(1, 2, Color::Red()));
    EXPECT_EQ(TileOf(board, 0)->AwaitTrain(), nullptr);  // the train's targets are still released
    for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(TileOf(board, i)->EscapePoint());
    // Hiding must also work when no escape target was ever made. After that nothing is awaited, so
    // the board counts as complete.
    board.HideEscapeTarget();
    EXPECT_TRUE(board.CheckComplete());
}

// The train's pattern id, 7, selects the tiles (1, 0) and (2, 0). Each of them stores a pointer to
// the config itself, so the config has to outlive the target.
TEST_F(GridBoard, TargetsComeFromThePatternThatTheTrainNames) {
    BuildBoard(3, 1);
    grid->EditPatternConfigs().push_back({7, {Tile(1, 0), Tile(2, 0)}});
    grid->EditPatternConfigs().push_back({8, {Tile(0, 0)}});
    const TrainConfig& train = Config(1, 2, Color::Red(), 7);

    const auto* targets = grid->GenerateTargetFor(train);
    ASSERT_NE(targets, nullptr);
    // The result points at the board's own list, not a copy. Adding or removing patterns can move
    // that list and leave the pointer dangling.
    EXPECT_EQ(targets, &grid->PatternConfigs()[0].CollisionListeners);
    for (CollisionListener* tile : {Tile(1, 0), Tile(2, 0)}) {
        EXPECT_EQ(tile->AwaitTrain(), &train);
        EXPECT_TRUE(Visible(tile, "Target"));
        EXPECT_EQ(TargetColor(tile), Color::Red());
    }
    EXPECT_EQ(Tile(0, 0)->AwaitTrain(), nullptr);
    EXPECT_FALSE(Visible(Tile(0, 0), "Target"));
    EXPECT_FALSE(grid->CheckComplete());

    // No pattern has id 9. The call returns null, marks no tile and adds no empty pattern.
    const TrainConfig& unknown = Config(2, 2, Color::Blue(), 9);
    EXPECT_EQ(grid->GenerateTargetFor(unknown), nullptr);
    // Tiles 1 and 2 still await the first train, so the check is that none awaits the unknown one,
    // not that all are free.
    for (int column = 0; column < 3; ++column) EXPECT_NE(Tile(column, 0)->AwaitTrain(), &unknown);
    EXPECT_EQ(grid->PatternConfigs().size(), 2u);
    EXPECT_EQ(grid->PatternConfigs()[0].CollisionListeners.size(), 2u);
}

TEST_F(GridBoard, EscapeReleasesEveryTargetOfTheTrainIdAndNeverBlocksCompletion) {
    BuildBoard(4, 1);
    EXPECT_TRUE(grid->CheckComplete());  // nothing awaited yet
    // Two separate configs share train id 1, as does the leaving one further down, while the third
    // has id 2.
    const TrainConfig& earlierStep = Config(1, 1, Color::Red());
    const TrainConfig& laterStep = Config(1, 1, Color::Red());
    const TrainConfig& other = Config(2, 1, Color::Green());
    Tile(1, 0)->GenerateTarget(&earlierStep);
    Tile(2, 0)->GenerateTarget(&laterStep);
    Tile(3, 0)->GenerateTarget(&other);
    TrainView& otherTrain = SpawnTrain(other);
    // The passenger belongs to the train this tile awaits, and one is enough to complete the
    // target.
    Tile(3, 0)->AddPeople(Passengers(otherTrain)[0], true);
    ASSERT_TRUE(Tile(3, 0)->TargetComplete());

    const TrainConfig& leave = Config(1, 1, Color::Blue());
    grid->CreateEscapeTargetFor(leave);
    for (CollisionListener* tile : {Tile(1, 0), Tile(2, 0)}) {
        EXPECT_EQ(tile->AwaitTrain(), nullptr);
        EXPECT_FALSE(Visible(tile, "Target"));
    }
    EXPECT_EQ(Tile(3, 0)->AwaitTrain(), &other);
    EXPECT_TRUE(Tile(3, 0)->TargetComplete());
    // The fixture's start tile is (0, 0), so the escape target appears there.
    CollisionListener* start = Tile(0, 0);
    EXPECT_EQ(start->AwaitTrain(), &leave);
    EXPECT_TRUE(start->EscapePoint());
    EXPECT_FALSE(start->TargetComplete());
    EXPECT_TRUE(Visible(start, "Target"));
    EXPECT_TRUE(Visible(start, "TargetArrow"));
    EXPECT_EQ(TargetColor(start), Color::Blue());
    EXPECT_TRUE(grid->CheckComplete());  // the escape point awaits a train that never rests there

    // Without its passenger, tile 3 awaits train 2 in vain and the board is incomplete. This shows
    // that only the escape point is skipped, not every open target.
    Tile(3, 0)->RemovePeople(Passengers(otherTrain)[0]);
    EXPECT_FALSE(grid->CheckComplete());

    // Hiding undoes all that creating the target set on the start tile: the awaited train, the
    // escape flag and both visuals.
    grid->HideEscapeTarget();
    EXPECT_EQ(start->AwaitTrain(), nullptr);
    EXPECT_FALSE(start->EscapePoint());
    EXPECT_FALSE(Visible(start, "Target"));
    EXPECT_FALSE(Visible(start, "TargetArrow"));
}

// DisableDrag saves the tiles that are drawable at that moment and switches them off; EnableDrag
// restores the saved ones and empties the list. Tiles that were not drawable must not become so
// through this pair of calls.
TEST_F(GridBoard, DisableDragSuspendsExactlyTheDrawableTiles) {
    BuildBoard(4, 1);
    Tile(0, 0)->EnableDrag();
    Tile(2, 0)->EnableDrag();
    const auto drawable = [this] {
        std::vector<bool> flags;
        for (int column = 0; column < 4; ++column) flags.push_back(Tile(column, 0)->CanDrawLine());
        return flags;
    };

    grid->EnableDrag();  // nothing suspended: nothing changes
    EXPECT_EQ(drawable(), (std::vector<bool>{true, false, true, false}));

    grid->DisableDrag();
    EXPECT_EQ(drawable(), (std::vector<bool>{false, false, false, false}));
    Tile(3, 0)->EnableDrag();  // became drawable meanwhile: the second call saves it too
    grid->DisableDrag();
    EXPECT_EQ(drawable(), (std::vector<bool>{false, false, false, false}));
    grid->EnableDrag();
    // Tiles 0 and 2 were saved by the first call and tile 3 by the second. The second call adds to
    // the list; replacing it would lose the first two. Tile 1 was never drawable and stays off.
    EXPECT_EQ(drawable(), (std::vector<bool>{true, false, true, true}));

    grid->DisableDrag();
    grid->EnableDrag();
    grid->EnableDrag();
    EXPECT_EQ(drawable(), (std::vector<bool>{true, false, true, true}));
    // Switched off on its own, outside the board's suspension. If the list still held this tile,
    // the next EnableDrag would turn it back on.
    Tile(2, 0)->DisableDrag();
    grid->EnableDrag();  // the saved list was emptied by the last restore
    EXPECT_EQ(drawable(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(GridBoard, ClearEmptiesActiveTilesAndShowsTheirOutline) {
    // Columns 1 and 2 are blocked and so start without an outline. An outline seen later can
    // therefore only come from Clear.
    BuildBoard(3, 1, [](int column, int) { return column > 0 ? json{{"_block", true}} : json::object(); });
    TrainView& train = SpawnTrain(Config(1, 2, Color::Red()));
    Tile(1, 0)->AddPeople(Passengers(train)[0], true);
    Tile(2, 0)->AddPeople(Passengers(train)[1], true);
    // Takes the cell off the board while its passenger stays on the tile.
    grid->FindItem(2, 0)->Disable();
    ASSERT_FALSE(Visible(Tile(1, 0), "Outline"));

    grid->Clear();
    EXPECT_FALSE(Tile(1, 0)->HavePeople());
    // Clear shows the outline even on a tile that was authored as blocked.
    EXPECT_TRUE(Visible(Tile(1, 0), "Outline"));
    EXPECT_TRUE(Tile(2, 0)->HavePeople());  // off the board: left alone
    EXPECT_FALSE(Visible(Tile(2, 0), "Outline"));
}

}  // namespace
}  // namespace fl::test
