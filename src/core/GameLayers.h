/*
 * Names physics layers by number and derives single-bit masks from some of them, so masks can be
 * joined with a bitwise or.
 */
#pragma once

namespace fl {

// Physics layers of the game's objects and the masks its ray casts use.
struct GameLayers {
    static constexpr int OBJECT_LAYER = 6;
    static constexpr int PLAYER_LAYER = 7;
    static constexpr int DRAGZONE_LAYER = 10;
    static constexpr int COLLISION_LISTENER_LAYER = 11;
    static constexpr int PEOPLE_LAYER = 13;
    static constexpr int BUY_LAYER = 14;

    static constexpr int OBJECT_MASK = 1 << OBJECT_LAYER;
    static constexpr int DRAGZONE_MASK = 1 << DRAGZONE_LAYER;
    static constexpr int COLLISION_LISTENER_MASK = 1 << COLLISION_LISTENER_LAYER;
    static constexpr int PEOPLE_MASK = 1 << PEOPLE_LAYER;
    static constexpr int BUY_MASK = 1 << BUY_LAYER;
};

// Pins the masks to literal values, for example 1 << 6 = 64. Moving one of these layers stops the
// build until the literal is changed too.
static_assert(GameLayers::OBJECT_MASK == 64 && GameLayers::DRAGZONE_MASK == 1024 &&
              GameLayers::COLLISION_LISTENER_MASK == 2048 && GameLayers::PEOPLE_MASK == 8192 &&
              GameLayers::BUY_MASK == 16384);

}  // namespace fl
