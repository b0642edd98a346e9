#pragma once
// Deactivates its object when an animation event asks.
#include <cstddef>

#include "engine/core/component.h"

namespace DeriveriDid {

class Disable : public engine::Component {
public:
    void ExecuteDisable() { gameObject().SetActive(false); }
};

}  // namespace DeriveriDid
