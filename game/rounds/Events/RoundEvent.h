#pragma once
// The base of every round event. An event is a plain object made by the raiser and handed to
// `RoundEvents::Raise`; the bus dispatches on its most-derived class, which is why the base is
// polymorphic and abstract but carries nothing itself.
namespace RoundManager::Events {

class RoundEvent {
public:
    virtual ~RoundEvent() = 0;

protected:
    RoundEvent() = default;
    RoundEvent(const RoundEvent&) = default;
    RoundEvent& operator=(const RoundEvent&) = default;
};

inline RoundEvent::~RoundEvent() = default;

}  // namespace RoundManager::Events
