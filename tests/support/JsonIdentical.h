#pragma once

#include <cstring>

#include "platform/io/Json.h"

namespace fl::test {

// Stricter than ==, which calls 1u, -0 and 1.0 equal and 0.0 equal to -0.0: the same structure,
// the same kind of every number and the same bits of every float.
inline bool JsonIdentical(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            const auto& left = a.get_ref<const Json::object_t&>();
            const auto& right = b.get_ref<const Json::object_t&>();
            if (left.size() != right.size()) return false;
            for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r) {
                if (l->first != r->first || !JsonIdentical(l->second, r->second)) return false;
            }
            return true;
        }
        case Json::value_t::array: {
            const auto& left = a.get_ref<const Json::array_t&>();
            const auto& right = b.get_ref<const Json::array_t&>();
            if (left.size() != right.size()) return false;
            for (std::size_t i = 0; i < left.size(); ++i) {
                if (!JsonIdentical(left[i], right[i])) return false;
            }
            return true;
        }
        case Json::value_t::number_float: {
            const double left = a.get_ref<const Json::number_float_t&>();
            const double right = b.get_ref<const Json::number_float_t&>();
            return std::memcmp(&left, &right, sizeof left) == 0;
        }
        default:
            return a == b;
    }
}

}  // namespace fl::test
