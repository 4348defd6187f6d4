/*
 * Passes the stored key and user id to the ad SDK before starting it; the SDK object is a
 * RecordingAdMediationSdk, created with the wrapper.
 */
#include "services/ads/MediationWrapper.h"

#include "services/sdk/RecordingAdMediationSdk.h"

namespace fl {

MediationWrapper::MediationWrapper(std::string sdkKey, std::string userId)
    : _sdkKey(std::move(sdkKey)),
      _userId(std::move(userId)),
      _sdk(std::make_unique<RecordingAdMediationSdk>()) {}

void MediationWrapper::Init() {
    _sdk->SetSdkKey(_sdkKey);
    _sdk->SetUserId(_userId);
    _sdk->SetVerboseLogging(true);
    _sdk->Initialize();
}

}  // namespace fl
