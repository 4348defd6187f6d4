#pragma once

#include "balance/GameParamType.h"
#include "params/IGameParam.h"
#include "platform/events/Event.h"

namespace fl {

// One named number of one owner (a currency, the level reached, a capacity). Pooled: the factory
// hands it out and takes it back.
class GameParam {
public:
    GameParam() = default;
    virtual ~GameParam() = default;
    GameParam(const GameParam&) = delete;
    GameParam& operator=(const GameParam&) = delete;

    // Raised after Change, and after SetValue when asked to.
    Event<> UpdatedEvent;

    IGameParam* Owner() const { return _owner; }
    void SetOwner(IGameParam* owner) { _owner = owner; }
    GameParamType Type() const { return _type; }
    void SetType(GameParamType type) { _type = type; }
    float Value() const { return _value; }
    // Plain write: no event. Displays only refresh through Change or SetValue(value, true).
    void SetValue(float value) { _value = value; }

    void Init(IGameParam* owner, GameParamType type, float value);
    void Change(float value);
    virtual void SetValue(float value, bool updateEvent);

    // Pool hand-out: a re-used parameter starts blank, without the previous owner's subscribers.
    void Reset();

private:
    IGameParam* _owner = nullptr;
    GameParamType _type = GameParamType::None;
    float _value = 0.f;
};

}  // namespace fl
