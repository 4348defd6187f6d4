/*
 * Prices, draws and sells one upgrade row. Redraw reads the game level and the balance, and leaves
 * behind the price and balance row that a later press relies on, so it must run before the row can
 * sell a capacity upgrade. A press checks that the upgrade is for sale, affordable and has a
 * parameter to raise, then pays, raises it and redraws.
 */
#include "ui/windows/game/SkillsWindowItem.h"

#include "balance/GameBalanceConfigs.h"
#include "content/PrettyPrint.h"
#include "core/GameSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "ui/widgets/UIFactory.h"

namespace fl {

void SkillsWindowItem::Inject(Container& container) {
    _params = container.TryResolve<GameParamFactory>();
    _game = container.TryResolve<GameSystem>();
    _uiFactory = container.TryResolve<UIFactory>();
    _balance = container.TryResolve<GameBalanceConfigs>();
}

void SkillsWindowItem::Init() {
    if (BaseButton* button = _button.Get()) button->SetCallback({this, &SkillsWindowItem::OnPressedButton});
}

void SkillsWindowItem::Redraw() {
    _levelParam = _params ? _params->GetParam<GameSystem>(GameParamType::Level) : nullptr;
    const float level = _levelParam ? _levelParam->Value() : 0.f;
    if (_type == GameParamType::Capacity) {
        // Cleared before the search, so a balance without a capacity row leaves null here and the
        // press handler refuses the sale.
        _config = nullptr;
        if (_balance) {
            for (const SkillConfig& skill : _balance->DefaultBalance().Skills) {
                if (skill.Type == GameParamType::Capacity) {
                    // The first capacity row wins; the pointer refers into the balance's own list
                    // and is looked up again on each redraw.
                    _config = &skill;
                    break;
                }
            }
        }
        if (_config) {
            // With a PriceStep of 25 at game level 3 the price is 75.
            _price = _config->PriceStep * level;
            if (TextLabel* label = _priceText.Get()) label->SetText(Format("<sprite name=Soft>{0}", _price));
        }
        if (TextLabel* label = _bonusText.Get()) label->SetText(PrettyPrint::ToLocalized("SKILL_CAPACITY_TEXT"));
    }
    if (TextLabel* label = _levelText.Get()) label->SetText(Format(PrettyPrint::ToLocalized("LEVEL_TEXT"), level));
}

void SkillsWindowItem::OnPressedButton() {
    if (!_game || !_params) return;
    if (_type == GameParamType::Capacity && !_config) {
        // A price of 0 would give the upgrade away: without its balance row it is not for sale.
        Log::Warning("Skills: the balance has no Capacity skill; the upgrade is not for sale");
        return;
    }
    const GameParam* soft = _params->GetParam<GameSystem>(GameParamType::Soft);
    // Having exactly the price is enough: 75 soft buys at 75, while 74 gets the message.
    if (!soft || _price > soft->Value()) {
        if (_uiFactory) _uiFactory->SpawnMessage(NOT_ENOUGH_GOLD);
        return;
    }
    // The upgrade needs somewhere to land before anything is paid for it.
    GameParam* capacity = _type == GameParamType::Capacity ? _params->GetParam<GameSystem>(GameParamType::CapacityLevel) : nullptr;
    if (_type == GameParamType::Capacity && !capacity) {
        Log::Warning("Skills: no CapacityLevel parameter to raise; nothing is bought");
        return;
    }
    // Reached only after the checks above, so a refused purchase leaves both the currency and the
    // capacity level untouched.
    _game->SpendCurrency(GameParamType::Soft, _price, SpendCurrencyPlace::None);
    if (capacity) capacity->SetValue(capacity->Value() + 1.f, true);
    Redraw();
}

void SkillsWindowItem::Fields(FieldVisitor& v) {
    v("_type", _type);
    v("_levelText", _levelText);
    v("_priceText", _priceText);
    v("_bonusText", _bonusText);
    v("_button", _button);
}

}  // namespace fl
