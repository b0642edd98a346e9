#pragma once
// A demo chapter run as `./run demo` runs it, into a fresh output folder of its own that is removed
// afterwards, with its transcript kept as one text for the test to read.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace app_test {

struct ChapterRun {
    int code = -1;
    std::string transcript;
};

using Chapter = std::function<int(const std::filesystem::path&, const std::function<void(const std::string&)>&)>;

inline ChapterRun RunChapter(const std::string& name, const Chapter& chapter) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / ("hallpass-" + name + "-XXXXXX")).string();
    ChapterRun run;
    if (!::mkdtemp(pattern.data())) {
        run.transcript = "no output folder for the chapter";
        return run;
    }
    const std::filesystem::path out = pattern;
    run.code = chapter(out, [&](const std::string& l) { run.transcript += l + "\n"; });
    std::filesystem::remove_all(out);
    return run;
}

// Each of `expected` in the transcript, each after the one before it.
inline ::testing::AssertionResult InOrder(const std::string& transcript, std::initializer_list<const char*> expected) {
    size_t at = 0;
    for (const char* e : expected) {
        const size_t found = transcript.find(e, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing or out of order: " << e << "\n" << transcript;
        at = found;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace app_test
