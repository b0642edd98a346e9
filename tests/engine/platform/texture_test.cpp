// Pictures decode through stb_image; the fixtures are written here with stb_image_write.
#include "engine/platform/texture.h"

#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include "engine/core/read_limits.h"

namespace {

using engine::DecodePicture;
using engine::Sprite;
using engine::Texture;

// Paints an RGBA picture and returns it encoded in memory. Since w / 2 is rounded down, a picture
// one pixel wide is all blue, while one two pixels wide has one pixel of each colour.
std::vector<uint8_t> Encode(int w, int h, bool jpeg) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            // Left half red, right half blue; alpha falls off downwards (PNG keeps it).
            p[0] = x < w / 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < w / 2 ? 0 : 255;
            // With h = 3 the rows get 255, 128 and 0. The max keeps a one-row picture from
            // dividing by zero; its only row stays opaque.
            p[3] = static_cast<uint8_t>(255 - y * 255 / std::max(1, h - 1));
        }
    }
    std::vector<uint8_t> out;
    // stb may hand over the output in several pieces, so each is appended. The lambda captures
    // nothing, because it must convert to a plain function pointer; the vector arrives through ctx
    // instead.
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (jpeg) stbi_write_jpg_to_func(sink, &out, w, h, 4, rgba.data(), 95);
    else stbi_write_png_to_func(sink, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

TEST(PictureTest, PngAndJpegDecodeToTheirSizeAndColours) {
    struct Case {
        const char* what;
        int w, h;
        bool jpeg;
    };
    for (const Case& c : {Case{"png", 37, 21, false}, Case{"jpeg", 64, 48, true}, Case{"one-row png", 2, 1, false}}) {
        SCOPED_TRACE(c.what);
        const auto bytes = Encode(c.w, c.h, c.jpeg);
        auto picture = DecodePicture(bytes);
        // Stops the test here on failure, since the lines below dereference the texture.
        ASSERT_TRUE(picture) << picture.error;
        EXPECT_EQ(picture.texture->width(), c.w);
        EXPECT_EQ(picture.texture->height(), c.h);
        EXPECT_EQ(picture.texture->pixels().size(), static_cast<size_t>(c.w * c.h * 4));
        const auto left = picture.texture->PixelAt(0, 0);
        EXPECT_GT(left[0], 200);  // red survives even lossy compression
        EXPECT_LT(left[2], 60);
        if (c.w > 1) {
            const auto right = picture.texture->PixelAt(c.w - 1, 0);
            EXPECT_GT(right[2], 200);
            EXPECT_LT(right[0], 60);
        }
        const auto bottom = picture.texture->PixelAt(0, c.h - 1);
        // In the 21-row PNG the last row has alpha 255 - 20 * 255 / 20 = 0; in the one-row PNG the
        // bottom row is also the top one, so it is 255.
        EXPECT_EQ(bottom[3], c.jpeg ? 255 : (c.h > 1 ? 0 : 255));  // JPEG has no alpha
    }
}

TEST(PictureTest, BadBytesFailWithAReasonAndLeaveTheTextureAsItWas) {
    const auto png = Encode(16, 16, false);
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> badBody = png;
    // The signature and the IHDR chunk fill the first 33 bytes and stay intact, so the data is
    // still recognised as a PNG and has to fail further in.
    for (size_t i = 40; i < badBody.size(); ++i) badBody[i] = static_cast<uint8_t>(i * 7);
    const std::string gifText = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    // A PNG header that claims 5000 x 5000 pixels.
    std::vector<uint8_t> huge = Encode(1, 1, false);
    // Width and height are big-endian at offsets 16 and 20, after the 8-byte signature and the
    // chunk's length and type; 0x1388 is 5000.
    huge[16] = 0x00; huge[17] = 0x00; huge[18] = 0x13; huge[19] = 0x88;
    huge[20] = 0x00; huge[21] = 0x00; huge[22] = 0x13; huge[23] = 0x88;

    // A small PNG whose data chunk claims 1.3 GB: found by the fuzz target, where the decoder
    // tried to allocate what the chunk claimed.
    std::vector<uint8_t> liar = Encode(4, 3, false);
    // A chunk has 12 bytes around its data (length, type and checksum) and IHDR holds 13, so
    // offset 33 is the first byte of the next chunk's length. The bytes written there make it
    // 0x504b0012, or 1,347,092,498.
    const size_t idat = 8 + 12 + 13;  // signature, then the IHDR chunk
    liar[idat] = 0x50; liar[idat + 1] = 0x4b; liar[idat + 2] = 0x00; liar[idat + 3] = 0x12;

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // An empty reason is found in any string, so those cases only require that some error is
    // given, leaving its wording to the decoder.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {"a GIF", std::vector<uint8_t>(gifText.begin(), gifText.end()), "not a PNG or JPEG"},
        {"truncated PNG", truncated, ""},
        {"scrambled PNG", badBody, ""},
        {"huge PNG", huge, "at most 4096"},
        {"PNG chunk longer than the data", liar, "runs past the end"},
        {"JPEG magic only", {0xff, 0xd8, 0xff, 0xe0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No fixture is 100 x 100, so a size taken over from a refused picture would show in the
        // checks below.
        Texture texture(100, 100);
        std::string error;
        EXPECT_FALSE(texture.LoadImage(c.bytes, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(texture.width(), 100);
        EXPECT_EQ(texture.height(), 100);
        EXPECT_FALSE(DecodePicture(c.bytes));
    }
}

TEST(PictureTest, SpritesCoverARectangleOfTheirTexture) {
    auto picture = DecodePicture(Encode(40, 30, false));
    ASSERT_TRUE(picture);
    auto whole = Sprite::Whole(picture.texture);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->texture(), picture.texture);
    EXPECT_EQ(whole->rect().width, 40.f);
    EXPECT_EQ(whole->rect().height, 30.f);
    EXPECT_EQ(whole->pivot(), engine::Vector2(0.5f, 0.5f));

    // The rectangle reaches to 80 x 70 on a 40 x 30 texture. Its corner stays at (30, 20) and only
    // the size shrinks, to 40 - 30 = 10 by 30 - 20 = 10.
    auto part = Sprite::Create(picture.texture, {30, 20, 50, 50}, {0, 1});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->rect().x, 30.f);
    EXPECT_EQ(part->rect().width, 10.f);  // clamped to the texture
    EXPECT_EQ(part->rect().height, 10.f);
    EXPECT_EQ(part->pivot(), engine::Vector2(0, 1));
    // Without a texture there is nothing to clamp to, and the result is null, not an empty sprite.
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
}

}  // namespace

TEST(PictureTest, APictureOverTheByteCapIsRefusedBeforeDecoding) {
    const auto png = Encode(32, 32, false);
    // The limits apply to the whole program, so the current ones are kept and put back at the end.
    const engine::ReadLimits old = engine::ReadLimits::Current();
    engine::ReadLimits limits;
    // The two caps sit on either side of the edge: one byte too few refuses the picture, and a cap
    // equal to its size still lets it load.
    for (size_t cap : {png.size() - 1, png.size()}) {
        limits.pictureBytes = cap;
        engine::ReadLimits::Set(limits);
        std::string error;
        Texture texture(3, 3);
        const bool loaded = texture.LoadImage(png, &error);
        EXPECT_EQ(loaded, cap >= png.size()) << "cap " << cap << ": " << error;
        if (!loaded) {
            EXPECT_NE(error.find("at most " + std::to_string(cap) + " bytes is read"), std::string::npos) << error;
        }
    }
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this line and later
    // tests don't inherit the small cap.
    engine::ReadLimits::Set(old);
}
