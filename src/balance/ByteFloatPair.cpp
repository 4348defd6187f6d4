/*
 * Passes the byte key through an int, so the range check sees it before narrowing, which would
 * turn 256 into 0.
 */
#include "balance/ByteFloatPair.h"

#include "platform/io/Format.h"
#include "platform/io/Log.h"

namespace fl {

void ByteFloatPair::Fields(FieldVisitor& v) {
    int wide = key;
    v("key", wide);
    if (wide >= 0 && wide <= UINT8_MAX) {
        key = static_cast<uint8_t>(wide);
    } else {
        Log::Error(Format("ByteFloatPair: key {0} is outside 0..255, kept {1}", wide, static_cast<int>(key)));
    }
    v("value", value);
}

}  // namespace fl
