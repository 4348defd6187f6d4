#pragma once

#include <vector>

#include "platform/scene/FieldVisitor.h"
#include "platform/tween/AnimationCurve.h"

namespace fl {

// One key of an authored curve, as documents write it.
struct CurveKeyRecord {
    float Time = 0.f;
    float Value = 0.f;
    float InTangent = 0.f;
    float OutTangent = 0.f;

    void Fields(FieldVisitor& v) {
        v("Time", Time);
        v("Value", Value);
        v("InTangent", InTangent);
        v("OutTangent", OutTangent);
    }
};

// Lets an AnimationCurve field take part in a Fields() list: {"Keys": [{"Time": 0, ...}, ...]}.
// The curve has no field list of its own, so this reads its keys out and writes them back.
struct CurveField {
    AnimationCurve& Curve;

    void Fields(FieldVisitor& v) {
        std::vector<CurveKeyRecord> keys;
        keys.reserve(Curve.Length());
        for (const Keyframe& key : Curve.Keys())
            keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
        v("Keys", keys);
        AnimationCurve rebuilt;
        for (const CurveKeyRecord& key : keys)
            rebuilt.AddKey(Keyframe{key.Time, key.Value, key.InTangent, key.OutTangent});
        Curve = rebuilt;
    }
};

inline void VisitCurve(FieldVisitor& v, const char* name, AnimationCurve& curve) {
    CurveField field{curve};
    v(name, field);
}

}  // namespace fl
