#pragma once
// Removes its object when an animation event asks (the end of a death or impact effect).
#include <cstddef>

#include "engine/core/component.h"

namespace DeriveriDid {

class Destroy : public engine::Component {
public:
    void ExecuteDestroy();
};

}  // namespace DeriveriDid
