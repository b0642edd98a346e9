// What a person sees of a character in a car: seated at the wheel (what its hand holds put away)
// or, on no seat, not at all; and everything back as it was once it is out.
#include <string>
#include <vector>

#include "character_fixture.h"
#include "engine/render/renderers.h"
#include "packages/character/CharacterLooks.h"

namespace character_test {
namespace {

using character::CharacterLooks;
using character::ThirdPersonController;

// Every part gets a renderer, so each one counts in Drawn(). Children are written only when there
// are some.
json Part(const std::string& name, Vector3 at, json children = json::array()) {
    json part = {{"name", name},
                 {"position", {at.x, at.y, at.z}},
                 {"components", {{{"type", "MeshRenderer"}, {"fields", {{"shape", "Cube"}, {"size", {0.1, 0.6, 0.1}}}}}}}};
    if (!children.empty()) part["children"] = children;
    return part;
}

// A player whose right hand holds a bat.
json Driver() {
    // The limb paths start at the root object and must match the hierarchy built below, name for
    // name.
    json c = Character("Player", "Player", {0, 0, 0},
                       {{{"type", "CharacterLooks"},
                         {"fields",
                          {{"model", "Player/Model"}, {"body", "Player/Model/Body"}, {"leftArm", "Player/Model/LeftArm"},
                           {"rightArm", "Player/Model/RightArm"}, {"leftLeg", "Player/Model/LeftLeg"},
                           {"rightLeg", "Player/Model/RightLeg"}, {"rightHand", "Player/Model/RightArm/Hand"}}}}});
    // The hand has no renderer of its own, so only the bat it holds shows up in Drawn(). It hangs
    // 0.62 below the shoulder, which sets how far forward it can reach.
    json hand = {{"name", "Hand"}, {"position", {0, -0.62, 0}}, {"children", {Part("Bat", {0, 0, 0.45})}}};
    c["children"].push_back({{"name", "Model"},
                             {"position", {0, 0, 0}},
                             {"children",
                              {Part("Body", {0, 0.72, 0}), Part("LeftArm", {-0.32, 1.36, 0}),
                               Part("RightArm", {0.32, 1.36, 0}, {hand}), Part("LeftLeg", {-0.13, 0.74, 0}),
                               Part("RightLeg", {0.13, 0.74, 0})}}});
    return c;
}

class Looks : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        Load({Floor(), Driver()});
        Run(0.1f);
    }
    // Lists visible renderers in the order the hierarchy is walked. The tests compare whole lists,
    // so the order of the model's children in Driver() matters as well as their names.
    static std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (auto* r : At("Player")->GetComponentsInChildren<engine::Renderer>())
            if (r->isVisible()) names.push_back(r->gameObject().name());
        return names;
    }
    // The model is placed at height 0, so sitting down reads directly as a negative offset.
    static float Hips() { return At("Player/Model")->transform().localPosition().y; }
};

TEST_F(Looks, InACarItSitsOnASeatOrIsHiddenAndComesBackAsItWas) {
    const std::vector<std::string> all = Drawn();
    // Five body parts and the bat. Without this check, a model that failed to draw would make the
    // later comparisons meaningless.
    ASSERT_EQ(all.size(), 6u);
    struct Case {
        const char* name;
        bool seat;
        std::vector<std::string> drawn;
        const char* pose;
        float hips;
    } cases[] = {
        {"on a seat", true, {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}, "Sit", -CharacterLooks::kSeatDrop},
        {"on no seat", false, {}, "Idle", 0},
    };
    // Both rides happen in one scene, so the second starts from whatever the first left behind,
    // and anything not restored shows up there too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* looks = Get<CharacterLooks>("Player");
        // Set before the character enters the car, so the choice between sitting and hiding is in
        // place when the next frame runs.
        looks->sitsInCar = c.seat;
        Get<ThirdPersonController>("Player")->isInCar = true;
        Run(0.1f);
        // On a seat the bat is missing from the list while the arm that holds it stays; on no seat
        // the list is empty.
        EXPECT_EQ(Drawn(), c.drawn);
        EXPECT_STREQ(looks->pose(), c.pose);
        EXPECT_FLOAT_EQ(Hips(), c.hips);
        if (c.seat) {
            // Legs out in front, hands forward on the wheel.
            EXPECT_GT(At("Player/Model/LeftLeg")->transform().TransformDirection({0, -1, 0}).z, 0.99f);
            EXPECT_GT(At("Player/Model/RightArm/Hand")->transform().position().z, 0.4f);
        }
        Get<ThirdPersonController>("Player")->isInCar = false;
        Run(0.1f);
        EXPECT_EQ(Drawn(), all) << "out of the car";
        // Only rules out the seated pose, leaving open which pose the character takes on foot.
        EXPECT_STRNE(looks->pose(), "Sit");
        EXPECT_FLOAT_EQ(Hips(), 0);
    }
}

// Guards against showing everything after a ride: a renderer that was already off when the
// character got in must be left off when it gets out.
TEST_F(Looks, WhatTheGameHidItselfStaysHiddenAfterTheCar) {
    // The bat put away on foot (the game shows and hides weapons) stays away after a seated ride.
    At("Player/Model/RightArm/Hand/Bat")->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    Get<CharacterLooks>("Player")->sitsInCar = true;
    Get<ThirdPersonController>("Player")->isInCar = true;
    Run(0.1f);
    Get<ThirdPersonController>("Player")->isInCar = false;
    Run(0.1f);
    // The same five parts as on a seat, but now on foot: the bat is missing because it was
    // disabled before the ride, not because of the car.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}));
}

}  // namespace
}  // namespace character_test
