/*
 * Keeps the start screen's currency and level labels in step with the game parameters while the
 * window is open, and starts play from its button. Open looks the parameters up, subscribes to
 * their update events and draws the labels once; after that the events redraw them. Close drops
 * the subscriptions, and pressing play closes the window before starting the level.
 */
#include "ui/windows/game/MainWindow.h"

#include "content/PrettyPrint.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"

namespace fl {

// Copies only the scene references. Services and parameters stay null, so a copy needs its own
// Inject and Open before it can follow anything.
MainWindow::MainWindow(const MainWindow& other)
    : BaseWindow(other),
      _softText(other._softText),
      _hardText(other._hardText),
      _levelText(other._levelText),
      _playButton(other._playButton) {}

void MainWindow::Inject(Container& container) {
    BaseWindow::Inject(container);
    _params = container.TryResolve<GameParamFactory>();
    _levels = container.TryResolve<LevelSystem>();
}

void MainWindow::Init() {
    if (BaseButton* play = _playButton.Get())
        play->SetCallback({this, &MainWindow::OnPressedPlay});
    BaseWindow::Init();
}

void MainWindow::OnPressedPlay() {
    Close();
    // Close has already removed the parameter listeners by now, so changes made while the level
    // starts do not redraw this window.
    if (_levels)
        _levels->PlayLevel();
}

void MainWindow::Open(const EventArgs& list) {
    // A replayed open binds the displays once, not twice.
    Unbind();
    if (_params) {
        _soft = _params->GetParam<GameSystem>(GameParamType::Soft);
        _hard = _params->GetParam<GameSystem>(GameParamType::Hard);
        _level = _params->GetParam<GameSystem>(GameParamType::Level);
    }
    if (_soft)
        _soft->UpdatedEvent.Add(this, &MainWindow::OnUpdateSoft);
    if (_hard)
        _hard->UpdatedEvent.Add(this, &MainWindow::OnUpdateHard);
    if (_level)
        _level->UpdatedEvent.Add(this, &MainWindow::UpdateLevelText);
    // The events report later changes only, so the current values are drawn by hand here.
    OnUpdateSoft();
    OnUpdateHard();
    UpdateLevelText();
    BaseWindow::Open(list);
}

void MainWindow::Close() {
    Unbind();
    BaseWindow::Close();
}

void MainWindow::Unbind() {
    if (_soft)
        _soft->UpdatedEvent.Remove(this, &MainWindow::OnUpdateSoft);
    if (_hard)
        _hard->UpdatedEvent.Remove(this, &MainWindow::OnUpdateHard);
    if (_level)
        _level->UpdatedEvent.Remove(this, &MainWindow::UpdateLevelText);
}

void MainWindow::OnUpdateSoft() {
    // A missing parameter shows as 0 instead of leaving the label's old text.
    if (TextLabel* label = _softText.Get())
        label->SetText(PrettyPrint::ToFormattedString(_soft ? _soft->Value() : 0.f, "0.##"));
}

void MainWindow::OnUpdateHard() {
    if (TextLabel* label = _hardText.Get())
        label->SetText(ToText(_hard ? _hard->Value() : 0.f));
}

void MainWindow::UpdateLevelText() {
    if (TextLabel* label = _levelText.Get())
        label->SetText(Format("LEVEL {0}", _level ? _level->Value() : 0.f));
}

void MainWindow::UpdateCurrency() {
    OnUpdateSoft();
    OnUpdateHard();
}

void MainWindow::Fields(FieldVisitor& v) {
    BaseWindow::Fields(v);
    v("_softText", _softText);
    v("_hardText", _hardText);
    v("_levelText", _levelText);
    v("_playButton", _playButton);
}

}  // namespace fl
