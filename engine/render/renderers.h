#pragma once
// What the scene shows: meshes (a primitive shape or a glTF mesh asset, with a material), sprites
// and lines. The renderer (scene_renderer.h) draws each enabled renderer on an active object whose
// layer its camera shows and whose bounds are in the camera's view.
//
// The material of a renderer: `color` (its alpha below 1 makes it transparent, drawn after the
// opaque world, farthest first), an optional `texture` multiplied in, and `emission`, light of its
// own added after lighting.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/render/bounds.h"
#include "engine/render/mesh.h"
#include "engine/ui/image.h"

namespace engine {

class Renderer : public Component {
public:
    Color color = Colors::white;
    Color emission = Colors::black;
    SpritePtr texture;
    bool castShadows = true;
    // The world-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // Whether it is drawn this frame: enabled on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }
};

// A primitive shape of the usual unit sizes (cube 1 x 1 x 1, sphere of diameter 1, capsule and
// cylinder 1 wide and 2 tall, plane 10 x 10 in x-z facing up, quad 1 x 1 in x-y facing -z), or the
// glTF mesh asset `mesh` when set; stretched by `size` about `center` in the object's axes, then
// carried by the object's transform.
class MeshRenderer : public Renderer {
public:
    PrimitiveType shape = PrimitiveType::Cube;
    MeshAssetPtr mesh;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    // The shape's box in the object's own axes.
    Bounds localBounds() const;
    // What is drawn: the mesh asset, or the primitive.
    const MeshData& meshData() const;
    Bounds bounds() const override;
};

// A sprite in the x-y plane, placed by its pivot at the object's position; the sprite's
// pixelsPerUnit pixels of the picture make one world unit.
class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // The sprite's box in the object's own axes (empty without a sprite).
    Bounds localBounds() const;
    Bounds bounds() const override;
};

// A polyline through `positions` (world points, or the object's own when not useWorldSpace), its
// width going evenly along its length from startWidth to endWidth.
class LineRenderer : public Renderer {
public:
    // `width` sets both ends at once (`line->width = 0.2f`, or "width" in scene data); it holds no
    // value of its own.
    class BothWidths {
    public:
        explicit BothWidths(LineRenderer& line) : line_(line) {}
        BothWidths(const BothWidths&) = delete;
        BothWidths& operator=(float w) {
            line_.startWidth = line_.endWidth = w;
            return *this;
        }
        // Copying a line copies its two widths as fields of their own.
        BothWidths& operator=(const BothWidths&) { return *this; }

    private:
        LineRenderer& line_;
    };

    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    BothWidths width{*this};
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin, or drops the last ones.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    Bounds bounds() const override;
};

// "width" in scene data: one number for both ends.
template <>
struct FieldCodec<LineRenderer::BothWidths> {
    static void Read(const Json& j, LineRenderer::BothWidths& out, LoadContext& ctx) {
        float w = 0;
        ReadField(j, w, ctx);
        out = w;
    }
};

}  // namespace engine
