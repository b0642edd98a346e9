#pragma once
// Portal travel for the player: entering a volume that the portal registry pairs with another
// moves the player in front of the other end, at most once per `delay` seconds. Until the world's
// portal registry is in the game, no volume is paired and nothing moves.
//
// Its water rule is the player's drowning again: on a player that carries playerTriggers it is
// left to that one, so one fall fails the mission once.
#include "engine/core/component.h"

class portalsPlayer : public engine::Component {
public:
    float frontDist = 1;  // how far in front of the exit portal the player comes out

    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct portalsPlayerFields;
    // The other end of `entry`'s pair, or nullptr.
    static engine::Transform* findAnother(engine::Transform& entry);
    void ClearOnce() { once = false; }
    void Drowned();

    float delay = 3;
    bool once = false;
};
