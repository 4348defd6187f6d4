/*
 * Shows the soft and hard currency and the level, and offers a button that starts play. Widget
 * references are exposed through Fields, services arrive in Inject, and Open looks up the
 * parameters whose events drive the labels.
 */
#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

class GameParam;
class GameParamFactory;
class LevelSystem;

// The start screen: currencies, the level reached and the play button.
class MainWindow final : public BaseWindow {
    FL_COMPONENT(MainWindow)

public:
    MainWindow() = default;
    MainWindow(const MainWindow& other);

    void Inject(Container& container) override;
    void Init() override;
    void Open(const EventArgs& list) override;
    void Close() override;

    void OnPressedPlay();
    void OnUpdateSoft();
    void OnUpdateHard();
    void UpdateLevelText();
    void UpdateCurrency();

    void Fields(FieldVisitor& v) override;

private:
    // Removes the listeners that Open adds; does nothing before the first Open, when the
    // parameters are still null.
    void Unbind();

    Ref<TextLabel> _softText;
    Ref<TextLabel> _hardText;
    Ref<TextLabel> _levelText;
    Ref<BaseButton> _playButton;
    GameParamFactory* _params = nullptr;
    LevelSystem* _levels = nullptr;
    GameParam* _soft = nullptr;
    GameParam* _hard = nullptr;
    GameParam* _level = nullptr;
};

}  // namespace fl
