#pragma once
// One round of the wave mode: a record of the round manager's `Rounds` list, held by value there.
// Round events carry a pointer to the round they are about; listeners may keep it while the
// manager that owns the round exists. The round logic (preparation, checkpoints, boss) grows this
// record; the event bus only needs the type.
namespace RoundManager {

class Round {
public:
};

}  // namespace RoundManager
