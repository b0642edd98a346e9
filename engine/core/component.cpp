/*
 * Gives a component its shortcuts to the object it sits on and to the current world, which owns
 * the scheduler and the queue of delayed calls. The component itself keeps just a list of the
 * routine ids it started. Starting a routine adopts it into the scheduler under this component's
 * slot, lists its id and runs its first step before returning.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }
void Component::SetEnabled(bool enabled) { World::Current().SetComponentEnabled(*this, enabled); }

Coroutine Component::StartCoroutine(Routine routine) {
    if (!object_->activeInHierarchy() || object_->destroying() || destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '" + object_->name() + "' is inactive");
        return {};
    }
    World& w = World::Current();
    // Forget finished routines now and then, so the list stays about as long as what runs.
    if (routines_.size() >= 16 && routines_.size() >= 2 * routinesAtLastPrune_) {
        // The threshold doubles with what survived: if 30 are left, the next prune waits for 60
        // entries; if 5 are left, for 16. That keeps the cost of scanning small per start.
        std::erase_if(routines_, [&](RoutineId id) { return !w.scheduler().Running(id); });
        routinesAtLastPrune_ = routines_.size();
    }
    const RoutineId id = w.scheduler().Adopt(std::move(routine), slot_);
    routines_.push_back(id);  // listed first: its own first step may deactivate this object
    w.scheduler().Resume(id);
    // A routine that already ended in its first step gives an empty handle, as a refused start
    // does.
    return w.scheduler().Running(id) ? Coroutine(id) : Coroutine{};
}

Coroutine Component::StartCoroutine(std::string_view op) {
    const OpEntry* entry = type().FindOp(op);
    if (!entry) {
        Log::Error("StartCoroutine: " + type().name + " has no operation '" + std::string(op) + "'");
        return {};
    }
    // Operations returning a Routine start it themselves when called by name.
    const size_t before = routines_.size();
    entry->call(*this, Value{});
    return routines_.size() > before ? Coroutine(routines_.back()) : Coroutine{};
}

void Component::StopCoroutine(const Coroutine& routine) { World::Current().scheduler().Stop(routine.id()); }
void Component::StopAllCoroutines() { World::Current().StopRoutinesOf(*this); }

// The last argument is the repeat rate; a single call passes -1 where InvokeRepeating passes its
// interval.
void Component::Invoke(std::string_view op, float delay) { World::Current().QueueInvoke(*this, std::string(op), delay, -1); }
void Component::InvokeRepeating(std::string_view op, float delay, float rate) {
    World::Current().QueueInvoke(*this, std::string(op), delay, rate);
}
// A null name stands for all operations of this component; the overload below points to one name
// instead.
void Component::CancelInvoke() { World::Current().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(std::string_view op) {
    const std::string name(op);
    World::Current().CancelInvokes(*this, &name);
}
bool Component::IsInvoking(std::string_view op) const { return World::Current().IsInvoking(*this, std::string(op)); }

void Component::SendMessage(std::string_view op, const Value& arg, bool requireReceiver) {
    object_->SendMessage(op, arg, requireReceiver);
}

namespace detail {
std::string ReadableTypeName(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : t.name();
    // Keeps what follows the last "::", so engine::AudioSource becomes AudioSource; a name without
    // one is returned whole.
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}
}  // namespace detail

}  // namespace engine
