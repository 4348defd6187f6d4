/*
 * Hands out pooled parameters and keeps them in two lists, saved and unsaved, which creation and
 * lookup search by owner and type. Only the unsaved list ever gives parameters back to the pool.
 */
#include "params/GameParamFactory.h"

#include <algorithm>

#include "platform/io/Format.h"
#include "platform/io/Log.h"

namespace fl {

GameParam& GameParamFactory::CreateParam(IGameParam* owner, GameParamType type, float value, bool saved) {
    std::vector<GameParam*>& list = saved ? _savedParams : _params;
    const auto isOwner = [owner](const IGameParam* candidate) { return candidate == owner; };
    // Creating a parameter with 5 and then again with 9 returns the first one, still at 5 unless
    // changed meanwhile. Only the chosen list is searched, so an owner may have the same type in
    // both.
    if (GameParam* existing = FindIn(list, type, isOwner)) return *existing;

    GameParam* param = _paramsPool.Spawn();
    param->Init(owner, type, value);
    list.push_back(param);
    return *param;
}

void GameParamFactory::RemoveParams(const IGameParam* owner) {
    // Collected first: RemoveParam edits the list being walked.
    std::vector<GameParam*> owned;
    for (GameParam* param : _params) {
        if (param->Owner() == owner) owned.push_back(param);
    }
    for (GameParam* param : owned) RemoveParam(*param);
}

void GameParamFactory::RemoveParam(GameParam& param) {
    const auto found = std::find(_params.begin(), _params.end(), &param);
    if (found == _params.end()) {
        const bool isSaved = std::find(_savedParams.begin(), _savedParams.end(), &param) != _savedParams.end();
        Log::Warning(Format("GameParamFactory: RemoveParam of {0} parameter {1} ignored",
                            isSaved ? "a saved" : "an unknown", EnumName(param.Type())));
        return;
    }
    // Off the list before it is pooled, so no lookup can return a parameter that is free for
    // re-use.
    _params.erase(found);
    _paramsPool.Despawn(&param);
}

GameParam* GameParamFactory::GetParam(const IGameParam* owner, GameParamType type) const {
    const auto isOwner = [owner](const IGameParam* candidate) { return candidate == owner; };
    if (GameParam* saved = FindIn(_savedParams, type, isOwner)) return saved;
    return FindIn(_params, type, isOwner);
}

float GameParamFactory::GetParamValue(const IGameParam* owner, GameParamType type) const {
    const GameParam* param = GetParam(owner, type);
    // A result of 0 can mean a missing parameter or one whose value is 0; GetParam tells them
    // apart.
    return param ? param->Value() : 0.f;
}

}  // namespace fl
