// The mission offer on the small mission world: one marker at a time, the offer canvas with the
// title and reward, accepting, the direct start of mission 1, and the failure canvas.
#include "game/missions/missionSelect.h"

#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "engine/ui/text.h"
#include "mission_scene.h"
#include "packages/minimap/MapItem.h"

namespace missions_test {
namespace {

// The path must lead to an object that carries a Text, since neither lookup is checked for null.
std::string TextAt(const std::string& path) { return engine::World::Current().ObjectAtPath(path)->GetComponent<engine::Text>()->text; }

TEST_F(MissionSceneTest, OnlyTheCurrentMissionsMarkerStandsInvisibleWithTheMapMarkerOnIt) {
    Load(2, 2);
    EXPECT_FALSE(Active("Offer/Marker1"));
    EXPECT_TRUE(Active("Offer/Marker2"));
    EXPECT_FALSE(Active("Offer/Marker3"));
    // The scene gives the marker an ordinary cube renderer, so its being off is the work of the
    // mission code. The object itself stays active and can still serve as a volume.
    EXPECT_FALSE(At("Offer/Marker2")->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(At("MapMarker")->transform().position(), At("Offer/Marker2")->transform().position());
    EXPECT_TRUE(At("MapMarker")->GetComponent<minimap::MapItem>()->visible);
    EXPECT_FALSE(missionSelect::currentlyInMission);
}

TEST_F(MissionSceneTest, TheOfferOpensAtTheCurrentMarkerOnlyAndClosesWhenThePlayerLeavesIt) {
    Load(2, 2);
    offer->Triggered(At("Offer/Marker1"));
    EXPECT_FALSE(Active("OfferCanvas"));
    offer->Triggered(At("Offer/Marker2"));
    EXPECT_TRUE(Active("OfferCanvas"));
    EXPECT_EQ(TextAt("OfferCanvas/Title"), "Dock brawl");
    EXPECT_EQ(TextAt("OfferCanvas/Reward"), "300");
    // Leaving is matched against the current mission's marker as entering is, so an exit from
    // Marker3 must not close the offer made at Marker2.
    offer->Untriggered(At("Offer/Marker3"));
    EXPECT_TRUE(Active("OfferCanvas"));
    offer->Untriggered(At("Offer/Marker2"));
    EXPECT_FALSE(Active("OfferCanvas"));
}

TEST_F(MissionSceneTest, AcceptingShowsTheInterstitialPutsTheMarkerAwayAndStartsTheChunks) {
    Load(1, 1);
    offer->Triggered(At("Offer/Marker1"));
    // Declining is recorded but does not use up the offer: yes is pressed next without entering
    // the marker again, and the mission still starts.
    offer->missionNoButton();
    offer->missionYesButton();
    // Load clears the probe after its first frame, so these lists hold just what the two buttons
    // caused, in the order pressed.
    EXPECT_EQ(probe.Interstitials(), std::vector<std::string>{"Level_Start"});
    EXPECT_EQ(probe.Events(), (std::vector<std::string>{"mission_1_accept_no", "mission_1_accept_yes"}));
    EXPECT_TRUE(missionSelect::currentlyInMission);
    EXPECT_FALSE(Active("OfferCanvas"));
    EXPECT_FALSE(Active("Offer/Marker1"));
    EXPECT_FALSE(At("MapMarker")->GetComponent<minimap::MapItem>()->visible);
    // The goal is inactive in the scene data, so seeing it active shows that the first chunk has
    // begun.
    EXPECT_TRUE(Active("Goals/zeeDock"));
    EXPECT_TRUE(Active("Line"));
    EXPECT_TRUE(engine::Log::Contains("currentLevelChunk0"));
}

TEST_F(MissionSceneTest, MissionOneStartsDirectlyWithoutTheOfferCanvas) {
    Load(1, 1);
    offer->Mission_Direct_Play(1);
    EXPECT_FALSE(Active("OfferCanvas"));
    EXPECT_TRUE(missionSelect::currentlyInMission);
    EXPECT_EQ(completer->currentMissionObject.get(), Mission(1));
    EXPECT_TRUE(Active("Goals/zeeDock"));
    // The scene has markers for missions 1 to 3, so 9 takes the path that logs the missing marker.
    offer->Mission_Direct_Play(9);
    EXPECT_TRUE(engine::Log::Contains("there is no marker for mission 9"));
}

TEST_F(MissionSceneTest, AMissionPastTheLastOneIsReportedAndNothingIsOffered) {
    // Level 4 is one past the three missions of the scene. The message is logged while Load runs,
    // which empties the log before the scene is loaded and not after.
    Load(4, 4);
    EXPECT_TRUE(engine::Log::Contains("no marker for mission 4"));
    for (const char* m : {"Offer/Marker1", "Offer/Marker2", "Offer/Marker3"}) EXPECT_FALSE(Active(m)) << m;
}

TEST_F(MissionSceneTest, AnOpenWorldFailureShowsTheFailedCanvasAndHidesTheMinimap) {
    Load(2, 2);
    // The mission has to be under way first, or the later check that currentlyInMission is false
    // would hold without the failure doing anything.
    Accept(2);
    gc->LevelFailed_openWorld();
    EXPECT_TRUE(Active("FailedCanvas"));
    EXPECT_FALSE(missionSelect::currentlyInMission);
    EXPECT_TRUE(engine::Log::Contains("Level is fail"));
}

}  // namespace
}  // namespace missions_test
