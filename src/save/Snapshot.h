#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/SaveRecords.h"

namespace fl {

// The player's whole saved state, stored as one compact JSON text under the preference key
// "snapshot". Each section travels as a JSON text of its own inside the document:
//   {"CameraData":{...},"_gameDataStr":"{...}","_pointsDataStr":"{...}","_flagsDataStr":"{...}",
//    "_cameraDataStr":"{...}"}
// The camera pose is stored twice; on reading, the text inside "_cameraDataStr" wins.
class Snapshot {
public:
    fl::GameData GameData;
    fl::PointsData PointsData;
    fl::FlagData FlagData;
    fl::CameraData CameraData;

    // Fills the four section texts from the sections, then writes the document.
    std::string ToJson();
    // Reads a stored document. None, with `error` saying why, when the text or any section cannot
    // be read (the caller logs it and starts over).
    static std::optional<Snapshot> FromJson(std::string_view text, std::string& error);

    const std::string& GameDataStr() const { return _gameDataStr; }
    const std::string& PointsDataStr() const { return _pointsDataStr; }
    const std::string& FlagsDataStr() const { return _flagsDataStr; }
    const std::string& CameraDataStr() const { return _cameraDataStr; }

private:
    std::string _gameDataStr;
    std::string _pointsDataStr;
    std::string _flagsDataStr;
    std::string _cameraDataStr;
};

}  // namespace fl
