// Any bytes as the promotion document a server sends: reading it never crashes, and what it lets
// through is at most the bounded number of applications, each an identifier fit for a request path
// and a store link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/CrossPromotionServerController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World world;
    static CrossPromotionServerController* client = [] {
        auto* o = world.CreateObject("CrossPromotionServerController");
        o->SetActive(false);  // no fetch: only the document's reading is under test
        auto* c = o->AddComponent<CrossPromotionServerController>();
        c->group = "Group_A";
        return c;
    }();
    engine::Log::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> packages;
    const bool read = client->ReadPackages(text, packages);
    if (!read && !packages.empty()) std::abort();
    if (packages.size() > CrossPromotionServerController::kMaxPromotedApps) std::abort();
    for (const std::string& p : packages)
        if (!CrossPromotionServerController::IsPackageIdentifier(p)) std::abort();
    return 0;
}
