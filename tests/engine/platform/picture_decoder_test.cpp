// Pictures decoded on the engine's decoding thread: a routine that awaits one resumes in a later
// frame with the whole texture (or the decoder's error), handed over at the start of that frame,
// in the order they were asked for; the main thread never decodes.
#include "engine/platform/picture_decoder.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

std::vector<uint8_t> Shipped(const std::string& path) {
    std::ifstream in(engine::Assets::Root().parent_path() / "tools/services/www/CrossPromotion" / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Decoding : public engine::Component {
public:
    engine::Routine Decode(std::vector<uint8_t> bytes, std::string name) {
        engine::PictureDecode decode = engine::PictureDecode::Start(bytes);
        bytes.assign(bytes.size(), 0);  // the decoder works on its own copy
        co_await decode;
        results.push_back({name, decode.Result().texture, decode.Result().error, engine::Time::frameCount()});
    }
    // The bytes handed over whole (as a downloaded body is), not copied.
    engine::Routine DecodeTaken(std::vector<uint8_t> bytes, std::string name) {
        engine::PictureDecode decode = engine::PictureDecode::Start(std::string(bytes.begin(), bytes.end()));
        co_await decode;
        results.push_back({name, decode.Result().texture, decode.Result().error, engine::Time::frameCount()});
    }
    struct Result {
        std::string name;
        engine::TexturePtr texture;
        std::string error;
        uint64_t frame;
    };
    std::vector<Result> results;
};

TEST(PictureDecoderTest, RoutinesResumeInAskedOrderWithWholeTexturesOrTheError) {
    engine::World world;
    auto* d = world.CreateObject("Decoding")->AddComponent<Decoding>();
    const uint64_t asked = engine::Time::frameCount();
    const uint64_t handedBefore = engine::PictureDecoder::HandedOver();
    d->StartCoroutine(d->Decode(Shipped("Interstitials/com.orvo.citydrift.jpg"), "jpeg"));
    d->StartCoroutine(d->Decode({0x89, 'P', 'N', 'G', 1, 2, 3}, "broken"));
    d->StartCoroutine(d->DecodeTaken(Shipped("Icons/com.orvo.skyrunner.png"), "png"));
    EXPECT_TRUE(d->results.empty()) << "nothing decodes inside the call";
    for (int i = 0; i < 500 && d->results.size() < 3; ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(d->results.size(), 3u);
    EXPECT_EQ(d->results[0].name, "jpeg");
    EXPECT_EQ(d->results[1].name, "broken");
    EXPECT_EQ(d->results[2].name, "png");
    ASSERT_TRUE(d->results[0].texture);
    EXPECT_EQ(d->results[0].texture->width(), 240);
    EXPECT_EQ(d->results[0].texture->height(), 400);
    EXPECT_EQ(d->results[0].texture->pixels().size(), 240u * 400u * 4u) << "whole";
    EXPECT_FALSE(d->results[1].texture);
    EXPECT_FALSE(d->results[1].error.empty());
    ASSERT_TRUE(d->results[2].texture);
    EXPECT_EQ(d->results[2].texture->PixelAt(64, 64)[3], 255);
    for (const auto& r : d->results) EXPECT_GT(r.frame, asked);
    EXPECT_EQ(engine::PictureDecoder::Pending(), 0u);
    EXPECT_EQ(engine::PictureDecoder::HandedOver() - handedBefore, 3u) << "the broken one is handed over too";
}

TEST(PictureDecoderTest, ADecodeWhoseWorldIsGoneIsDroppedQuietly) {
    {
        engine::World world;
        auto* d = world.CreateObject("Decoding")->AddComponent<Decoding>();
        d->StartCoroutine(d->Decode(Shipped("Interstitials/com.orvo.farmstead.jpg"), "late"));
    }
    engine::PictureDecoder::WaitAll();  // handed over with no World: its waiter went with it
    EXPECT_EQ(engine::PictureDecoder::Pending(), 0u);
}

}  // namespace
