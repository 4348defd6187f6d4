#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

class GameSystem;
class LevelSystem;

// Shown when the last task of a level is done: on to the next level, or the same one again.
// Its buttons do not close it: it is a stack window that the next level's GameWindow closes.
class EndLevelWindow final : public BaseWindow {
    FL_COMPONENT(EndLevelWindow)

public:
    EndLevelWindow() = default;
    EndLevelWindow(const EndLevelWindow& other)
        : BaseWindow(other),
          _title(other._title),
          _continueButton(other._continueButton),
          _restartButton(other._restartButton) {}

    void Inject(Container& container) override;
    void Init() override;
    void UpdateLocalization() override;

    // The level grows by one, then the next level loads.
    void Continue();
    // The same level loads again from its template.
    void Restart();

    void Fields(FieldVisitor& v) override;

private:
    Ref<TextLabel> _title;
    Ref<BaseButton> _continueButton;
    Ref<BaseButton> _restartButton;
    GameSystem* _gameSystem = nullptr;
    LevelSystem* _levelSystem = nullptr;
};

}  // namespace fl
