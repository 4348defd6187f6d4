/*
 * Stores the player's switches and passes changes on to the saver and the listeners, with both
 * sound switches sharing one event.
 */
#include "content/GameSettings.h"

namespace fl {

// The old value is not compared, so setting the same value again still saves and notifies.
void GameSettings::SetMuteMusic(bool mute) {
    _muteMusic = mute;
    SaveSnapshot();
    SoundChangedEvent.Invoke();
}

void GameSettings::SetMuteSound(bool mute) {
    _muteSound = mute;
    SaveSnapshot();
    SoundChangedEvent.Invoke();
}

void GameSettings::SetDisablePushNotification(bool value) {
    _disablePushNotifications = value;
    SaveSnapshot();
    NotificationsEvent.Invoke();
}

void GameSettings::CopyFrom(const GameSettings& source) {
    _muteMusic = source._muteMusic;
    _muteSound = source._muteSound;
    _disablePushNotifications = source._disablePushNotifications;
}

void GameSettings::SaveSnapshot() {
    if (_save) _save->Save();
}

}  // namespace fl
