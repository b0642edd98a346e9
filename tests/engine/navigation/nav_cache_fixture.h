#pragma once
// A navigation test with a cache folder of its own, fresh for each test, and a clear log.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "tests/engine/platform/temp_folder.h"

namespace nav_test {

class CacheFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NavMesh::SetCacheFolder(cache.Path());
        engine::Log::Clear();
    }
    void TearDown() override { engine::NavMesh::SetCacheFolder({}); }
    platform_test::TempFolder cache;
};

}  // namespace nav_test
