#pragma once
// Decoding downloaded pictures off the main thread.
//
//   engine::PictureDecode decode = engine::PictureDecode::Start(request.TakeBody());
//   co_await decode;                       // inside a Routine
//   if (decode.Result()) sprite = engine::Sprite::Whole(decode.Result().texture);
//
// The bytes are decoded (and then freed) on the engine's decoding thread; the finished texture is handed
// to the main thread whole, in the first frame that begins after decoding ended (Poll, from the
// web subsystem's BeginFrame), so a frame never waits for a decoder and never sees half a picture.
// A decode whose every handle is gone still runs to its end and is then dropped. A decoded texture
// goes back to the decoding thread when its last holder lets go, and its pixels are freed there.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/routine.h"
#include "engine/platform/texture.h"

namespace engine {

class PictureDecode {
public:
    PictureDecode() = default;  // an empty handle
    // Takes the bytes over: neither a copy nor, later, their release costs the main thread.
    static PictureDecode Start(std::string bytes);
    static PictureDecode Start(std::span<const uint8_t> bytes);  // copies them

    bool IsDone() const;
    // The texture or the error text; empty (no texture, no error) until done.
    const DecodedPicture& Result() const;
    Signal& Finished() const;

    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

    explicit operator bool() const { return static_cast<bool>(state_); }
    struct State;

private:
    explicit PictureDecode(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

namespace PictureDecoder {

// Hands finished pictures to their handles (their signals fire). Main thread.
void Poll();
// Decodes started and not yet handed over.
size_t Pending();
// Decodes handed over since the program started (a frame's count tells whether one arrived).
uint64_t HandedOver();
// Holds the calling thread until every started decode has finished and been handed over.
void WaitAll();

}  // namespace PictureDecoder

}  // namespace engine
