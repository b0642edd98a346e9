#pragma once
// Keeps its object (a camera) zDistance in front of a target along z, over the same x and y.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace DeriveriDid {

class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;

    void Update() override;

private:
    friend struct FollowTargetFields;
    float zDistance = 5;
};

struct FollowTargetFields {
    static float FollowTarget::*ZDistance() { return &FollowTarget::zDistance; }
};

}  // namespace DeriveriDid
