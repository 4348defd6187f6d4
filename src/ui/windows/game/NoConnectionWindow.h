#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

class ConnectionSystem;

// Tells the player the game's host cannot be reached and lets them check again. It stays open
// either way: whoever opened it decides what a success means.
class NoConnectionWindow final : public BaseWindow {
    FL_COMPONENT(NoConnectionWindow)

public:
    NoConnectionWindow() = default;
    NoConnectionWindow(const NoConnectionWindow& other)
        : BaseWindow(other), _title(other._title), _text(other._text), _button(other._button) {}

    void Inject(Container& container) override;
    void Init() override;
    void UpdateLocalization() override;

    // Listens for the answer, then starts a check that also takes the server time. Every press
    // listens once more; each success stops one of those listens.
    void OnPressedCheck();
    void OnConnected(bool success);

    void Fields(FieldVisitor& v) override;

private:
    Ref<TextLabel> _title;
    Ref<TextLabel> _text;
    Ref<BaseButton> _button;
    ConnectionSystem* _connection = nullptr;
};

}  // namespace fl
