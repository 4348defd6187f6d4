/*
 * Keeps the prices, level and bought state of a point, and hides the point while others it depends
 * on are not bought. SetConfig fills Prices and must come before LoadSave, which looks up an entry
 * there. Buy and PayLevel both mark entries paid, raise the level and end in CompleteBuy, which
 * LoadSave also uses for a bought point. CompleteBuy raises OnBought, and that makes dependent
 * points run Check again.
 */
#include "points/BasePointView.h"

#include "core/AppEventProvider.h"
#include "core/GameSystem.h"
#include "params/GameProgressFactory.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/scene/GameObject.h"

namespace fl {

void BasePointView::Inject(Container& container) {
    _appEventProvider = container.TryResolve<AppEventProvider>();
    _gameSystem = container.TryResolve<GameSystem>();
    Progresses = container.TryResolve<GameProgressFactory>();
}

// Visits only the set-up fields; the current level, bought state and paid amount come back through
// LoadSave.
void BasePointView::Fields(FieldVisitor& v) {
    v("_type", _type);
    v("_startLevel", _startLevel);
    v("_overrideConfig", _overrideConfig);
    v("_localConfig", _localConfig);
    v("_dependency", _dependency);
    v("_dependencyList", _dependencyList);
}

void BasePointView::SetConfig(const BasePointConfig* config) {
    _level = _startLevel;
    _config = _overrideConfig ? &_localConfig : config;
    if (_config) {
        for (const CurrencyConfig& currency : _config->Prices) {
            // Levels below the start level can never be the current one, so their prices are left
            // out: with _startLevel 2, entries for levels 0 and 1 are skipped.
            if (currency.Level < _startLevel) continue;
            for (const ParamConfig& price : currency.Prices)
                Prices.push_back({currency.Level, price.ParamType, price.BaseValue, 0.f, false});
        }
    }
    if (_dependency) {
        for (const Ref<BasePointView>& dependency : _dependencyList) {
            if (BasePointView* point = dependency.Get(); point && !point->IsBought())
                point->OnBought.Add(this, &BasePointView::OnDependencyBought);
        }
    }
    Check();
}

// The point that was bought does not matter here: with two dependencies, the first purchase still
// leaves the other one holding this point back, so the whole list is checked.
void BasePointView::OnDependencyBought(BasePointView*) { Check(); }

void BasePointView::Check() {
    bool allBought = true;
    for (const Ref<BasePointView>& dependency : _dependencyList) {
        // An empty slot (a point that is gone) holds nothing back.
        if (BasePointView* point = dependency.Get(); point && !point->IsBought()) {
            allBought = false;
            break;
        }
    }
    GetGameObject()->SetActive(allBought);
}

// Payments add up in the entry of that currency, and the level completes only when all its entries
// are done. With targets of 100 Soft and 5 Hard, paying 60 and then 40 Soft completes the Soft
// entry but still returns false; the 5 Hard then returns true.
bool BasePointView::Buy(GameParamType type, float value) {
    PointPrice* price = nullptr;
    for (PointPrice& entry : Prices) {
        if (entry.Level == _level && entry.Type == type) {
            price = &entry;
            break;
        }
    }
    if (!price) return false;
    price->Current += value;
    price->IsCompleted = price->Current >= price->Target;
    if (!PriceReached(_level)) return false;
    ++_level;
    CompleteBuy(true);
    return true;
}

bool BasePointView::PayLevel() {
    bool priced = false;
    for (PointPrice& entry : Prices) {
        if (entry.Level != _level) continue;
        entry.Current = entry.Target;
        entry.IsCompleted = true;
        priced = true;
    }
    if (!priced) return false;
    // The level rises before CompleteBuy, so overrides and OnBought handlers already see the new
    // level.
    ++_level;
    CompleteBuy(true);
    return true;
}

// Only a player's purchase triggers the BuyPoint event, but OnBought is raised for a restored
// point too, so that points waiting for it can show.
void BasePointView::CompleteBuy(bool byPlayer) {
    if (byPlayer && _appEventProvider) {
        const int level = _gameSystem ? _gameSystem->Level() : 0;
        // One list shared by every point keeps its room, so a purchase during play does not
        // allocate (each point is bought once; the game runs on one thread).
        static EventArgs args;
        // This level is the game system's, not the point's own _level.
        args.assign({static_cast<int>(_type), _id, level});
        _appEventProvider->TriggerEvent(GameEvents::BuyPoint, args);
    }
    // Must be set before OnBought is raised, since a dependent point's Check reads IsBought in its
    // handler.
    _isBought = true;
    OnBought.Invoke(this);
}

void BasePointView::LoadSave(const PointData& data) {
    _region = data.Region;
    _level = data.Level;
    _isBought = data.IsBought;
    // The saved RemainingMoney is the amount already paid, as GetRemainingMoney returns it, so it
    // goes into Current. The level has to be set first, because it selects the entry.
    if (PointPrice* price = FirstPrice(_level)) price->Current = static_cast<float>(data.RemainingMoney);
    if (_isBought)
        CompleteBuy(false);
    else
        Block();
    UpdateInfo();
}

void BasePointView::OnDestroy() {
    for (const Ref<BasePointView>& dependency : _dependencyList) {
        // Takes the handler off again, so that a dependency bought later does not call a destroyed
        // point.
        if (BasePointView* point = dependency.Get()) point->OnBought.Remove(this, &BasePointView::OnDependencyBought);
    }
}

BasePointView::PointPrice* BasePointView::FirstPrice(int level) {
    for (PointPrice& entry : Prices) {
        if (entry.Level == level) return &entry;
    }
    return nullptr;
}

const BasePointView::PointPrice* BasePointView::FirstPrice(int level) const {
    return const_cast<BasePointView*>(this)->FirstPrice(level);
}

int BasePointView::PriceCount(int level) const {
    int count = 0;
    for (const PointPrice& entry : Prices) count += entry.Level == level ? 1 : 0;
    return count;
}

int BasePointView::GetRemainingMoney() const {
    const PointPrice* price = FirstPrice(_level);
    // The fraction is cut off: 12.7 paid gives 12.
    return price ? static_cast<int>(price->Current) : 0;
}

std::string BasePointView::PriceLine(const PointPrice& price) {
    // Shows what is still owed: a target of 100 with 30 paid gives 70.
    return Format("\n{0}<sprite name={1}>", price.Target - price.Current, EnumName(price.Type));
}

std::string BasePointView::GetPriceText() const {
    std::string text = "Buy";
    for (const PointPrice& entry : Prices) {
        if (!entry.IsCompleted) text += PriceLine(entry);
    }
    return text;
}

std::string BasePointView::GetPriceText(int level) const {
    if (IsCap(level)) return "MAX";
    std::string text = level == 0 ? "Buy" : "Upgrade";
    for (const PointPrice& entry : Prices) {
        if (entry.Level == level && !entry.IsCompleted) text += PriceLine(entry);
    }
    return text;
}

bool BasePointView::IsCap(int level) const { return PriceCount(level) < level; }

// A level without entries counts as reached.
bool BasePointView::PriceReached(int level) const {
    for (const PointPrice& entry : Prices) {
        if (entry.Level == level && !entry.IsCompleted) return false;
    }
    return true;
}

bool BasePointView::PriceReached() const {
    for (const PointPrice& entry : Prices) {
        if (!entry.IsCompleted) return false;
    }
    return true;
}

}  // namespace fl
