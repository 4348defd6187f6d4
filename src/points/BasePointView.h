#pragma once

#include <string>
#include <vector>

#include "balance/BasePointConfig.h"
#include "balance/GameParamType.h"
#include "balance/PointType.h"
#include "core/BaseView.h"
#include "core/IInvoke.h"
#include "platform/events/Event.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "save/SaveRecords.h"

namespace fl {

class AppEventProvider;
class Container;
class GameProgressFactory;
class GameSystem;

// A configurable object of a level: a kind, a level, prices per level from the balance, a bought
// state and points it waits for. The registry configures, restores, plays and ticks it; the base
// keeps the price bookkeeping so every kind pays and saves the same way.
class BasePointView : public BaseView, public IInvoke {
public:
    // One price entry: what paying currency Type up to Target at point level Level takes.
    struct PointPrice {
        int Level = 0;
        GameParamType Type = GameParamType::None;
        float Target = 0.f;
        float Current = 0.f;
        bool IsCompleted = false;
    };

    // Raised when the point becomes bought, by purchase or by the save.
    Event<BasePointView*> OnBought;
    // Every price entry, in config order.
    std::vector<PointPrice> Prices;

    // Services; Progresses is for the kinds that run timers.
    void Inject(Container& container) override;

    PointType Type() const { return _type; }
    bool IsBought() const { return _isBought; }
    int ID() const { return _id; }
    int Level() const { return _level; }
    int Region() const { return _region; }
    void SetId(int id) { _id = id; }
    void SetRegion(int region) { _region = region; }
    // The config in use: the balance's for the kind, the local one when overridden, or none.
    const BasePointConfig* Config() const { return _config; }

    virtual void SetConfig(const BasePointConfig* config);
    virtual void LoadSave(const PointData& data);
    virtual void Block() {}
    virtual void UpdateInfo() {}
    virtual void Play() {}
    virtual void Tick(float deltaTime) { (void)deltaTime; }
    // Pays `value` of `type` toward the current level; true when that completed the level.
    virtual bool Buy(GameParamType type, float value);
    virtual void CompleteBuy(bool byPlayer);
    void OnDestroy() override;

    // What has been paid toward the first entry of the current level, for the save.
    int GetRemainingMoney() const;
    std::string GetPriceText() const;
    std::string GetPriceText(int level) const;
    bool IsCap(int level) const;
    bool PriceReached(int level) const;
    bool PriceReached() const;
    // Shows the point when every point it depends on is bought, hides it otherwise.
    void Check();

    void Fields(FieldVisitor& v) override;

protected:
    // Pays every entry of the current level in full and completes the purchase; false when the
    // level has no entry.
    bool PayLevel();
    // The first entry of `level`, in list order, or none.
    PointPrice* FirstPrice(int level);
    const PointPrice* FirstPrice(int level) const;
    int PriceCount(int level) const;

    AppEventProvider* _appEventProvider = nullptr;
    GameSystem* _gameSystem = nullptr;
    GameProgressFactory* Progresses = nullptr;

private:
    void OnDependencyBought(BasePointView* point);
    static std::string PriceLine(const PointPrice& price);

    PointType _type = PointType::None;
    int _startLevel = 0;
    bool _overrideConfig = false;
    BasePointConfig _localConfig;
    bool _dependency = false;
    std::vector<Ref<BasePointView>> _dependencyList;

    int _id = 0;
    int _region = 0;
    const BasePointConfig* _config = nullptr;
    bool _isBought = false;
    int _level = 0;
};

}  // namespace fl
