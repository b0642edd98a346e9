#pragma once
// Titles, descriptions and rewards of every mission, in mission order: entry n - 1 is mission n.
// Titles and descriptions are also the localisation terms of the texts that show them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "game/core/SingletonRef.h"

class missionDescriptions : public engine::Component {
public:
    struct desc {
        int32_t index1 = 0;  // the designer's number; not read
        int32_t reward = 0;  // cash paid for a pass
        std::string title;
        std::string description;
        static void Describe(engine::RecordFields<desc>& f) {
            f("index1", &desc::index1)("reward", &desc::reward)("title", &desc::title)("description", &desc::description);
        }
    };

    static inline SingletonRef<missionDescriptions> instance;
    std::vector<desc> missions_descriptions;

    void Awake() override;

    // Mission n's entry, or nullptr (with an error line) when the list has none.
    const desc* Mission(int32_t n) const;
};
