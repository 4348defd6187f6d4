/*
 * Shows the soft reward passed to Open and pays it out when the player presses play. Open stores
 * the amount, so the label and the later payout use the same number, and the press then moves the
 * player on to the next level.
 */
#include "ui/windows/game/VictoryWindow.h"

#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"

namespace fl {

void VictoryWindow::Inject(Container& container) {
    BaseWindow::Inject(container);
    _levels = container.TryResolve<LevelSystem>();
    _game = container.TryResolve<GameSystem>();
}

void VictoryWindow::Init() {
    if (BaseButton* play = _playButton.Get())
        play->SetCallback({this, &VictoryWindow::OnPressedPlay});
    BaseWindow::Init();
}

void VictoryWindow::Open(const EventArgs& list) {
    _soft = list.empty() ? 0 : EventArgInt(list[0], 0);
    if (TextLabel* label = _rewardText.Get())
        label->SetText(Format("+{0}", _soft));
    BaseWindow::Open(list);
}

void VictoryWindow::OnPressedPlay() {
    if (_game) {
        _game->AddCurrency(GameParamType::Soft, static_cast<float>(_soft));
        // Raised before the load below is requested, so the new level number is already in place
        // when loading starts.
        _game->IncLevel();
    }
    Close();
    if (_levels)
        _levels->LoadNextLevel();
}

void VictoryWindow::Fields(FieldVisitor& v) {
    BaseWindow::Fields(v);
    v("_rewardText", _rewardText);
    v("_playButton", _playButton);
}

}  // namespace fl
