#pragma once
// One number for the whole state of a world: every object's path, activity and placement, and
// every component's type, enabled flag and field values. Two runs that end in the same hash ended
// in the same state, so far as scene data can describe it.
#include <cstddef>
#include <cstdint>

namespace engine {

class World;

struct StateHash {
    uint64_t value = 0;
    size_t objects = 0;
    size_t fields = 0;        // field values hashed
    size_t opaqueFields = 0;  // fields of a kind the hash cannot look into (counted by kind only)
};

StateHash HashWorldState(World& world);

}  // namespace engine
