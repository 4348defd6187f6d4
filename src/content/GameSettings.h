#pragma once

#include "content/ISnapshotSaver.h"
#include "platform/events/Event.h"

namespace fl {

// The player's switches for music, sound and push notifications. They live in memory only:
// each change saves the snapshot (which does not hold them), so every run starts with music
// and sound on and notifications off.
//
// One shared instance, created by the container: bind the save system under ISnapshotSaver
// before it, then Bind<GameSettings>() resolves the constructor argument.
class GameSettings {
public:
    GameSettings() = default;
    explicit GameSettings(ISnapshotSaver& save) : _save(&save) {}

    // None: changes are not saved (tools and tests without a save system).
    void SetSaver(ISnapshotSaver* save) { _save = save; }

    bool IsMuteMusic() const { return _muteMusic; }
    bool IsMuteSound() const { return _muteSound; }
    bool IsDisablePushNotifications() const { return _disablePushNotifications; }

    bool MuteMusic() const { return _muteMusic; }
    void MuteMusic(bool mute) { SetMuteMusic(mute); }
    bool MuteSound() const { return _muteSound; }
    void MuteSound(bool mute) { SetMuteSound(mute); }
    bool DisablePushNotifications() const { return _disablePushNotifications; }
    void DisablePushNotifications(bool value) { SetDisablePushNotification(value); }

    // Store, save the snapshot, then tell listeners, so they see the saved value.
    void SetMuteMusic(bool mute);
    void SetMuteSound(bool mute);
    void SetDisablePushNotification(bool value);

    // The switches are not part of the snapshot, so there is nothing of their own to write.
    void Save() {}
    // The three switches only; no save and no events.
    void CopyFrom(const GameSettings& source);

    Event<> SoundChangedEvent;
    Event<> NotificationsEvent;

private:
    void SaveSnapshot();

    bool _muteMusic = false;
    bool _muteSound = false;
    bool _disablePushNotifications = true;
    ISnapshotSaver* _save = nullptr;
};

}  // namespace fl
