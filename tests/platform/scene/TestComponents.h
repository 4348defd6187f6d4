/*
 * Supplies the component and record types that scene tests fill from documents. Each Fields method
 * hands its members to a FieldVisitor under the names a document uses, so one list serves reading
 * and writing alike.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

namespace fl::test {

// The gap between 0 and 3 keeps values apart from positions: Pear is second in the list but has
// the value 3.
enum class Fruit { Apple = 0, Pear = 3 };

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual int Health() const = 0;
};

struct Stop {
    std::string name;
    float wait = 0.f;
    Ref<GameObject> marker;
    // The document keys are capitalised and the members are not, so a document sets wait through
    // "Wait".
    void Fields(FieldVisitor& v) {
        v("Name", name);
        v("Wait", wait);
        v("Marker", marker);
    }
};

// Exercises every kind of field the documents and clones support.
class Probe : public Component, public IHealth {
    FL_COMPONENT(Probe)

public:
    int _id = 0;
    float _speed = 1.f;
    bool _flag = false;
    std::string _label;
    Vector3 _offset;
    Quaternion _turn;
    Color _tint = Color::White();
    Fruit _fruit = Fruit::Apple;
    Ref<GameObject> _target;
    Ref<Probe> _peer;
    Ref<IHealth> _health;
    Ref<Transform> _anchor;
    std::vector<int> _numbers;
    std::vector<Ref<Probe>> _others;
    std::vector<Stop> _stops;
    Event<> Changed;  // runtime only, never copied
    int destroyedCalls = 0;

    int Health() const override { return _id * 10; }
    // The count goes up before the hook runs, so onDestroy sees itself included. Calling an empty
    // std::function would throw, hence the test.
    void OnDestroy() override { ++destroyedCalls; if (onDestroy) onDestroy(*this); }
    std::function<void(Probe&)> onDestroy;

    // Changed, destroyedCalls and onDestroy are left out, so no visitor sees them.
    void Fields(FieldVisitor& v) override {
        v("_id", _id);
        v("_speed", _speed);
        v("_flag", _flag);
        v("_label", _label);
        v("_offset", _offset);
        v("_turn", _turn);
        v("_tint", _tint);
        v("_fruit", _fruit);
        v("_target", _target);
        v("_peer", _peer);
        v("_health", _health);
        v("_anchor", _anchor);
        v("_numbers", _numbers);
        v("_others", _others);
        v("_stops", _stops);
    }
};

class Marker final : public Component {
    FL_COMPONENT(Marker)
};

// Derives from Probe: found as a Probe by interface lookups, never by exact-type lookups.
class SpecialProbe final : public Probe {
    FL_COMPONENT(SpecialProbe)
};

}  // namespace fl::test

// The numbers are given by hand and must match the enumerators of Fruit.
FL_ENUM_NAMES(fl::test::Fruit, {0, "Apple"}, {3, "Pear"});
