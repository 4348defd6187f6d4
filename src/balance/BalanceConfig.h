/*
 * Gathers the game's scalar settings and its lists of nested configs into one plain record that a
 * FieldVisitor can walk. Fields pairs each member with its document key and hands it over by
 * reference, so a reading visitor can fill it in place. GameBalanceConfigs reads a document into a
 * fresh record, keeps that as the asset and later copies it into play.
 */
#pragma once

#include <vector>

#include "balance/BasePointConfig.h"
#include "balance/CameraMoveConfig.h"
#include "balance/LevelConfig.h"
#include "balance/SkillConfig.h"
#include "balance/TableLayout.h"
#include "balance/TrainMoveType.h"
#include "balance/TutorialConfig.h"
#include "balance/UnitConfig.h"

namespace fl {

// All tuning of the game in one record. Read-only at run time; every value comes from the asset.
struct BalanceConfig {
    static constexpr const char* SHEET_NAME = "Constants";

    float StartSoft = 0.0f;
    int MaxLevels = 0;
    float CollectDelay = 0.0f;
    float YRotation = 0.0f;
    // The member shares its type's name and hides it inside the struct, so the type needs the fl::
    // prefix here and in the camera fields below.
    fl::TrainMoveType TrainMoveType = fl::TrainMoveType::None;
    float PeopleSpawnDistance = 0.0f;
    float PeopleStartSpeed = 0.0f;
    float PeopleDefaultSpeed = 0.0f;
    float BoatSpeed = 0.0f;
    float TimeToShowLadder = 0.0f;
    fl::CameraMoveConfig ChangeCameraPointConfig;
    fl::CameraMoveConfig CameraMoveConfig;
    fl::CameraMoveConfig TutorialCameraMoveConfig;
    std::vector<LevelConfig> Levels;
    std::vector<UnitConfig> Units;
    std::vector<BasePointConfig> Points;
    std::vector<SkillConfig> Skills;
    std::vector<TutorialConfig> Tutorial;

    static fl::TableLayout TableLayout() {
        fl::TableLayout layout;
        layout.TableSheetName = fl::TableSheetName{SHEET_NAME};
        return layout;
    }

    // A new member needs a line here too: one left out is never visited, although the defaulted
    // operator== still compares it.
    void Fields(FieldVisitor& v) {
        v("StartSoft", StartSoft);
        v("MaxLevels", MaxLevels);
        v("CollectDelay", CollectDelay);
        v("YRotation", YRotation);
        v("TrainMoveType", TrainMoveType);
        v("PeopleSpawnDistance", PeopleSpawnDistance);
        v("PeopleStartSpeed", PeopleStartSpeed);
        v("PeopleDefaultSpeed", PeopleDefaultSpeed);
        v("BoatSpeed", BoatSpeed);
        v("TimeToShowLadder", TimeToShowLadder);
        v("ChangeCameraPointConfig", ChangeCameraPointConfig);
        v("CameraMoveConfig", CameraMoveConfig);
        v("TutorialCameraMoveConfig", TutorialCameraMoveConfig);
        v("Levels", Levels);
        v("Units", Units);
        v("Points", Points);
        v("Skills", Skills);
        v("Tutorial", Tutorial);
    }
    bool operator==(const BalanceConfig&) const = default;
};

}  // namespace fl
