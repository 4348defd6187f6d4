#pragma once

#include "balance/GameParamType.h"
#include "balance/SkillConfig.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

class Container;
class GameBalanceConfigs;
class GameParam;
class GameParamFactory;
class GameSystem;
class UIFactory;

// One row of the skills window: an upgrade of one parameter, bought with soft currency. The
// capacity upgrade costs PriceStep soft per game level reached and raises the saved
// CapacityLevel by one; a purchase that cannot be paid shows "No enough gold!" and spends nothing.
class SkillsWindowItem final : public BaseUIView {
    FL_COMPONENT(SkillsWindowItem)

public:
    static constexpr const char* NOT_ENOUGH_GOLD = "No enough gold!";

    SkillsWindowItem() = default;
    SkillsWindowItem(const SkillsWindowItem& other)
        : BaseUIView(other),
          _type(other._type),
          _levelText(other._levelText),
          _priceText(other._priceText),
          _bonusText(other._bonusText),
          _button(other._button) {}

    void Inject(Container& container) override;
    void Init();
    void Redraw();
    void OnPressedButton();

    GameParamType Type() const { return _type; }
    float Price() const { return _price; }
    BaseButton* Button() const { return _button.Get(); }

    void Fields(FieldVisitor& v) override;

private:
    GameParamType _type = GameParamType::None;
    Ref<TextLabel> _levelText;
    Ref<TextLabel> _priceText;
    Ref<TextLabel> _bonusText;
    Ref<BaseButton> _button;
    GameParamFactory* _params = nullptr;
    GameSystem* _game = nullptr;
    UIFactory* _uiFactory = nullptr;
    GameBalanceConfigs* _balance = nullptr;
    float _price = 0.f;
    GameParam* _levelParam = nullptr;
    const SkillConfig* _config = nullptr;
};

}  // namespace fl
