/*
 * Folds a world into one number by passing each visited object, then its components, then their
 * fields, through a single FieldHasher. The hasher carries its state across the whole walk, so its
 * value and opaque count are read only once the walk is over.
 */
#include "engine/core/state_hash.h"

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {

StateHash HashWorldState(World& world) {
    StateHash out;
    FieldHasher h;
    world.ForEachObject(
        [&](GameObject& o) {
            ++out.objects;
            h.Text(o.transform().Path());
            HashField(h, o.activeSelf());
            HashField(h, o.transform().position());
            HashField(h, o.transform().rotation());
            HashField(h, o.transform().localScale());
            for (const auto& c : o.components()) {
                h.Text(c->type().name);
                HashField(h, c->enabled());
                for (const FieldEntry& f : c->type().fields) {
                    // A field with no hash function is left out of the hash and of the count:
                    // three fields, one without, add 2 to `fields`.
                    if (!f.hash) continue;
                    h.Text(f.name);
                    f.hash(*c, h);
                    ++out.fields;
                }
            }
        },
        true);
    out.value = h.value();
    out.opaqueFields = h.opaque();
    return out;
}

}  // namespace engine
