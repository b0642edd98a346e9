#pragma once
// A box of the scene that gives the navigation mesh under it an area (see nav_mesh.h's areas): the
// polygons an agent could stand on inside the box's footprint and height get `area`, so an agent
// whose `areaMask` leaves that area out never plans or walks over them. Area 0 is plain walkable
// ground, 1 is not walkable (the box carves the mesh away); 2 to 15 are the scene's own kinds
// (pavements, crossings, ...). Where boxes overlap, the later one in the scene wins.
//
// The box is read when the mesh is built (so it is part of the mesh's content and its cache key);
// moving it later changes nothing until NavMesh::Rebuild. It is marked by its footprint: turned
// about the vertical it stays exact, tilted it covers the ground its corners span.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavMeshModifierVolume : public Component {
public:
    Vector3 size{1, 1, 1};    // in the object's local axes, scaled with it
    Vector3 center{0, 0, 0};  // likewise
    int area = 0;             // 0 to 15; another value leaves the box out, with an error
};

}  // namespace engine
