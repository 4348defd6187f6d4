#pragma once

#include <string>

#include "balance/TutorialStepAction.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// One step of a scripted tutorial. The parameters are text because each action reads them its own way.
struct TutorialConfig {
    int Region = 0;
    int StepId = 0;
    TutorialStepAction StepAction = TutorialStepAction::None;
    std::string StepActionParam1;
    std::string AnalyticsStep;
    std::string StepActionParam2;

    void Fields(FieldVisitor& v) {
        v("Region", Region);
        v("StepId", StepId);
        v("StepAction", StepAction);
        v("StepActionParam1", StepActionParam1);
        v("AnalyticsStep", AnalyticsStep);
        v("StepActionParam2", StepActionParam2);
    }
    bool operator==(const TutorialConfig&) const = default;
};

}  // namespace fl
