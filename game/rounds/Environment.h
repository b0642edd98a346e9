#pragma once
// The arena floor: a rectangle of sprite tiles laid out when the scene begins, sorted into a
// border band where enemies appear and an inner area where objects appear.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect.h"
#include "engine/ui/image.h"
#include "game/rounds/Vector2i.h"

namespace RoundManager {

class Environment : public engine::Component {
public:
    engine::ObjectRef FloorPrefab;               // one tile with a sprite renderer: its sprite sets the tile size
    std::vector<engine::SpritePtr> FloorSprites;  // one chosen per tile; empty keeps the template's
    engine::Rect RoomSize;                        // x, y: first tile's centre; width, height: columns, rows
    Vector2i EnemySpawnArea{3, 3};                // band thickness: X columns left and right, Y rows bottom and top

    // Lays out the floor. Reports (and leaves the lists as they are) when there is no tile template
    // or either list comes out empty, so a spawner never draws from an empty list unexplained.
    void GenerateFloor();
    // Generates unless the environment already has children (a floor already present).
    void Start() override;
    // The director calls this before the rounds begin, so the tiles exist for the first request.
    void EnsureFloor();

    const std::vector<engine::Ref<engine::Transform>>& ObjectSpawnTiles() const { return _objectSpawnTiles; }
    const std::vector<engine::Ref<engine::Transform>>& EnemySpawnTiles() const { return _enemySpawnTiles; }

private:
    std::vector<engine::Ref<engine::Transform>> _objectSpawnTiles;
    std::vector<engine::Ref<engine::Transform>> _enemySpawnTiles;
    bool checked_ = false;
};

}  // namespace RoundManager
