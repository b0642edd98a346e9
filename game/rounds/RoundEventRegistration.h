#pragma once
// How every reacting component of the round system meets the bus: its handlers are registered
// when it is enabled and removed when it is disabled, so it hears exactly the events raised while
// it is enabled (plus the one whose dispatch disabled it). Keep one as a member:
//
//   class Spawner : public engine::Component {
//       void OnEnable() override { registration_.Register(*this); }
//       void OnDisable() override { registration_.Unregister(); }
//       void OnEnemySpawnRequest(const Events::EnemySpawnRequestEvent& e);
//       void OnBossSpawnRequest(const Events::BossSpawnRequestEvent& e);
//       RoundEventRegistration<&Spawner::OnEnemySpawnRequest, &Spawner::OnBossSpawnRequest> registration_;
//   };
//
// Each Register builds fresh listeners from the component and its handlers. The registration also
// unregisters when it is destroyed, so a component freed without OnDisable is never called.
#include <tuple>

#include "game/rounds/Events/RoundEvents.h"

namespace RoundManager {

template <auto... Handlers>
class RoundEventRegistration {
public:
    RoundEventRegistration() = default;
    RoundEventRegistration(const RoundEventRegistration&) = delete;
    RoundEventRegistration& operator=(const RoundEventRegistration&) = delete;
    ~RoundEventRegistration() { Unregister(); }

    // Registers every handler bound to `self`. The bus must outlive the registration.
    template <class C>
    void Register(C& self, Events::RoundEvents& bus = Events::RoundEvents::Instance()) {
        if (bus_ && bus_ != &bus) Unregister();
        bus_ = &bus;
        listeners_ = Listeners{Events::MakeListener<Handlers>(self)...};
        std::apply([&bus](const auto&... listener) { (bus.AddListener(listener), ...); }, listeners_);
    }

    // Removes the handlers registered last; nothing when none are.
    void Unregister() {
        if (!bus_) return;
        Events::RoundEvents& bus = *bus_;
        bus_ = nullptr;
        std::apply([&bus](const auto&... listener) { (bus.RemoveListener(listener), ...); }, listeners_);
    }

    bool registered() const { return bus_ != nullptr; }

private:
    using Listeners = std::tuple<Events::RoundEvents::EventDelegate<Events::HandlerEvent<Handlers>>...>;
    Events::RoundEvents* bus_ = nullptr;
    Listeners listeners_;
};

}  // namespace RoundManager
