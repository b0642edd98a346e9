/*
 * Registers the probe's methods under the names by which tweens call them, and holds the single
 * journal that probes append to, created on first use.
 */
#include "engine/core/type_builder.h"
#include "tween_fixture.h"

std::vector<std::string>& tweens_test::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

using tweens_test::TweenProbe;
HALLPASS_COMPONENT(TweenProbe, "TweenProbe") {
    type.Op("Done", &TweenProbe::Done)
        .Op("DoneWith", &TweenProbe::DoneWith)
        .Op("Started", &TweenProbe::Started)
        .Op("Value", &TweenProbe::Value)
        .Op("DestroySelf", &TweenProbe::DestroySelf)
        .Op("StopMine", &TweenProbe::StopMine);
}
