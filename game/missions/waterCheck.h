#pragma once
// A water volume: a player falling in fails the open-world mission. A player that carries
// playerTriggers drowns through that one instead, so one fall fails the mission once.
#include "engine/core/component.h"

class waterCheck : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
