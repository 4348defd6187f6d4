/*
 * Shows localized connection-lost texts and runs a new connection check when the button is
 * pressed. The press subscribes to the connection system's result and then starts the check; a
 * success takes a listener off again.
 */
#include "ui/windows/game/NoConnectionWindow.h"

#include "content/PrettyPrint.h"
#include "platform/container/Container.h"
#include "services/connectivity/ConnectionSystem.h"

namespace fl {

void NoConnectionWindow::Inject(Container& container) {
    BaseWindow::Inject(container);
    _connection = container.TryResolve<ConnectionSystem>();
}

void NoConnectionWindow::Init() {
    if (BaseButton* button = _button.Get())
        button->SetCallback({this, &NoConnectionWindow::OnPressedCheck});
    BaseWindow::Init();
}

void NoConnectionWindow::UpdateLocalization() {
    if (TextLabel* title = _title.Get())
        title->SetText(PrettyPrint::ToLocalized("NOCONNECTION_TITLE"));
    if (TextLabel* text = _text.Get())
        text->SetText(PrettyPrint::ToLocalized("NOCONNECTION_TEXT"));
    if (BaseButton* button = _button.Get())
        button->SetText(PrettyPrint::ToLocalized("NOCONNECTION_BUTTON_TEXT"));
}

void NoConnectionWindow::OnPressedCheck() {
    if (!_connection)
        return;
    // Subscribed before the check starts, so a result raised during the call itself is still
    // heard.
    _connection->Connected.Add(this, &NoConnectionWindow::OnConnected);
    _connection->RunCheckConnection(true);
}

void NoConnectionWindow::OnConnected(bool success) {
    // A failure leaves the listener in place, so a later result can still reach it without another
    // press.
    if (success && _connection)
        _connection->Connected.Remove(this, &NoConnectionWindow::OnConnected);
}

void NoConnectionWindow::Fields(FieldVisitor& v) {
    BaseWindow::Fields(v);
    v("_title", _title);
    v("_text", _text);
    v("_button", _button);
}

}  // namespace fl
