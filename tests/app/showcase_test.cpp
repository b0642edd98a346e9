// The demo's engine showcase, end to end on its shipped scene: contacts, an agent, an animator's
// events and the round bus all reach the scene, in order.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/showcase.h"
#include "engine/core/snapshot.h"

TEST(Showcase, EveryPieceReportsInOrder) {
    // A folder of this run's own: parallel runs never share or leave a picture behind.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "hallpass-showcase-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path out = pattern;
    std::vector<std::string> lines;
    const int code = hallpass::app::RunShowcase(out, [&](const std::string& l) { lines.push_back(l); });
    const bool pictureWritten = std::filesystem::is_regular_file(out / "15-showcase-runner-in-gate.png");
    std::filesystem::remove_all(out);
    ASSERT_EQ(code, 0);
    if (engine::Snapshot::Available()) {
        EXPECT_TRUE(pictureWritten) << "the snapshot lands in the folder given";
    }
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
