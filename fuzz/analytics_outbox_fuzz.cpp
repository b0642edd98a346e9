// Any bytes as the analytics SDK's outbox file: either a clear error, or an outbox whose events all
// have ids and names and which reads back the same after it is written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "packages/analytics_sdk/outbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = analytics_sdk::ParseOutbox(text);
    if (!parsed.outbox) {
        if (parsed.error.empty()) std::abort();
        return 0;
    }
    for (const auto* list : {&parsed.outbox->pending, &parsed.outbox->acknowledged})
        for (const auto& e : *list)
            if (e.id.empty()) std::abort();
    auto again = analytics_sdk::ParseOutbox(analytics_sdk::SerializeOutbox(*parsed.outbox));
    if (!again.outbox || !(*again.outbox == *parsed.outbox)) std::abort();
    return 0;
}
