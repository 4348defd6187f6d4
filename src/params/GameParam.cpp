/*
 * Holds one number and raises UpdatedEvent after the write, so handlers read the new value. Init
 * is silent; Reset drops the subscribers first.
 */
#include "params/GameParam.h"

namespace fl {

void GameParam::Init(IGameParam* owner, GameParamType type, float value) {
    _owner = owner;
    _type = type;
    _value = value;
}

void GameParam::Change(float value) {
    _value += value;
    UpdatedEvent.Invoke();
}

void GameParam::SetValue(float value, bool updateEvent) {
    _value = value;
    if (updateEvent) UpdatedEvent.Invoke();
}

void GameParam::Reset() {
    UpdatedEvent.Clear();
    Init(nullptr, GameParamType::None, 0.f);
}

}  // namespace fl
