/*
 * Lays a grid of floor tiles under this object and sorts them into border and inner spawn lists.
 * Both Start and outside callers go through a one-time check, so whichever comes first builds the
 * floor and later calls do nothing. Generation validates the tile template and its size before
 * placing anything, then reports either list that ends up empty.
 */
#include "game/rounds/Environment.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "engine/ui/sprite_asset.h"

// RoomSize in scene data: [x, y, width, height].
template <>
struct engine::FieldCodec<engine::Rect> {
    // Reads exactly four numbers, in the order x, y, width, height.
    static void Read(const Json& j, Rect& out, LoadContext& ctx) {
        float v[4];
        ReadNumbers(j, v, 4, 4, ctx);
        out = {v[0], v[1], v[2], v[3]};
    }
};

namespace RoundManager {

void Environment::Start() { EnsureFloor(); }

void Environment::EnsureFloor() {
    if (checked_) return;
    // Set before generating, so a failed attempt is not repeated, nor its error logged again, by
    // the next caller.
    checked_ = true;
    if (transform().childCount() == 0) GenerateFloor();
}

void Environment::GenerateFloor() {
    const std::string where = "Environment " + transform().Path() + ": ";
    engine::GameObject* prefab = FloorPrefab.get();
    auto* renderer = prefab ? prefab->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->sprite) {
        engine::Log::Error(where + "FloorPrefab needs a sprite renderer with a sprite; no floor is laid");
        return;
    }
    const engine::Vector3 tile = renderer->localBounds().size;
    // The negated comparison also rejects a NaN tile size, which would otherwise give unusable
    // positions.
    if (!(tile.x > 0 && tile.y > 0) || !std::isfinite(RoomSize.x) || !std::isfinite(RoomSize.y)) {
        engine::Log::Error(where + "the floor sprite has no size or RoomSize is not a number; no floor is laid");
        return;
    }
    const float width = RoomSize.width, height = RoomSize.height;
    engine::World& world = engine::World::Current();
    // The limit is a float, so a fractional width rounds up: 2.5 gives columns 0, 1 and 2.
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            // RoomSize.x and y are a position, while i and j count tiles: with x = -4 and tiles 2
            // wide, column 3 lies at 2.
            const engine::Vector3 at{RoomSize.x + i * tile.x, RoomSize.y + j * tile.y, 0};
            engine::GameObject* copy = world.Instantiate(*prefab, at, engine::kIdentity);
            copy->transform().SetParent(&transform(), true);
            if (!FloorSprites.empty()) {
                if (auto* r = copy->GetComponent<engine::SpriteRenderer>())
                    r->sprite = FloorSprites[engine::Random::Range(0, static_cast<int>(FloorSprites.size()))];
            }
            // For a 10 by 8 room with a band of 3 by 3, columns 3 to 6 and rows 3 to 4 are inner.
            // That makes 8 object tiles and 72 enemy tiles.
            const bool band = i < EnemySpawnArea.X || j < EnemySpawnArea.Y || i >= width - EnemySpawnArea.X ||
                              j >= height - EnemySpawnArea.Y;
            (band ? _enemySpawnTiles : _objectSpawnTiles).emplace_back(&copy->transform());
        }
    }
    if (_enemySpawnTiles.empty())
        engine::Log::Error(where + "no enemy spawn tiles (RoomSize " + std::to_string(int(width)) + " x " +
                           std::to_string(int(height)) + ", EnemySpawnArea " + EnemySpawnArea.ToString() + ")");
    // A band at least half the room in either direction leaves no inner tile: 6 columns with X = 3
    // are all border.
    if (_objectSpawnTiles.empty())
        engine::Log::Error(where + "no object spawn tiles: the arena (" + std::to_string(int(width)) + " x " +
                           std::to_string(int(height)) + ") is too small for its border band " +
                           EnemySpawnArea.ToString());
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::Environment, "Environment") {
    type.Field("FloorPrefab", &RoundManager::Environment::FloorPrefab)
        .Field("FloorSprites", &RoundManager::Environment::FloorSprites)
        .Field("RoomSize", &RoundManager::Environment::RoomSize)
        .Field("EnemySpawnArea", &RoundManager::Environment::EnemySpawnArea)
        .Op("GenerateFloor", &RoundManager::Environment::GenerateFloor);
}
