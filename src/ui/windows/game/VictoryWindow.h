#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

class GameSystem;
class LevelSystem;

// A level-won screen with a soft-currency reward (the first open argument, an int).
class VictoryWindow final : public BaseWindow {
    FL_COMPONENT(VictoryWindow)

public:
    VictoryWindow() = default;
    VictoryWindow(const VictoryWindow& other)
        : BaseWindow(other), _rewardText(other._rewardText), _playButton(other._playButton) {}

    void Inject(Container& container) override;
    void Init() override;
    // No arguments: a reward of 0. A first argument that is not a number also counts as 0.
    void Open(const EventArgs& list) override;

    // Pays the reward, raises the level, closes, then loads the next level.
    void OnPressedPlay();
    int Reward() const { return _soft; }

    void Fields(FieldVisitor& v) override;

private:
    Ref<TextLabel> _rewardText;
    Ref<BaseButton> _playButton;
    LevelSystem* _levels = nullptr;
    GameSystem* _game = nullptr;
    int _soft = 0;
};

}  // namespace fl
