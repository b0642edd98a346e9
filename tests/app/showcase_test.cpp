// The demo's engine showcase, end to end on its shipped scene: contacts, an agent, an animator's
// events and the round bus all reach the scene, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/showcase.h"

TEST(Showcase, EveryPieceReportsInOrder) {
    std::vector<std::string> lines;
    ASSERT_EQ(hallpass::app::RunShowcase(::testing::TempDir(), [&](const std::string& l) { lines.push_back(l); }), 0);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    const char* expected[] = {"Runner: trigger enter with Gate", "door animation event at half open",
                              "Runner: trigger exit with Gate", "door animation event: fully open",
                              "round start event reached the scene", "runner stopped at x = 11.00"};
    size_t at = 0;
    for (const char* e : expected) {
        const size_t found = all.find(e, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << e << "\n" << all;
        at = found;
    }
}
