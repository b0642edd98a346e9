// The picture's signature: the same while nothing drawn changes, a new one for every kind of change
// the renderer would show, and none for changes it would not.
#include "engine/render/picture_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/platform/texture.h"

namespace engine {
namespace {

// A component of the game's own: its fields are not drawn.
class Counter : public Component {
public:
    // One case below changes this and expects the signature to stay as it was.
    int count = 0;
};

// One scene holds a component of each kind the cases change. The world owns the objects; the
// pointers are only shortcuts to their components.
class SignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size, quality level and render settings are not part of the world, so a new
        // world does not reset them. They are set here, and the two that the cases change are put
        // back in TearDown.
        Screen::SetSize(1280, 720);
        QualitySettings::SetQualityLevel(1);
        RenderSettings::Reset();
        GameObject* eye = world.CreateObject("Main Camera");
        camera = eye->AddComponent<Camera>();
        box = world.CreateObject("Box")->AddComponent<MeshRenderer>();
        sun = world.CreateObject("Sun")->AddComponent<Light>();
        GameObject* canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        GameObject* label = world.CreateObject("Label", &canvasObject->transform());
        label->AddComponent<RectTransform>();
        text = label->AddComponent<Text>();
        GameObject* icon = world.CreateObject("Icon", &canvasObject->transform());
        icon->AddComponent<RectTransform>();
        image = icon->AddComponent<Image>();
        sparks = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
        // Playing particles change the signature from frame to frame, which would hide whether a
        // case made the difference.
        sparks->Stop();
        counter = world.CreateObject("Game")->AddComponent<Counter>();
        world.Frame();
    }
    void TearDown() override {
        QualitySettings::SetQualityLevel(1);
        RenderSettings::Reset();
    }
    static uint64_t Now() { return PictureSignature(1280, 720); }

    World world;
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    Light* sun = nullptr;
    Canvas* canvas = nullptr;
    Text* text = nullptr;
    Image* image = nullptr;
    ParticleSystem* sparks = nullptr;
    Counter* counter = nullptr;
};

TEST_F(SignatureTest, EveryDrawnChangeGivesANewSignatureAndNothingElseDoes) {
    // The sprite shares this texture, so the case that loads a new picture replaces the contents
    // behind an unchanged pointer. The signature has to notice that as well.
    auto texture = std::make_shared<Texture>(4, 4);
    const SpritePtr sprite = Sprite::Whole(texture);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool shows;
    };
    // The cases run in order on the same scene and their changes add up. The texture case needs
    // the sprite swapped in just before it, and the quality case needs the level to be 1
    // beforehand. A new case must therefore really differ from the state the earlier ones leave.
    const Case cases[] = {
        {"a frame where nothing changes", [] {}, false},
        {"a game component's field", [&] { counter->count = 5; }, false},
        {"a box moved", [&] { box->transform().SetPosition({1, 0, 0}); }, true},
        {"its parent moved", [&] {
             GameObject* parent = world.CreateObject("Parent");
             box->transform().SetParent(&parent->transform());
             world.Frame();
             parent->transform().SetPosition({0, 3, 0});
         }, true},
        {"a colour", [&] { box->color = Colors::red; }, true},
        {"a renderer switched off", [&] { box->SetEnabled(false); }, true},
        {"an object hidden", [&] { sun->gameObject().SetActive(false); }, true},
        {"a camera's field of view", [&] { camera->fieldOfView = 40; }, true},
        {"a text", [&] { text->text = "Cash 100"; }, true},
        {"a sprite swapped", [&] { image->overrideSprite = sprite; }, true},
        {"a picture loaded into its texture", [&] { *texture = Texture(8, 8); }, true},
        {"a canvas order", [&] { canvas->sortingOrder = 3; }, true},
        {"a rectangle's anchors", [&] { image->GetComponent<RectTransform>()->anchorMin = {0.2f, 0.2f}; }, true},
        {"the quality level", [] { QualitySettings::SetQualityLevel(2); }, true},
        {"the fog", [] { RenderSettings::fog = true; }, true},
        {"a label of the frame", [] { GUI::Label({0, 0, 100, 20}, "fps 60"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = Now();
        c.change();
        // The check works both ways: a drawn change must alter the value, and a change that isn't
        // drawn must leave it alone.
        EXPECT_EQ(Now() != before, c.shows);
        // Asking for the signature must not itself change anything that goes into it.
        const uint64_t after = Now();
        EXPECT_EQ(Now(), after) << "asked twice, the same";
    }
    // Both calls see the same scene, so only the size passed in can make them differ.
    EXPECT_NE(PictureSignature(1280, 720), PictureSignature(1024, 768)) << "the window's size";
    // Playing particles move every frame; stopped, they are still again.
    sparks->Play();
    uint64_t last = Now();
    world.Frame();
    EXPECT_NE(Now(), last);
    sparks->Stop();
    world.Frame();
    // The value is taken again after a frame in the stopped state, because stopping may itself
    // change the picture. Only the frame after that has to match.
    last = Now();
    world.Frame();
    EXPECT_EQ(Now(), last);
}

}  // namespace
}  // namespace engine
