#pragma once
// A notification of the services layer: listeners are added under a key (the listener's own
// address) and removed by it, so a component that goes away takes exactly its own listeners.
// Raising calls a copy of the list, so a listener may add or remove listeners while it runs.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class ServicesEvent {
public:
    void Add(const void* key, std::function<void(Args...)> handler) {
        Remove(key);
        handlers_.emplace_back(key, std::move(handler));
    }
    void Remove(const void* key) {
        std::erase_if(handlers_, [&](const auto& h) { return h.first == key; });
    }
    size_t size() const { return handlers_.size(); }
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [key, handler] : copy)
            if (handler) handler(args...);
    }

private:
    std::vector<std::pair<const void*, std::function<void(Args...)>>> handlers_;
};
