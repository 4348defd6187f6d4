#pragma once

#include <string>

#include "save/SaveRecords.h"
#include "save/Snapshot.h"

namespace fl {

class Container;
class IPreferenceStore;
class ProjectSettings;

// The save behind --level: a returning player who finished the tutorial and stands on a given
// level. It is built with the game's own snapshot code, so it reads back exactly like a save the
// game wrote itself.
class ReturningPlayerSave {
public:
    // Why these settings would not start the game on `level` from the save, or empty: a developer
    // build plays its own level whatever the save says, and ClearSaves erases the save (with the
    // rest of the store) at start-up. Asked before the game starts, so the store stays untouched.
    static std::string Check(int level, const ProjectSettings& settings);

    // The saved Level parameter, the TutorialFinished flag (without it the game throws the save
    // away) and the camera pose. The other parameters are left out, so they start at their
    // defaults as they do for a new player.
    static Snapshot Build(int level, const CameraData& camera);

    // The camera pose the game stores while `level` plays: the level's camera point as the level
    // system places it, under the scene's level parent. A level without a camera point leaves the
    // camera where it is, so then it is the camera's current saved pose.
    static CameraData CameraPose(int level, Container& container);

    // Builds the save, stores it under the snapshot key and flushes the store. Meant for the
    // moment the game is assembled but not started (GameBootstrap::Start's beforeStart): the
    // template catalogue is in place, the scene that places levels exists and nothing has read
    // the store yet. False, with `error`, when the content has no such level (nothing is written)
    // or the store could not be written.
    static bool Write(IPreferenceStore& store, int level, Container& container, std::string& error);

    // Write without the flush: the save is in the store for the game to read, and reaches the
    // file with the caller's next save. False, with `error`, when the content has no such level.
    static bool Place(IPreferenceStore& store, int level, Container& container, std::string& error);

    // The error line of a store that could not be written.
    static std::string NotWritten(int level);
};

}  // namespace fl
