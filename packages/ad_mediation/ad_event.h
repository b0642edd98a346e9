#pragma once
// The ad network's notifications: listeners are added under a key (the listener's own address)
// and removed by it, so an object that goes away takes exactly its own listeners with it.
// Raising calls a copy of the list, so a listener may add or remove listeners while it runs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ad_mediation {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* key, Handler handler) {
        Remove(key);
        handlers_.emplace_back(key, std::move(handler));
    }
    void Remove(const void* key) {
        std::erase_if(handlers_, [&](const auto& h) { return h.first == key; });
    }
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [key, handler] : copy)
            if (handler) handler(args...);
    }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

// What went wrong, as the network reports it.
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return code == 0 ? std::string() : "[" + std::to_string(code) + "] " + message; }
};

// Error codes.
enum : int {
    kErrorNone = 0,
    kErrorInitialisation = 1001,
    kErrorNoFill = 1002,
    kErrorNetwork = 1003,
    kErrorNotLoaded = 1004,
    kErrorShow = 1005,
};

}  // namespace ad_mediation
