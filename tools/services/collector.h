#pragma once
// The analytics collector of the loopback services server.
//
//   POST /collector/events   {"app": "<application id>", "events": [{"id": "<event id>",
//                              "name": "<event>", "time": <ms since the epoch>}, ...]}
//   200                      {"accepted": <new events>, "acknowledged": ["<event id>", ...]}
//
// Every well-formed event of the batch is acknowledged, but an id already counted is not counted
// again: a client that lost an answer and sends the batch again changes nothing. A batch that is
// not of this form is refused with 400 and counts nothing.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tools {

struct CollectedEvent {
    std::string app;
    std::string id;
    std::string name;
    bool operator==(const CollectedEvent&) const = default;
};

class Collector {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };
    // Counts the batch in `body`; the answer to send back.
    Answer Take(std::string_view body);

    std::vector<CollectedEvent> Events() const;
    std::vector<std::string> Names() const;
    size_t Batches() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<CollectedEvent> events_;
    std::unordered_set<std::string> seen_;  // app + '\n' + id
    size_t batches_ = 0;
};

}  // namespace tools
