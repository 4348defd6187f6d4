/*
 * Turns math values into text for test output: vectors and quaternions as bracketed components, a
 * Color through its ToHex. The functions are inline so that several test files can include this
 * header without duplicate definitions.
 */
#pragma once

#include <ostream>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Readable failure messages: GoogleTest finds these through argument-dependent lookup.
namespace fl {

inline void PrintTo(Vector2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
    *os << c.ToHex();
}

}  // namespace fl
