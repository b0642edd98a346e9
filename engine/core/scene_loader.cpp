/*
 * Turns scene JSON into objects and components of a World, attached to a new Scene that is handed
 * back without being woken. Text is checked against the read limits and parsed, then a builder
 * walks the objects and after them the templates, making an object before its components and
 * children. The LoadContext is shared throughout: it tracks the place named in error messages and
 * holds work postponed until both lists exist, when paths are looked up through two root indexes.
 * Errors travel as exceptions to BuildSceneFromJson, which discards what was built and returns a
 * message instead.
 */
#include "engine/core/scene_loader.h"

#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/layers.h"
#include "engine/core/load_context.h"
#include "engine/core/read_limits.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {
namespace detail {
// Sets the two flags by plain assignment, so building an inactive object or a disabled component
// runs no setter logic.
struct BuildAccess {
    static void SetActiveSelf(GameObject& o, bool active) { o.activeSelf_ = active; }
    static void SetEnabled(Component& c, bool enabled) { c.enabled_ = enabled; }
};
}  // namespace detail

namespace {

// Roots by name, in file order, built once when the first reference is resolved (references are
// resolved after every object exists), so a scene of n references costs n lookups, not n scans.
class RootIndex {
public:
    // For "Canvas/Panel/Icon", "Canvas" picks the roots and "Panel/Icon" is searched below them.
    // Roots may share a name, so a path with a slash tries them in order until one has the child,
    // while a bare name gives the first. The index is not refreshed after the first call, so a
    // root added later would not be found.
    GameObject* Find(const std::vector<GameObject*>& roots, const std::string& path) {
        if (!built_) {
            for (GameObject* r : roots) byName_[r->name()].push_back(r);
            built_ = true;
        }
        const size_t slash = path.find('/');
        // Without a slash, `slash` is npos and substr(0, npos) is the whole path.
        auto it = byName_.find(path.substr(0, slash));
        if (it == byName_.end()) return nullptr;
        for (GameObject* r : it->second) {
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform().Find(std::string_view(path).substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

private:
    bool built_ = false;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
};

class Builder {
public:
    Builder(World& world, Scene& scene, LoadContext& ctx) : world_(world), scene_(scene), ctx_(ctx) {}

    // The objects of a top-level list and all their children, in file order. Depth is data, so
    // the hierarchy is walked with a stack of its own rather than by recursion.
    void Objects(const Json& list, bool isTemplate) {
        // `j` points into the parsed document, which must stay alive and unchanged during the
        // walk. `parentNode` is the parent's entry in the LoadContext, kept beside the Transform
        // because messages need it.
        struct Pending {
            const Json* j;
            Transform* parent;
            size_t parentNode;
        };
        std::vector<Pending> stack;
        // Pushed in reverse so that popping gives file order. With roots A (children B and C) and
        // D, the objects are made as A, B, C, D, since A's children land on top of D.
        for (auto it = list.rbegin(); it != list.rend(); ++it) stack.push_back({&*it, nullptr, LoadContext::kNoObject});
        while (!stack.empty()) {
            // Copied, because the pop and the later push_back calls would leave a reference into
            // the stack dangling.
            const Pending p = stack.back();
            stack.pop_back();
            size_t node = LoadContext::kNoObject;
            Transform& t = Object(*p.j, p.parent, p.parentNode, isTemplate, node);
            if (p.j->contains("children")) {
                const Json& children = (*p.j)["children"];
                if (!children.is_array()) ctx_.Fail("\"children\" is a list");
                for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({&*it, &t, node});
            }
        }
    }

    // Includes nested children and templates, not just the roots of "objects".
    size_t count() const { return count_; }

private:
    // One object without its children; `node` names it for messages.
    Transform& Object(const Json& j, Transform* parent, size_t parentNode, bool isTemplate, size_t& node) {
        // A value that is not an object has no name to report, so the message points at its
        // parent. Code after a Fail call relies on it throwing: nothing here handles a return from
        // it.
        if (!j.is_object()) {
            ctx_.SetObject(parentNode);
            ctx_.Fail(std::string("an object is a JSON object, got ") + JsonKindName(j));
        }
        const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        // A template root is listed as "@Name", the spelling references use for it; its children
        // keep their plain names. The entry is added before the empty name is refused, so that
        // error has a place too.
        node = ctx_.AddObject(parentNode, parentNode == LoadContext::kNoObject && isTemplate ? "@" + name : name);
        ctx_.SetObject(node);
        ctx_.SetComponent("");
        if (name.empty()) ctx_.Fail("an object needs a \"name\" string");
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* keys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
            if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys))
                ctx_.Fail("unknown key '" + it.key() + "'");
        }
        GameObject* o = world_.CreateObject(name, parent, &scene_);
        ++count_;
        if (!parent) {
            if (isTemplate) {
                // CreateObject has just appended the parentless object to the scene's roots, so
                // the last entry is this one. It moves to the templates, which keeps it out of
                // lookups that lack the "@".
                scene_.roots.pop_back();
                scene_.templates.push_back(o);
            }
        }
        if (j.contains("tag")) {
            LoadContext::FieldScope f(ctx_, "tag");
            std::string tag;
            ReadField(j["tag"], tag, ctx_);
            o->SetTag(tag);
        }
        if (j.contains("layer")) {
            LoadContext::FieldScope f(ctx_, "layer");
            const Json& l = j["layer"];
            int layer = -1;
            // A layer is given by name or by number. A negative result from NameToLayer means an
            // unknown name, and a number must lie within 0 to kCount - 1.
            if (l.is_string()) {
                layer = LayerMask::NameToLayer(l.get<std::string>());
                if (layer < 0) ctx_.Fail("unknown layer '" + l.get<std::string>() + "'");
            } else {
                ReadField(l, layer, ctx_);
                if (layer < 0 || layer >= LayerMask::kCount) ctx_.Fail("a layer is 0 to 31");
            }
            o->SetLayer(layer);
        }
        if (j.contains("active")) {
            LoadContext::FieldScope f(ctx_, "active");
            bool active = true;
            ReadField(j["active"], active, ctx_);
            detail::BuildAccess::SetActiveSelf(*o, active);  // nothing is awake while building
        }
        Transform& t = o->transform();
        // Position, rotation and scale are local to the parent. An absent key leaves what
        // CreateObject set up.
        if (j.contains("position")) {
            LoadContext::FieldScope f(ctx_, "position");
            Vector3 p;
            ReadField(j["position"], p, ctx_);
            t.SetLocalPosition(p);
        }
        if (j.contains("rotation")) {
            LoadContext::FieldScope f(ctx_, "rotation");
            Quaternion q;
            ReadField(j["rotation"], q, ctx_);
            t.SetLocalRotation(q);
        }
        if (j.contains("scale")) {
            LoadContext::FieldScope f(ctx_, "scale");
            Vector3 s;
            ReadField(j["scale"], s, ctx_);
            t.SetLocalScale(s);
        }
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) ctx_.Fail("\"components\" is a list");
            for (size_t i = 0; i < list.size(); ++i) Component(list[i], *o, i);
            // Cleared so that a later error about this object, such as a "children" value that is
            // not a list, does not name its last component.
            ctx_.SetComponent("");
        }
        return t;
    }

    // Adds one component and fills its fields. Until the type name is known, messages call it by
    // its position, so the third entry is "#2". Within Builder this method's name hides the
    // component class, which is why the class is written engine::Component below.
    void Component(const Json& j, GameObject& o, size_t index) {
        ctx_.SetComponent("#" + std::to_string(index));
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            ctx_.Fail("a component is an object with a \"type\" name");
        const std::string typeName = j["type"].get<std::string>();
        ctx_.SetComponent(typeName);
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                ctx_.Fail("unknown key '" + it.key() + "' (a component has type, enabled, fields)");
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type) ctx_.Fail("unknown component type '" + typeName + "'");
        // A type without a factory is registered but cannot be created, so it is refused before
        // AddComponent.
        if (!type->make) ctx_.Fail("component type '" + typeName + "' cannot be placed (abstract)");
        engine::Component* c = o.AddComponent(*type);
        if (j.contains("enabled")) {
            LoadContext::FieldScope f(ctx_, "enabled");
            bool enabled = true;
            ReadField(j["enabled"], enabled, ctx_);
            detail::BuildAccess::SetEnabled(*c, enabled);
        }
        if (j.contains("fields")) {
            const Json& fields = j["fields"];
            if (!fields.is_object()) ctx_.Fail("\"fields\" is an object of field values");
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                LoadContext::FieldScope f(ctx_, it.key());
                const FieldEntry* field = type->FindField(it.key());
                if (!field) ctx_.Fail("unknown field of " + typeName);
                // The entry's own reader converts the value and stores it in the component. Fields
                // the file leaves out are not touched and keep the values the component was made
                // with.
                field->read(it.value(), *c, ctx_);
            }
        }
    }

    World& world_;
    Scene& scene_;
    LoadContext& ctx_;
    size_t count_ = 0;
};

}  // namespace

// The loops walk copies, so they stay valid even if discarding an object edits the scene's lists.
// Clearing afterwards leaves no pointers to destroyed objects behind.
void DiscardScene(World& world, Scene& scene) {
    auto roots = scene.roots;
    for (GameObject* r : roots) world.DiscardImmediately(r);
    auto templates = scene.templates;
    for (GameObject* t : templates) world.DiscardImmediately(t);
    scene.roots.clear();
    scene.templates.clear();
}

SceneBuild BuildSceneFromText(World& world, const std::string& text, const std::string& file) {
    const ReadLimits& limits = ReadLimits::Current();
    // Must come before the parse, since it bounds the size and nesting the parser will meet.
    if (auto why = CheckJsonText(text, limits.sceneBytes, limits.jsonDepth)) return {nullptr, file + ": " + *why, 0};
    // With exceptions turned off, malformed input gives a discarded value, which carries no
    // position.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions for the position of the fault.
        try {
            const Json again = Json::parse(text);
            (void)again;
        } catch (const Json::parse_error& e) {
            return {nullptr, file + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what(), 0};
        }
        return {nullptr, file + ": malformed JSON", 0};
    }
    return BuildSceneFromJson(world, doc, file);
}

// The scene is owned here until the final return, so the resolver can hold a bare pointer to it.
// The indexes are shared pointers: copies of the resolver then use the same index, and its const
// call operator can still let Find fill it.
SceneBuild BuildSceneFromJson(World& world, const Json& doc, const std::string& file) {
    auto scene = std::make_unique<Scene>();
    Scene* raw = scene.get();
    auto roots = std::make_shared<RootIndex>();
    auto templates = std::make_shared<RootIndex>();
    LoadContext ctx(file, [raw, roots, templates](const std::string& path) -> GameObject* {
        // "@Enemy/Gun" looks for "Enemy" among the templates and then "Gun" below it; without the
        // "@" the scene's roots are searched.
        if (!path.empty() && path[0] == '@') return templates->Find(raw->templates, path.substr(1));
        return roots->Find(raw->roots, path);
    });
    Builder builder(world, *scene, ctx);
    try {
        if (!doc.is_object()) ctx.Fail("a scene file is a JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "name" && it.key() != "objects" && it.key() != "templates")
                ctx.Fail("unknown key '" + it.key() + "' (a scene has name, objects, templates)");
        }
        if (doc.contains("name")) {
            if (!doc["name"].is_string()) ctx.Fail("\"name\" is a string");
            scene->name = doc["name"].get<std::string>();
        }
        for (const char* list : {"objects", "templates"}) {
            if (!doc.contains(list)) continue;
            if (!doc[list].is_array()) ctx.Fail(std::string("\"") + list + "\" is a list of objects");
            builder.Objects(doc[list], std::string(list) == "templates");
        }
        // Runs after both lists are built, so a reference may name an object further down the file
        // or a template.
        ctx.RunDeferred();
    } catch (const SceneError& e) {
        DiscardScene(world, *scene);
        return {nullptr, e.what(), 0};
    } catch (const Json::exception& e) {
        // A JSON library error knows nothing of the scene, so the context's current place is put
        // in front. A SceneError is passed on as it is.
        DiscardScene(world, *scene);
        return {nullptr, ctx.Where() + e.what(), 0};
    }
    // The builder keeps its own count, so reading it after the scene has been moved out is fine.
    return {std::move(scene), "", builder.count()};
}

}  // namespace engine
