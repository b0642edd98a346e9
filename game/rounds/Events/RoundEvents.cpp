/*
 * Keeps the listener chains behind the bus and the index that lets a Raise find one quickly. Add
 * and Remove update three structures together: the lookup of registered listeners, the per-class
 * chains and the index of chain pointers. A chain that an outer dispatch may be walking is
 * replaced by a copy and parked in `retired_`, so every change to a chain goes through
 * WritableChain or DropEntry.
 */
#include "game/rounds/Events/RoundEvents.h"

#include <cstdint>
#include <functional>

namespace RoundManager::Events {

RoundEvents* RoundEvents::_instance = nullptr;

RoundEvents& RoundEvents::Instance() {
    // Deliberately never deleted: components unregister from their destructors, which may run
    // after static destructors have started.
    if (!_instance) _instance = new RoundEvents();
    return *_instance;
}

RoundEvents::RoundEvents() = default;
RoundEvents::~RoundEvents() = default;

// `call` is left out because the operation already determines it: Bind derives both from the same
// member operation.
bool RoundEvents::_eventDelegate::operator==(const _eventDelegate& other) const {
    return target == other.target && operation == other.operation;
}

size_t RoundEvents::ListenerHash::operator()(const _eventDelegate& d) const {
    const size_t op = std::hash<const void*>{}(d.operation);
    return std::hash<void*>{}(d.target) ^ (op + 0x9e3779b97f4a7c15ull + (op << 6) + (op >> 2));
}

// Marks a dispatch in progress; when the outermost one ends (normally or by an exception), the
// chains replaced meanwhile can go.
void RoundEvents::Add(const std::type_info& type, const _eventDelegate& wrapper) {
    // One lookup serves all classes because a bound operation takes exactly one event class. A
    // duplicate stops here, before the chain is touched.
    if (!delegateLookup.emplace(wrapper, wrapper).second) return;
    if (ChainEntry* entry = EntryOf(type)) {
        WritableChain(*entry).push_back(wrapper);
        return;
    }
    delegates.push_back(ChainEntry{&type, std::make_unique<Chain>(1, wrapper)});
    Reindex();
}

void RoundEvents::Remove(const std::type_info& type, const _eventDelegate& wrapper) {
    const auto found = delegateLookup.find(wrapper);
    if (found == delegateLookup.end()) return;
    const _eventDelegate registered = found->second;
    delegateLookup.erase(found);

    ChainEntry* entry = EntryOf(type);
    if (!entry) return;
    const Chain& current = *entry->chain;
    size_t index = current.size();
    while (index > 0 && !(current[index - 1] == registered)) --index;  // the last occurrence
    if (index == 0) return;
    if (current.size() == 1) {
        DropEntry(*entry);
        return;
    }
    // The index found in the old chain still fits, since a copy keeps the order: removing B from
    // A, B, C finds index 2 and erases position 1.
    Chain& chain = WritableChain(*entry);
    chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(index - 1));
}

const RoundEvents::Chain* RoundEvents::ChainByWalk(const std::type_info& type) const {
    for (const ChainEntry& entry : delegates)
        if (entry.type == &type) return entry.chain.get();
    return nullptr;
}

void RoundEvents::Reindex() {
    index_.fill({});
    // With 64 slots, up to 48 classes are indexed; from 49 on the index stays empty and ChainOf
    // walks the list instead. The free quarter also guarantees that probing meets an empty slot
    // and ends.
    if (delegates.size() * 4 > kIndexSize * 3) return;
    for (const ChainEntry& entry : delegates) {
        size_t i = IndexSlotOf(entry.type);
        while (index_[i].type) i = (i + 1) & (kIndexSize - 1);
        index_[i] = {entry.type, entry.chain.get()};
    }
}

RoundEvents::ChainEntry* RoundEvents::EntryOf(const std::type_info& type) {
    for (ChainEntry& entry : delegates)
        if (entry.type == &type) return &entry;
    return nullptr;
}

RoundEvents::Chain& RoundEvents::WritableChain(ChainEntry& entry) {
    if (dispatchDepth_ > 0) {
        // A Raise may be walking this chain: give later raises a copy and keep the old one alive.
        auto copy = std::make_unique<Chain>(*entry.chain);
        retired_.push_back(std::move(entry.chain));
        entry.chain = std::move(copy);
        Reindex();
    }
    return *entry.chain;
}

void RoundEvents::DropEntry(ChainEntry& entry) {
    // An outer Raise may still be iterating this chain, so it has to outlive its entry.
    if (dispatchDepth_ > 0) retired_.push_back(std::move(entry.chain));
    const auto at = delegates.begin() + (&entry - delegates.data());
    delegates.erase(at);
    Reindex();
}

}  // namespace RoundManager::Events
