#pragma once
// The round system's event bus. Round logic raises typed events; spawners, presentation and the
// listener components react to them. Main thread only, no locks.
//
//   auto& bus = RoundEvents::Instance();
//   bus.AddListener(MakeListener<&Spawner::OnEnemySpawnRequest>(*this));     // in OnEnable
//   bus.Raise(EnemySpawnRequestEvent(round, prefab));
//   bus.RemoveListener(MakeListener<&Spawner::OnEnemySpawnRequest>(*this));  // in OnDisable
//
// Dispatch rules:
//   - by the event's most-derived class only: a listener of EnemySpawnRequestEvent does not hear a
//     BossSpawnRequestEvent;
//   - listeners of a class are called in registration order; a listener is its target object plus
//     its member operation, and an equal listener is registered once;
//   - the listeners called are those registered when Raise began: additions and removals made by a
//     handler take effect from the next Raise;
//   - a Raise from inside a handler runs to completion before the outer dispatch goes on;
//   - nothing is caught: an exception from a handler ends that dispatch and reaches the raiser.
//
// Classes and operations are told apart by the address of their type_info, which is unique per
// type within one executable (the game and its tests link the round system statically). Comparing
// names instead would cost a string comparison per registered class on every Raise.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/rounds/Events/RoundEvent.h"

namespace RoundManager::Events {

namespace detail {
// What a handler `void (C::*)(const E&)` is bound to and what it takes.
template <class M>
struct HandlerTraits {
    static_assert(sizeof(M) == 0, "a round event handler is a member operation taking `const Event&`");
};
template <class C, class E>
struct HandlerTraits<void (C::*)(const E&)> {
    using Class = C;
    using Event = E;
};
template <class C, class E>
struct HandlerTraits<void (C::*)(const E&) noexcept> : HandlerTraits<void (C::*)(const E&)> {};

// One distinct type per member operation: its type_info names the operation, so two listeners
// built separately from the same handler compare equal without storing the member pointer.
template <auto Operation>
struct OperationTag {};
}  // namespace detail

class RoundEvents {
    // A registered listener with its event class erased: calls its handler with the event viewed
    // as the class it was registered for.
    struct _eventDelegate {
        void* target = nullptr;
        void (*call)(void* target, const RoundEvent& e) = nullptr;
        const std::type_info* operation = nullptr;
        bool operator==(const _eventDelegate& other) const;
    };

public:
    // A listener of events of class T: a member operation bound to an object. Equal when both the
    // target object and the operation are the same.
    template <class T>
    class EventDelegate {
        static_assert(std::is_base_of_v<RoundEvent, T>, "listeners take a round event class");

    public:
        EventDelegate() = default;
        template <auto Operation, class C>
        static EventDelegate Bind(C& target);

        explicit operator bool() const { return wrapper_.call != nullptr; }
        void operator()(const T& e) const { wrapper_.call(wrapper_.target, e); }
        bool operator==(const EventDelegate& other) const { return wrapper_ == other.wrapper_; }

    private:
        friend class RoundEvents;
        template <class Owner, auto Operation>
        static void Call(void* target, const RoundEvent& e) {
            (static_cast<Owner*>(target)->*Operation)(static_cast<const T&>(e));
        }
        _eventDelegate wrapper_;
    };

    // The one bus of the process, made on first use and never destroyed (components may still
    // unregister while statics are torn down). Separate buses serve tests and benchmarks.
    static RoundEvents& Instance();

    RoundEvents();
    ~RoundEvents();
    RoundEvents(const RoundEvents&) = delete;
    RoundEvents& operator=(const RoundEvents&) = delete;

    // Registers `del` for events of exactly class T; an equal listener already there stays once.
    template <class T>
    void AddListener(const EventDelegate<T>& del) {
        Add(typeid(T), del.wrapper_);
    }
    // Unregisters `del` from events of class T; a listener that is not registered is ignored.
    template <class T>
    void RemoveListener(const EventDelegate<T>& del) {
        Remove(typeid(T), del.wrapper_);
    }
    // Delivers `e` to the listeners of its most-derived class.
    // Inline: a Raise is on the hot path of every round step (one probe, then the chain).
    void Raise(const RoundEvent& e) {
        const Chain* chain = ChainOf(typeid(e));
        if (!chain) return;
        if (chain->size() == 1) {
            // The common case. Nothing of the chain is read once the handler runs, so a handler
            // that changes it (or raises again) cannot pull it from under this dispatch, and the
            // guard that keeps replaced chains alive is not needed.
            const _eventDelegate only = chain->front();
            only.call(only.target, e);
            return;
        }
        DispatchScope scope(*this);
        for (const _eventDelegate& wrapper : *chain) wrapper.call(wrapper.target, e);
    }

    // How many listeners events of exactly class T reach; how many classes have listeners.
    template <class T>
    size_t ListenerCount() const {
        const Chain* chain = ChainOf(typeid(T));
        return chain ? chain->size() : 0;
    }
    size_t EventClassCount() const { return delegates.size(); }

private:
    using Chain = std::vector<_eventDelegate>;
    struct ChainEntry {
        const std::type_info* type;
        std::unique_ptr<Chain> chain;  // never empty
    };
    struct ListenerHash {
        size_t operator()(const _eventDelegate& d) const;
    };
    // Chains replaced during a dispatch are kept alive until the outermost Raise returns, even
    // when a handler throws.
    class DispatchScope {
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

    void Add(const std::type_info& type, const _eventDelegate& wrapper);
    void Remove(const std::type_info& type, const _eventDelegate& wrapper);
    const Chain* ChainOf(const std::type_info& type) const {
        if (delegates.size() * 4 > kIndexSize * 3) return ChainByWalk(type);  // too full for the index
        for (size_t i = IndexSlotOf(&type);; i = (i + 1) & (kIndexSize - 1)) {
            const IndexSlot& slot = index_[i];
            if (slot.type == &type) return slot.chain;
            if (!slot.type) return nullptr;
        }
    }
    const Chain* ChainByWalk(const std::type_info& type) const;
    static size_t IndexSlotOf(const std::type_info* type) {
        return (reinterpret_cast<uintptr_t>(type) >> 4) & (kIndexSize - 1);
    }
    ChainEntry* EntryOf(const std::type_info& type);
    Chain& WritableChain(ChainEntry& entry);
    void DropEntry(ChainEntry& entry);
    void Reindex();

    static RoundEvents* _instance;
    // Event class -> its handler chain, in registration order. Few classes, so a flat list.
    std::vector<ChainEntry> delegates;
    // Listener -> the wrapper registered for it (listeners of every class).
    std::unordered_map<_eventDelegate, _eventDelegate, ListenerHash> delegateLookup;
    // A chain changed while a dispatch may be walking it is replaced, not edited; the old one
    // lives here until the outermost Raise returns.
    // Open-addressed index from event class to chain, rebuilt whenever a chain moves, so a Raise
    // costs one probe instead of a walk over every listened-to class.
    static constexpr size_t kIndexSize = 64;
    struct IndexSlot {
        const std::type_info* type = nullptr;
        const Chain* chain = nullptr;
    };
    std::array<IndexSlot, kIndexSize> index_{};
    int dispatchDepth_ = 0;
    std::vector<std::unique_ptr<Chain>> retired_;
};

template <class T>
template <auto Operation, class C>
RoundEvents::EventDelegate<T> RoundEvents::EventDelegate<T>::Bind(C& target) {
    using Traits = detail::HandlerTraits<decltype(Operation)>;
    using Owner = typename Traits::Class;
    static_assert(std::is_same_v<typename Traits::Event, T>, "the handler takes a different event class");
    static_assert(std::is_base_of_v<Owner, C>, "the handler is not an operation of the target");
    Owner& owner = target;  // identity is the object as the handler's own class sees it
    EventDelegate del;
    del.wrapper_.target = static_cast<void*>(&owner);
    del.wrapper_.call = &Call<Owner, Operation>;
    del.wrapper_.operation = &typeid(detail::OperationTag<Operation>);
    return del;
}

// The event class of a handler.
template <auto Operation>
using HandlerEvent = typename detail::HandlerTraits<decltype(Operation)>::Event;

// A listener calling `Operation` (a member `void (C::*)(const Event&)`) on `target`.
template <auto Operation, class C>
RoundEvents::EventDelegate<HandlerEvent<Operation>> MakeListener(C& target) {
    return RoundEvents::EventDelegate<HandlerEvent<Operation>>::template Bind<Operation>(target);
}

}  // namespace RoundManager::Events
