/*
 * Wires the two buttons of the level-complete window to the game and level systems that Inject
 * looks up. Continue and Restart both end in LoadNextLevel; what sets them apart is that Continue
 * raises the level first, so the new number is in place when the load starts.
 */
#include "ui/windows/game/EndLevelWindow.h"

#include "content/PrettyPrint.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "platform/container/Container.h"

namespace fl {

void EndLevelWindow::Inject(Container& container) {
    BaseWindow::Inject(container);
    // Either system may be absent; the button handlers check each one before use.
    _gameSystem = container.TryResolve<GameSystem>();
    _levelSystem = container.TryResolve<LevelSystem>();
}

void EndLevelWindow::Init() {
    // A button that the scene leaves unassigned is skipped, and the window still initialises.
    if (BaseButton* button = _continueButton.Get())
        button->SetCallback({this, &EndLevelWindow::Continue});
    if (BaseButton* button = _restartButton.Get())
        button->SetCallback({this, &EndLevelWindow::Restart});
    BaseWindow::Init();
}

void EndLevelWindow::UpdateLocalization() {
    if (TextLabel* title = _title.Get())
        title->SetText(PrettyPrint::ToLocalized("LEVEL_COMPLETE_TITLE"));
    if (BaseButton* button = _continueButton.Get())
        button->SetText(PrettyPrint::ToLocalized("CONTINUE_BUTTON_TEXT"));
    if (BaseButton* button = _restartButton.Get())
        button->SetText(PrettyPrint::ToLocalized("RESTART_BUTTON_TEXT"));
}

void EndLevelWindow::Continue() {
    if (_gameSystem)
        _gameSystem->IncLevel();
    if (_levelSystem)
        _levelSystem->LoadNextLevel();
}

void EndLevelWindow::Restart() {
    if (_levelSystem)
        _levelSystem->LoadNextLevel();
}

void EndLevelWindow::Fields(FieldVisitor& v) {
    BaseWindow::Fields(v);
    v("_title", _title);
    v("_continueButton", _continueButton);
    v("_restartButton", _restartButton);
}

}  // namespace fl
