#pragma once
// A patrol route: the children of its object, in order, are the points walked one after another
// (and round again).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace character {

class WaypointArea : public engine::Component {
public:
    int count() const { return transform().childCount(); }
    // The world position of point `i` (taken round the route).
    engine::Vector3 Point(int i) const;
};

}  // namespace character
