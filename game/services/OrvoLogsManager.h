#pragma once
// The services layer's logger. Every line reads "OrvoLogsManager: <source type>: <text>" and is
// always written, whether or not a logger component is loaded; the component only gives the
// scenes something to place.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class OrvoLogsManager : public engine::Component {
public:
    // The registered logger, or one found in the loaded scenes (then kept across scene changes).
    static OrvoLogsManager* instance();

    void Awake() override;

    // `source` is the name of the type of the object that speaks ("OrvoAnalyticsManager",
    // "GameObject" for a component's object).
    static void DebugLog(std::string_view source, std::string_view text);
    static void DebugLogError(std::string_view source, std::string_view text);
    // The text in two pieces ("... start For Package .... " and a name), joined into the line itself.
    static void DebugLog(std::string_view source, std::string_view text, std::string_view more);

    static std::string Line(std::string_view source, std::string_view text, std::string_view more = {});

private:
    static inline engine::Ref<engine::Component> _instance;
    static OrvoLogsManager* Registered() { return dynamic_cast<OrvoLogsManager*>(_instance.get()); }
};
