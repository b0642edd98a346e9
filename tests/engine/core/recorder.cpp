/*
 * Gathers what Recorder components report into one list shared by the whole process. Note appends
 * an entry, and Joined returns the list as text and empties it. The registration lets scene files
 * set the fields and name the operations.
 */
#include "recorder.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace testing_fixtures {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::string Joined() {
    std::string s;
    for (const auto& c : Calls()) s += (s.empty() ? "" : ",") + c;
    Calls().clear();
    return s;
}

void Recorder::Note(const std::string& what) {
    // The label appears only when it is not the default: A:Awake for r, A.x:Awake for x.
    Calls().push_back(gameObject().name() + (label == "r" ? "" : "." + label) + ":" + what);
}

}  // namespace testing_fixtures

using testing_fixtures::Recorder;
HALLPASS_COMPONENT(Recorder, "Recorder") {
    type.Field("label", &Recorder::label)
        .Field("number", &Recorder::number)
        .Field("speed", &Recorder::speed)
        .Field("other", &Recorder::other)
        .Field("peer", &Recorder::peer)
        .Field("numbers", &Recorder::numbers)
        .Field("onPing", &Recorder::onPing)
        .Op("Ping", &Recorder::Ping)
        .Op("Add", &Recorder::Add)
        .Op("Scale", &Recorder::Scale);
}
