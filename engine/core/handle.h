#pragma once
// Checked handles: an index into the world's slot table plus the generation the slot had when the
// target was registered. When the target is destroyed its slot's generation moves on, so every
// handle to it reads as empty from then on, and a reused slot never answers an old handle.
#include <cstdint>
#include <vector>

namespace engine {

struct SlotId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const SlotId&) const = default;
};

// What a slot holds. Objects and components share one table so that one handle type serves both.
enum class SlotKind : uint8_t { Free, Object, Component };

class HandleTable {
public:
    HandleTable() { slots_.push_back({}); }

    SlotId Add(void* target, SlotKind kind) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.target = target;
        s.kind = kind;
        s.generation = NextGeneration();
        return {index, s.generation};
    }

    void Remove(SlotId id) {
        if (!Valid(id)) return;
        Slot& s = slots_[id.index];
        s.target = nullptr;
        s.kind = SlotKind::Free;
        free_.push_back(id.index);
    }

    bool Valid(SlotId id) const {
        return id.index != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation &&
               slots_[id.index].kind != SlotKind::Free;
    }

    void* Get(SlotId id, SlotKind kind) const {
        if (!Valid(id)) return nullptr;
        const Slot& s = slots_[id.index];
        return s.kind == kind ? s.target : nullptr;
    }

    size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

private:
    // Generations are unique across every table of the process, so a handle kept in a static from
    // an earlier World never answers for an object of a later one that reuses its index.
    static uint32_t NextGeneration() {
        static uint32_t next = 0;
        return ++next;
    }
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 0;
        SlotKind kind = SlotKind::Free;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
