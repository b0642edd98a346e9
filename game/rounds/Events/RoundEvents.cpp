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

bool RoundEvents::_eventDelegate::operator==(const _eventDelegate& other) const {
    return target == other.target && operation == other.operation;
}

size_t RoundEvents::ListenerHash::operator()(const _eventDelegate& d) const {
    const size_t op = std::hash<const void*>{}(d.operation);
    return std::hash<void*>{}(d.target) ^ (op + 0x9e3779b97f4a7c15ull + (op << 6) + (op >> 2));
}

// Marks a dispatch in progress; when the outermost one ends (normally or by an exception), the
// chains replaced meanwhile can go.
class RoundEvents::DispatchScope {
public:
    explicit DispatchScope(RoundEvents& bus) : bus_(bus) { ++bus_.dispatchDepth_; }
    ~DispatchScope() {
        if (--bus_.dispatchDepth_ == 0 && !bus_.retired_.empty()) bus_.retired_.clear();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    RoundEvents& bus_;
};

void RoundEvents::Raise(const RoundEvent& e) {
    const Chain* chain = ChainOf(typeid(e));
    if (!chain) return;
    DispatchScope scope(*this);
    // `chain` is not edited while any dispatch runs (see WritableChain), so plain iteration is safe
    // even when handlers add, remove or raise.
    for (const _eventDelegate& wrapper : *chain) wrapper.call(wrapper.target, e);
}

void RoundEvents::Add(const std::type_info& type, const _eventDelegate& wrapper) {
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
    Chain& chain = WritableChain(*entry);
    chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(index - 1));
}

namespace {
size_t SlotOf(const std::type_info* type, size_t size) { return (reinterpret_cast<uintptr_t>(type) >> 4) & (size - 1); }
}  // namespace

const RoundEvents::Chain* RoundEvents::ChainOf(const std::type_info& type) const {
    if (delegates.size() * 4 > kIndexSize * 3) {  // too full for the index: walk
        for (const ChainEntry& entry : delegates)
            if (entry.type == &type) return entry.chain.get();
        return nullptr;
    }
    for (size_t i = SlotOf(&type, kIndexSize);; i = (i + 1) & (kIndexSize - 1)) {
        const IndexSlot& slot = index_[i];
        if (slot.type == &type) return slot.chain;
        if (!slot.type) return nullptr;
    }
}

void RoundEvents::Reindex() {
    index_.fill({});
    if (delegates.size() * 4 > kIndexSize * 3) return;
    for (const ChainEntry& entry : delegates) {
        size_t i = SlotOf(entry.type, kIndexSize);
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
    if (dispatchDepth_ > 0) retired_.push_back(std::move(entry.chain));
    const auto at = delegates.begin() + (&entry - delegates.data());
    delegates.erase(at);
    Reindex();
}

}  // namespace RoundManager::Events
