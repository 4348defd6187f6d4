/*
 * Checks how the points of a level are gathered, numbered, ticked, released, saved and restored.
 * Counting views show what is called on a point, and real buy points show what a restored purchase
 * looks like in the scene. Stored records come from a snapshot written before Start or from the
 * running game's autosave. A record is taken only when region, id and kind match, and the region
 * is the player's level number, not the template's id. Loading a level replaces the points, so
 * they have to be looked up again afterwards.
 */
#include "points/PointsFixture.h"

namespace fl::test {
namespace {

// A point kind that counts what the registry asks of it.
class CountingPointView final : public BasePointView {
    FL_COMPONENT(CountingPointView)

public:
    // None of the overrides call the base, so the ids, regions and prices the tests read are set
    // outside them.
    void Init() override { ++inits; }
    void Play() override { ++plays; }
    void Tick(float) override { ++ticks; }
    int inits = 0;
    int plays = 0;
    int ticks = 0;
};

json Counting(const std::string& name, const std::string& kind, bool active = true, json children = json::array()) {
    return {{"name", name},
            {"active", active},
            {"components", {{{"type", "CountingPointView"}, {"_type", kind}}}},
            {"children", children}};
}

using PointsRegistryTest = PointsGame;

TEST_F(PointsRegistryTest, ALevelsActivePointsAreGatheredInHierarchyOrderPlayedTickedAndReleased) {
    AddLevel(1, {Counting("A", "BuyPoint"), Counting("Hidden", "BuyPoint", false),
                 {{"name", "Group"}, {"children", {Counting("B", "Boat"), Counting("C", "BuyPoint")}}},
                 Counting("Spawn", "SpawnGridView")});
    AddLevel(2, {});
    // SpawnGridView gets no config here, so its point is still registered, but with a null Config
    // and a log entry.
    Start(json::array({BuyPointConfig(), {{"Type", "Boat"}}}));
    ASSERT_EQ(points->GetPoints().size(), 4u);
    const std::vector<std::string> names = {"A", "B", "C", "Spawn"};
    for (size_t i = 0; i < names.size(); ++i) {
        auto* point = Point<CountingPointView>(names[i]);
        ASSERT_NE(point, nullptr) << names[i];
        // Ids count gathered points only: Hidden takes none, so B is 1 and C is 2, although both
        // sit inside Group.
        EXPECT_EQ(point->ID(), static_cast<int>(i));
        EXPECT_EQ(point->Region(), 1);
        EXPECT_EQ(point->inits, 1);
    }
    // A and C are both BuyPoint; the lookup by kind gives the first in hierarchy order.
    EXPECT_EQ(points->GetPointViewTypeOf(PointType::BuyPoint), Point("A"));
    EXPECT_EQ(points->GetPointViewTypeOf<CountingPointView>(PointType::Boat), Point("B"));
    EXPECT_EQ(points->GetPointViewTypeOf(PointType::Grid), nullptr);
    // All three values have to match; the next two lines change one each and find nothing.
    EXPECT_EQ(points->GetPoint(2, PointType::BuyPoint, 1), Point("C"));
    EXPECT_EQ(points->GetPoint(2, PointType::Boat, 1), nullptr);
    EXPECT_EQ(points->GetPoint(2, PointType::BuyPoint, 2), nullptr);
    EXPECT_EQ(Point("A")->Prices.size(), 2u);
    EXPECT_EQ(Point("Spawn")->Config(), nullptr);
    EXPECT_TRUE(log.Contains("no config for point kind SpawnGridView"));
    auto* hidden = InLevel("Hidden")->GetComponent<CountingPointView>();
    EXPECT_EQ(hidden->inits, 0);
    EXPECT_TRUE(hidden->Prices.empty());
    EXPECT_EQ(container.ResolveAll<BasePointView>().size(), 4u);

    levels->PlayLevel();
    backend.RunFrames(3);
    auto* a = Point<CountingPointView>("A");
    EXPECT_EQ(a->plays, 1);
    // One of the ticks comes from before PlayLevel, so ticking does not wait for Play.
    EXPECT_EQ(a->ticks, 4);  // the start-up frame and three more
    EXPECT_EQ(hidden->ticks, 0);

    // The stored list is the current level's points; the hidden one is not among them.
    container.Resolve<SaveSystem>().SaveData();
    EXPECT_EQ(container.Resolve<SaveSystem>().CurrentSnapshot().PointsData.Points.size(), 4u);

    game->IncLevel();
    levels->LoadNextLevel();
    // The registry and its container bindings are emptied by the call itself, before another frame
    // runs.
    EXPECT_TRUE(points->GetPoints().empty());
    EXPECT_FALSE(container.HasBinding<BasePointView>());
    backend.RunFrames(2);
    EXPECT_EQ(levels->CurrentLevel()->Id(), 2);
    container.Resolve<SaveSystem>().SaveData();
    EXPECT_TRUE(container.Resolve<SaveSystem>().CurrentSnapshot().PointsData.Points.empty());
}

TEST_F(PointsRegistryTest, StoredPointsRestoreOnlyWhereIdKindAndRegionMatch) {
    AddLevel(1, {BuyPointObject("Shop", {0, 0, 0}, json::object(), {{{"name", "Element"}, {"components", {{{"type", "RecordingBuyElement"}}}}}}),
                 BuyPointObject("Other", {4, 0, 0}),
                 BuyPointObject("After", {-4, 0, 0}, {{"_dependency", true}, {"_dependencyList", {{{"path", "Shop"}}}}})});
    // The values are region, id, level, kind, money paid and bought. Rows two and four aim at
    // Other (id 1) and After (id 2), and each differs in just one of the matched values.
    StoreSnapshot(1, {{1, 0, 1, PointType::BuyPoint, 0, true},
                      {2, 1, 1, PointType::BuyPoint, 0, true},     // an earlier play of this template
                      {1, 9, 1, PointType::BuyPoint, 0, true},     // beyond this level's points
                      {1, 2, 1, PointType::NextLevelPoint, 0, true}});  // another kind
    Start();
    auto* shop = Point<BuyPointView>("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsBought());
    EXPECT_EQ(shop->Level(), 1);
    EXPECT_FALSE(InLevel("Shop/Body")->ActiveSelf());
    EXPECT_EQ(InLevel("Shop/Label")->GetComponent<TextMesh>()->Text(), "Buy\n100<sprite name=Soft>\n150<sprite name=Soft>");
    EXPECT_EQ(InLevel("Shop/Element")->GetComponent<RecordingBuyElement>()->calls, (std::vector<std::string>{"Restore"}));
    EXPECT_FALSE(InLevel("Shop/Show")->GetComponent<AnimationPlayer>()->IsPlaying());
    EXPECT_TRUE(buyEvents.empty());  // restored, not bought by the player
    EXPECT_TRUE(InLevel("After")->ActiveSelf());  // its dependency came back bought
    EXPECT_FALSE(Point("Other")->IsBought());
    EXPECT_TRUE(InLevel("Other/Body")->ActiveSelf());
    // After is shown because Shop is bought, but its own record has another kind, so no purchase
    // is restored for it.
    EXPECT_FALSE(Point("After")->IsBought());
}

TEST_F(PointsRegistryTest, ReplayingALevelRestoresItsPointsFromTheAutosaveAndTheNextLevelStartsFresh) {
    const json priced = {{"_overrideConfig", true},
                         {"_localConfig",
                          {{"Type", "BuyPoint"},
                           {"Prices", {{{"Level", 0}, {"Prices", {{{"ParamType", "Soft"}, {"BaseValue", 100}}}}}}}}}};
    const std::vector<json> level = {BuyPointObject("Shop", {0, 0, 0}, json::object(),
                                       {{{"name", "Element"}, {"components", {{{"type", "RecordingBuyElement"}}}}}}),
                        BuyPointObject("Piggy", {4, 0, 0}, priced)};
    AddLevel(1, level);
    AddLevel(2, level);
    // The snapshot brings 500 soft, enough for Shop's first price of 100.
    StoreSnapshot(1, {});
    Start();
    TapAt({0, 0, 0});
    Point("Piggy")->Buy(GameParamType::Soft, 12.7f);
    backend.RunSeconds(3.1f);  // the autosave
    auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->PointsData.Points.size(), 2u);
    const PointData& shopData = stored->PointsData.Points[0];
    EXPECT_EQ(std::tie(shopData.Region, shopData.Id, shopData.Level, shopData.Type, shopData.RemainingMoney, shopData.IsBought),
              std::make_tuple(1, 0, 1, PointType::BuyPoint, 0, true));
    const PointData& piggyData = stored->PointsData.Points[1];
    // The amount is stored as a whole number, so 12.7 becomes 12.
    EXPECT_EQ(std::tie(piggyData.Region, piggyData.Id, piggyData.Level, piggyData.RemainingMoney, piggyData.IsBought),
              std::make_tuple(1, 1, 0, 12, false));

    // Without IncLevel the same level loads again, so its region is still 1 and the stored records
    // match.
    levels->LoadNextLevel();  // the end-of-level window's Restart
    backend.RunFrame();
    auto* shop = Point<BuyPointView>("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsBought());
    EXPECT_FALSE(InLevel("Shop/Body")->ActiveSelf());
    EXPECT_EQ(InLevel("Shop/Element")->GetComponent<RecordingBuyElement>()->calls, (std::vector<std::string>{"Restore"}));
    EXPECT_FLOAT_EQ(Point("Piggy")->Prices[0].Current, 12.f);
    // 100 minus the restored 12 leaves 88; the lost 0.7 has to be paid again.
    EXPECT_EQ(InLevel("Piggy/Label")->GetComponent<TextMesh>()->Text(), "Buy\n88<sprite name=Soft>");

    game->IncLevel();
    levels->LoadNextLevel();  // Continue
    backend.RunFrame();
    ASSERT_EQ(levels->CurrentLevel()->Id(), 2);
    // Both levels hold the same objects with the same ids, so only the region, now 2, keeps the
    // records of level 1 out.
    EXPECT_FALSE(Point("Shop")->IsBought());
    EXPECT_TRUE(InLevel("Shop/Body")->ActiveSelf());
    EXPECT_EQ(InLevel("Shop/Element")->GetComponent<RecordingBuyElement>()->calls, (std::vector<std::string>{"Block"}));
    EXPECT_FLOAT_EQ(Point("Piggy")->Prices[0].Current, 0.f);
    EXPECT_EQ(Point("Shop")->Region(), 2);
}

TEST_F(PointsRegistryTest, PastTheLastTemplateTheRepeatedLevelDoesNotTakeTheEarlierPlaysPoints) {
    AddLevel(1, {BuyPointObject("Shop", {0, 0, 0})});
    // The player is at level 3 while only template 1 exists, so that template is played again as
    // region 3. The stored record fits in id and kind but has region 1.
    StoreSnapshot(3, {{1, 0, 1, PointType::BuyPoint, 0, true}});
    Start(json::array({BuyPointConfig()}), 1);
    ASSERT_EQ(levels->CurrentLevel()->Id(), 1);
    EXPECT_EQ(Point("Shop")->Region(), 3);
    EXPECT_FALSE(Point("Shop")->IsBought());
}

}  // namespace
}  // namespace fl::test
