// The same launch with the same inputs ends in the same state: a hash over every object of the
// loaded scenes (names, activity, placement, enabled components) after menu, settings and play.
#include <cstdint>
#include <cstring>

#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
uint64_t MixFloat(uint64_t h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Mix(h, bits);
}
uint64_t MixText(uint64_t h, const std::string& s) {
    for (unsigned char c : s) h = Mix(h, c);
    return h;
}

uint64_t StateHash() {
    uint64_t h = 14695981039346656037ull;
    engine::World::Current().ForEachObject(
        [&](engine::GameObject& o) {
            h = MixText(h, o.transform().Path());
            h = Mix(h, o.activeSelf());
            const engine::Vector3 p = o.transform().position();
            const engine::Quaternion q = o.transform().rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h = MixFloat(h, f);
            for (const auto& c : o.components()) h = MixText(Mix(h, c->enabled()), c->type().name);
        },
        true);
    return h;
}

class Determinism : public GameFlowTest {
protected:
    uint64_t PlayedRun() {
        LaunchToMenu();
        RunSeconds(7.0f);  // a background view change
        Click("MenuCanvas/MainMenu/Settings");
        RunSeconds(0.5f);
        Click("MenuCanvas/MainMenu/SettingsPanel/Box/Close");
        PlayToGameplay();
        RunSeconds(2.0f);
        return StateHash();
    }
};

TEST_F(Determinism, TheSameLaunchAndInputsEndInTheSameState) {
    const uint64_t first = PlayedRun();
    const uint64_t second = PlayedRun();
    EXPECT_EQ(first, second);
    LaunchToMenu();
    EXPECT_NE(StateHash(), first) << "the hash sees the difference between the menu and gameplay";
}

}  // namespace
}  // namespace flows
