// Sprites in scene data: pictures under assets/, sub-rectangles with pivots, native sizes, and
// clear errors for pictures that are missing or do not decode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_asset.h"

namespace engine {
namespace {

// The anchors are stretched over the whole parent on purpose: SetNativeSize has to bring them
// together, which could not be seen if they started out equal.
std::string ImageScene(const std::string& spriteJson) {
    return R"({"name": "s", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Icon", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Image", "fields": {"sprite": )" + spriteJson + "}}]}]}]}";
}

TEST(SpriteFieldTest, ShippedPictureLoadsAndSetsTheNativeSize) {
    World world;
    ASSERT_EQ(SceneManager::LoadSceneFromText(ImageScene(R"("sprites/ui/tick.png")"), "s.json"), std::nullopt);
    auto* image = GameObject::Find("Canvas/Icon")->GetComponent<Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture()->width(), 48);
    // A plain path gives no pivot, so this is the default, the middle of the picture.
    EXPECT_FLOAT_EQ(image->sprite->pivot().x, 0.5f);
    SpritePixels px;
    ASSERT_TRUE(PixelsOf(*image->sprite, px));
    // Without a rectangle in the data the sprite covers its whole picture, from (0, 0) to its full
    // 48 by 48.
    EXPECT_EQ(px.rect, (Rect{0, 0, 48, 48}));

    auto* rt = image->GetComponent<RectTransform>();
    image->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta, (Vector2{48, 48}));
    EXPECT_EQ(rt->anchorMax, rt->anchorMin) << "native size brings the anchors together";

    // The override sprite wins while set, for drawing and for the native size.
    std::string error;
    image->overrideSprite = LoadSprite("sprites/ui/button_green.png", error);
    ASSERT_TRUE(image->overrideSprite) << error;
    EXPECT_EQ(image->activeSprite(), image->overrideSprite);
    // Calls the operation by its name this time instead of directly. The size becomes the
    // override's 128 by 48 although the sprite field still holds the 48 by 48 tick.
    image->gameObject().SendMessage("SetNativeSize");
    EXPECT_EQ(rt->sizeDelta, (Vector2{128, 48}));
    // Clearing the override is enough to return to the sprite, which was never replaced.
    image->overrideSprite = nullptr;
    EXPECT_EQ(image->activeSprite(), image->sprite);
}

TEST(SpriteFieldTest, RecordWithRectangleAndPivot) {
    World world;
    // The rectangle is x, y, width, height, so the sprite's size is its last two numbers, 64 by
    // 40, and not that of the picture it is cut from.
    ASSERT_EQ(SceneManager::LoadSceneFromText(
                  ImageScene(R"({"file": "sprites/ui/button_blue.png", "rect": [8, 4, 64, 40], "pivot": [0, 1]})"), "s.json"),
              std::nullopt);
    auto* image = GameObject::Find("Canvas/Icon")->GetComponent<Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_FLOAT_EQ(image->sprite->rect().x, 8);
    EXPECT_FLOAT_EQ(image->sprite->rect().height, 40);
    EXPECT_EQ(image->sprite->pivot(), (Vector2{0, 1}));
    EXPECT_EQ(SpriteSize(*image->sprite), (Vector2{64, 40}));
}

TEST(SpriteFieldTest, BadPicturesAreLoadErrorsNamingTheFile) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("hallpass-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sprites");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before any scene tries to read it.
    std::ofstream(folder / "sprites" / "broken.png") << "this is not a picture";
    // Has to come before SetRoot below, while PathOf still leads to the shipped pictures.
    // Overwriting lets the copy succeed even if a folder of the same name was left behind.
    std::filesystem::copy_file(Assets::PathOf("sprites/ui/tick.png"), folder / "sprites" / "tick.png",
                               std::filesystem::copy_options::overwrite_existing);
    const auto previous = Assets::Root();
    Assets::SetRoot(folder);
    struct Case {
        const char* sprite;
        const char* mentions;
    };
    // The rows go from files that cannot be read to records that are wrong in themselves. The
    // rectangle row needs a real picture to be measured against: the tick is 48 wide, and 40 + 16
    // = 56 runs past its edge.
    const Case cases[] = {
        {R"("sprites/missing.png")", "sprites/missing.png"},
        {R"("sprites/broken.png")", "sprites/broken.png"},
        {R"({"file": "sprites/missing.png"})", "sprites/missing.png"},
        {R"({"file": "sprites/tick.png", "rect": [40, 40, 16, 16]})", "outside picture 'sprites/tick.png'"},
        {R"({"file": "sprites/tick.png", "size": 3})", "unknown sprite key 'size'"},
        {R"({"rect": [0, 0, 1, 1]})", "needs \"file\""},
        {"12", "expected a picture path"},
    };
    for (const Case& c : cases) {
        World world;
        const auto err = SceneManager::LoadSceneFromText(ImageScene(c.sprite), "bad.json");
        ASSERT_TRUE(err.has_value()) << c.sprite;
        EXPECT_NE(err->find(c.mentions), std::string::npos) << *err;
        EXPECT_NE(err->find("Canvas/Icon"), std::string::npos) << *err;
        // The canvas stands before the bad sprite in the scene text, so finding none shows that
        // the load leaves no half-built objects behind.
        EXPECT_EQ(GameObject::Find("Canvas"), nullptr) << "nothing of a failed file remains";
    }
    Assets::SetRoot(previous);
    std::filesystem::remove_all(folder);
}

// Found by fuzzing: a picture path could leave the assets folder, and a pivot or pixels-per-unit too
// big for a float was taken as infinite.
TEST(SpriteFieldTest, PathsOutsideTheAssetsAndNumbersThatOverflowAreLoadErrors) {
    struct Case {
        const char* sprite;
        const char* mentions;
    };
    // The path of a picture that does exist, put in quotes to be a JSON string. The table below
    // keeps only a pointer into this string, so it must be declared first and outlive the loop.
    const std::string outside = "\"" + Assets::PathOf("sprites/ui/button_blue.png").string() + "\"";
    // The third path would lead back to a picture inside the folder and is still refused, so it is
    // the step upwards that counts and not where the path ends. The last two rows name folders,
    // which pass the path check and fail on reading.
    const Case cases[] = {
        {R"("../assets/sprites/ui/button_blue.png")", "is not a path under assets/"},
        {outside.c_str(), "is not a path under assets/"},
        {R"({"file": "sprites/../sprites/ui/button_blue.png"})", "is not a path under assets/"},
        {R"({"file": "sprites/ui/button_blue.png", "pivot": [1e300, 0]})", "out of range"},
        {R"({"file": "sprites/ui/button_blue.png", "pixelsPerUnit": 1e300})", "out of range"},
        {R"(".")", "cannot read picture '.'"},  // a folder threw once read
        {R"({"file": "sprites/ui"})", "cannot read picture 'sprites/ui'"},
    };
    for (const Case& c : cases) {
        World world;
        const auto err = SceneManager::LoadSceneFromText(ImageScene(c.sprite), "bad.json");
        ASSERT_TRUE(err.has_value()) << c.sprite;
        EXPECT_NE(err->find(c.mentions), std::string::npos) << *err;
        EXPECT_EQ(GameObject::Find("Canvas"), nullptr) << "nothing of a failed file remains";
    }
    World world;
    // The picture refused above under other spellings loads by its plain path, so those errors
    // came from the path or the numbers and not from the file.
    EXPECT_EQ(SceneManager::LoadSceneFromText(ImageScene(R"("sprites/ui/button_blue.png")"), "s.json"), std::nullopt);
}

}  // namespace
}  // namespace engine
