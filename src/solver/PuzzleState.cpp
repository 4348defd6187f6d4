/*
 * Flattens a puzzle state into a byte string and a per-tile train lookup. The key has a fixed
 * field order, and each body follows its length, so bodies of different sizes cannot run together.
 */
#include "solver/PuzzleState.h"

namespace fl {
namespace {

// Two bytes, low one first: 258 becomes 2, then 1. Bits above the low 16 are dropped.
void PutNumber(std::string& key, int value) {
    key.push_back(static_cast<char>(value & 0xFF));
    key.push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

std::string PuzzleState::Key() const {
    std::string key;
    Key(key);
    return key;
}

void PuzzleState::Key(std::string& key) const {
    key.clear();
    PutNumber(key, Step);
    key.push_back(Waiting ? 1 : 0);
    for (const PuzzleTrain& train : Trains) {
        PutNumber(key, train.Step);
        key.push_back(train.Entering ? 1 : 0);
        PutNumber(key, static_cast<int>(train.Body.size()));
        // Either end leads alike, so a train and its mirror image are one state.
        if (!train.Entering && train.Body.front() > train.Body.back()) {
            // A body 7, 4, 2 is written as 2, 4, 7, just as its mirror image is.
            for (auto tile = train.Body.rbegin(); tile != train.Body.rend(); ++tile) PutNumber(key, *tile);
        } else {
            for (int tile : train.Body) PutNumber(key, tile);
        }
    }
    char bits = 0;
    for (size_t i = 0; i < Complete.size(); ++i) {
        if (Complete[i]) bits = static_cast<char>(bits | (1 << (i % 8)));
        // Flushes a part-filled last byte too: 10 flags give two bytes.
        if (i % 8 == 7 || i + 1 == Complete.size()) {
            key.push_back(bits);
            bits = 0;
        }
    }
}

std::vector<int> PuzzleState::Occupancy(size_t tileCount) const {
    std::vector<int> occupancy(tileCount, -1);
    for (size_t i = 0; i < Trains.size(); ++i) {
        for (int tile : Trains[i].Body) occupancy[static_cast<size_t>(tile)] = static_cast<int>(i);
    }
    return occupancy;
}

}  // namespace fl
