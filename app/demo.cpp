#include <ostream>

#include "app/headless.h"

namespace hallpass::app {

int RunDemo(const std::filesystem::path& outDir, std::ostream& out) {
    out << "hallpass demo: the runtime plays the shipped showcase scene headless\n";
    RunOptions o;
    o.scene = 0;
    o.frames = 240;
    o.outDir = outDir.string();
    return RunHeadless(o, out);
}

}  // namespace hallpass::app
