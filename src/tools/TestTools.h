#pragma once

namespace fl {

// Registered by the scene installer as a home for development-only helpers; holds none yet.
class TestTools {};

}  // namespace fl
