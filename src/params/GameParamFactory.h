#pragma once

#include <vector>

#include "balance/GameParamType.h"
#include "params/GameParam.h"
#include "params/IGameParam.h"
#include "platform/container/MemoryPool.h"

namespace fl {

// The one registry of game parameters. Saved parameters (everything the save writes) live for
// the whole run; unsaved ones live until their owner removes them. Each list holds a given
// (owner, type) at most once.
class GameParamFactory {
public:
    explicit GameParamFactory(MemoryPool<GameParam>& paramsPool) : _paramsPool(paramsPool) {}
    GameParamFactory(const GameParamFactory&) = delete;
    GameParamFactory& operator=(const GameParamFactory&) = delete;

    const std::vector<GameParam*>& SavedParams() const { return _savedParams; }

    // An existing (owner, type) in the chosen list is returned as it is: `value` only seeds a new one.
    GameParam& CreateParam(IGameParam* owner, GameParamType type, float value, bool saved);
    // Unsaved parameters of the owner only; saved ones are never removed.
    void RemoveParams(const IGameParam* owner);
    // Back to the pool. Only an unsaved parameter of this factory is taken; anything else is
    // refused with a log line, since pooling it would hand one object to two owners.
    void RemoveParam(GameParam& param);

    // Saved first, then unsaved; none when neither has it.
    GameParam* GetParam(const IGameParam* owner, GameParamType type) const;
    template <class T>
    GameParam* GetParam(GameParamType type) const;
    template <class T>
    std::vector<GameParam*> GetSavedParams() const;
    // As GetSavedParams, without building a list (the autosave reads them every few seconds).
    template <class T, class Visit>
    void ForEachSavedParam(Visit visit) const {
        for (GameParam* param : _savedParams) {
            if (dynamic_cast<const T*>(param->Owner()) != nullptr) visit(*param);
        }
    }

    float GetParamValue(const IGameParam* owner, GameParamType type) const;
    template <class T>
    float GetParamValue(GameParamType type) const;

private:
    template <class Match>
    static GameParam* FindIn(const std::vector<GameParam*>& list, GameParamType type, Match ownerMatches) {
        for (GameParam* param : list) {
            if (param->Type() == type && ownerMatches(param->Owner())) return param;
        }
        return nullptr;
    }

    MemoryPool<GameParam>& _paramsPool;
    std::vector<GameParam*> _params;
    std::vector<GameParam*> _savedParams;
};

template <class T>
GameParam* GameParamFactory::GetParam(GameParamType type) const {
    const auto isT = [](const IGameParam* owner) { return dynamic_cast<const T*>(owner) != nullptr; };
    if (GameParam* saved = FindIn(_savedParams, type, isT)) return saved;
    return FindIn(_params, type, isT);
}

template <class T>
std::vector<GameParam*> GameParamFactory::GetSavedParams() const {
    std::vector<GameParam*> result;
    ForEachSavedParam<T>([&result](GameParam& param) { result.push_back(&param); });
    return result;
}

template <class T>
float GameParamFactory::GetParamValue(GameParamType type) const {
    const GameParam* param = GetParam<T>(type);
    return param ? param->Value() : 0.f;
}

}  // namespace fl
