#include "engine/render/picture_signature.h"

#include "engine/core/field_codec.h"
#include "engine/core/time.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/platform/texture.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderers.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

bool Drawn(const Component* c) {
    return dynamic_cast<const Renderer*>(c) || dynamic_cast<const ParticleSystem*>(c) || dynamic_cast<const Light*>(c) ||
           dynamic_cast<const LightingSettings*>(c) || dynamic_cast<const Camera*>(c) || dynamic_cast<const Canvas*>(c) ||
           dynamic_cast<const RectTransform*>(c) || dynamic_cast<const Graphic*>(c) || dynamic_cast<const Button*>(c) ||
           dynamic_cast<const Slider*>(c);
}

void Identity(FieldHasher& h, const void* p) { h.Bytes(&p, sizeof p); }

// A sprite, and the pixels of its texture as the renderer's upload cache tells them apart (a
// picture loaded into the same texture comes with new pixels).
void SpriteIdentity(FieldHasher& h, const SpritePtr& sprite) {
    Identity(h, sprite.get());
    const Texture* t = sprite ? sprite->texture().get() : nullptr;
    Identity(h, t);
    if (!t) return;
    Identity(h, t->pixels().data());
    HashField(h, t->width());
    HashField(h, t->height());
}

// What the field hash cannot see into: the assets a component draws, by identity.
void Assets(FieldHasher& h, const Component* c) {
    if (const auto* r = dynamic_cast<const Renderer*>(c)) SpriteIdentity(h, r->texture);
    if (const auto* m = dynamic_cast<const MeshRenderer*>(c)) Identity(h, m->mesh.get());
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(c)) SpriteIdentity(h, s->sprite);
    if (const auto* i = dynamic_cast<const Image*>(c)) {
        SpriteIdentity(h, i->sprite);
        SpriteIdentity(h, i->overrideSprite);
    }
    // A render texture's picture is drawn again with the frame; only which one is shown counts.
    if (const auto* r = dynamic_cast<const RawImage*>(c)) Identity(h, r->texture.get());
    if (const auto* cam = dynamic_cast<const Camera*>(c)) Identity(h, cam->targetTexture.get());
}

}  // namespace

uint64_t PictureSignature(int width, int height) {
    FieldHasher h;
    HashField(h, width);
    HashField(h, height);
    HashField(h, QualitySettings::GetQualityLevel());
    HashField(h, RenderSettings::ambientLight);
    HashField(h, RenderSettings::fog);
    HashField(h, RenderSettings::fogColor);
    HashField(h, RenderSettings::fogStartDistance);
    HashField(h, RenderSettings::fogEndDistance);
    for (const GUILabel& l : GUI::labels()) {
        HashField(h, Vector4{l.rect.x, l.rect.y, l.rect.width, l.rect.height});
        h.Text(l.text);
        HashField(h, l.style.fontSize);
        HashField(h, l.style.alignment);
        HashField(h, l.style.textColor);
    }
    uint64_t playing = 0;
    World::Current().ForEachObject([&](GameObject& o) {
        bool placed = false;
        for (const auto& c : o.components()) {
            const Component* comp = c.get();
            if (!Drawn(comp)) continue;
            if (!placed) {
                // The object, in walk order, so a new parent or sibling order counts too.
                placed = true;
                Identity(h, &o);
                HashField(h, o.transform().position());
                HashField(h, o.transform().rotation());
                HashField(h, o.transform().lossyScale());
                HashField(h, o.transform().localPosition());
                HashField(h, o.layer());
            }
            Identity(h, comp);
            HashField(h, comp->isActiveAndEnabled());
            for (const FieldEntry& f : comp->type().fields)
                if (f.hash) f.hash(*comp, h);
            Assets(h, comp);
            if (const auto* p = dynamic_cast<const ParticleSystem*>(comp); p && p->isActiveAndEnabled() && p->isPlaying())
                ++playing;
        }
    });
    if (playing > 0) {
        // Particles move with time: a new picture every frame while any play.
        const uint64_t frame = Time::frameCount();
        HashField(h, frame);
    }
    return h.value();
}

}  // namespace engine
