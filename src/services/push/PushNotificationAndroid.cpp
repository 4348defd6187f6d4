/*
 * Turns a title, a text and a delay into a LocalNotification and hands it to the SDK under the
 * caller's id. Init comes first: it registers the channel and fills _channelId, which both sending
 * calls pass along and which is empty until then.
 */
#include "services/push/PushNotificationAndroid.h"

#include <chrono>
#include <ctime>

#include "services/sdk/ILocalNotificationSdk.h"

namespace fl {

// An empty clock falls back on LocalTimeIn; passing one makes FireTime independent of the device's
// clock.
PushNotificationAndroid::PushNotificationAndroid(ILocalNotificationSdk& sdk, std::string applicationId,
                                                 std::string productName, Clock clock)
    : _sdk(sdk),
      _applicationId(std::move(applicationId)),
      _productName(std::move(productName)),
      _clock(clock ? std::move(clock) : Clock(&PushNotificationAndroid::LocalTimeIn)) {}

void PushNotificationAndroid::Init() {
    _channelId = _applicationId;
    _sdk.RegisterChannel(_channelId, _productName, CHANNEL_DESCRIPTION, CHANNEL_IMPORTANCE);
}

void PushNotificationAndroid::SendNotification(int id, const std::string& title, const std::string& text,
                                               int timer) {
    _sdk.SendNotification(CreateNotification(id, title, text, timer), id, _channelId);
}

void PushNotificationAndroid::UpdateScheduledNotification(int id, const std::string& title,
                                                          const std::string& text, int timer) {
    _sdk.UpdateScheduledNotification(id, CreateNotification(id, title, text, timer), _channelId);
}

LocalNotification PushNotificationAndroid::CreateNotification(int, const std::string& title,
                                                              const std::string& text, int timer) {
    // Values follow the field order of LocalNotification. The delay goes in twice, as seconds and
    // as the clock's text.
    return {title, text, SMALL_ICON, LARGE_ICON, timer, _clock(timer)};
}

void PushNotificationAndroid::CancelNotification(int id) {
    _sdk.CancelNotification(id);
}

std::string PushNotificationAndroid::LocalTimeIn(int seconds) {
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() +
                                                                  std::chrono::seconds(seconds));
    std::tm local{};
    localtime_r(&when, &local);
    // The format gives 19 characters for a four-digit year, such as "2026-12-26 09:30:00", so 32
    // bytes leave room for the terminator.
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace fl
