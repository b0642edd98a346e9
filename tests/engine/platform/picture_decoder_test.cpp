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
#include "tools/services/services_server.h"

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

// Pictures downloaded a list at a time: each handed over whole, in the list's order and one a
// frame, with a failed download's text instead of a picture; a picture that does not decode is
// the decoder's error, as for bytes given to Start.
class Downloading : public engine::Component {
public:
    engine::Routine Fetch(std::vector<std::string> urls) {
        std::vector<engine::PictureDecode> pictures = engine::PictureDecode::Download(urls);
        for (size_t i = 0; i < pictures.size(); ++i) {
            co_await pictures[i];
            results.push_back({urls[i], pictures[i].DownloadResult(), pictures[i].DownloadError(),
                               pictures[i].Result().texture, pictures[i].Result().error, engine::Time::frameCount()});
        }
    }
    struct Result {
        std::string url;
        engine::WebResult download;
        std::string downloadError;
        engine::TexturePtr texture;
        std::string error;
        uint64_t frame;
    };
    std::vector<Result> results;
};

class PictureDownloadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    void TearDown() override {
        engine::WebRequests::AbortAll();
        server.Stop();
    }
    tools::ServicesServer server{engine::Assets::Root().parent_path() / "tools/services/www/CrossPromotion"};
};

TEST_F(PictureDownloadTest, EachPictureIsHandedOverWholeInTheListsOrderOneAFrame) {
    server.SetRule("/Icons/broken.png", tools::ServicesRule().WithBody("\x89PNG not a picture"));
    engine::World world;
    auto* d = world.CreateObject("Downloading")->AddComponent<Downloading>();
    const uint64_t handedBefore = engine::PictureDecoder::HandedOver();
    const std::vector<std::string> urls = {server.Url("Interstitials/com.orvo.citydrift.jpg"), server.Url("Icons/missing.png"),
                                           server.Url("Icons/broken.png"), server.Url("Icons/com.orvo.skyrunner.png")};
    d->StartCoroutine(d->Fetch(urls));
    EXPECT_EQ(engine::PictureDecoder::Pending(), 4u) << "pending from the call on";
    // All four downloaded and decoded before any frame: the frames still take them one at a time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Requests().size() < 4 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(d->results.empty()) << "nothing is handed over outside a frame";
    for (int i = 0; i < 5000 && d->results.size() < 4; ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(d->results.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(d->results[i].url, urls[i]);
    ASSERT_TRUE(d->results[0].texture);
    EXPECT_EQ(d->results[0].texture->pixels().size(), 240u * 400u * 4u) << "whole";
    EXPECT_EQ(d->results[1].download, engine::WebResult::ProtocolError);
    EXPECT_EQ(d->results[1].downloadError, "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(d->results[1].texture);
    EXPECT_EQ(d->results[2].download, engine::WebResult::Success);
    EXPECT_FALSE(d->results[2].texture);
    EXPECT_FALSE(d->results[2].error.empty()) << "the decoder's error";
    ASSERT_TRUE(d->results[3].texture);
    EXPECT_EQ(d->results[3].texture->width(), 128);
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(d->results[i].frame, d->results[i - 1].frame) << "one a frame";
    EXPECT_EQ(engine::PictureDecoder::Pending(), 0u);
    EXPECT_EQ(engine::PictureDecoder::HandedOver() - handedBefore, 4u);
    const std::vector<std::string> asked = server.Requests();
    EXPECT_EQ(asked, (std::vector<std::string>{"/Interstitials/com.orvo.citydrift.jpg", "/Icons/missing.png",
                                               "/Icons/broken.png", "/Icons/com.orvo.skyrunner.png"}));
}

// Once every handle of the pictures still to come is gone, they are not requested: the one under
// way ends, and the rest are let go of.
TEST_F(PictureDownloadTest, AListWhoseHandlesAreGoneAsksNoFurther) {
    server.SetRule("/Icons/com.orvo.citydrift.png", tools::ServicesRule().WithBody("slow").WithDelay(0.2));
    {
        engine::World world;
        auto* d = world.CreateObject("Downloading")->AddComponent<Downloading>();
        d->StartCoroutine(d->Fetch({server.Url("Icons/com.orvo.citydrift.png"), server.Url("Icons/com.orvo.skyrunner.png"),
                                    server.Url("Icons/com.orvo.farmstead.png")}));
        world.Frame();
    }
    engine::PictureDecoder::WaitAll();  // waits for the download under way, too
    EXPECT_EQ(engine::PictureDecoder::Pending(), 0u);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/Icons/com.orvo.citydrift.png"});
}

}  // namespace
