#include "engine/platform/picture_decoder.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/platform/worker_thread.h"

namespace engine {

namespace {
void GiveBack(Texture* texture);
}  // namespace

struct PictureDecode::State : WorkerThread::Job {
    std::string bytes;           // read by the decoding thread only, until it is done
    DecodedPicture result;       // written by the decoding thread, read on the main thread after handover
    // A download's outcome: written on the web thread before the decoding thread gets the state.
    WebResult download = WebResult::Success;
    std::string downloadError;
    bool done = false;           // main thread only
    Signal finished;

    void Run() override {
        if (download != WebResult::Success) {
            result.error = downloadError;  // nothing came to decode
            return;
        }
        DecodedPicture picture = DecodePicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        std::string().swap(bytes);  // freed here, not on the main thread
        if (picture.texture) {
            picture.texture = TexturePtr(new Texture(std::move(*picture.texture)), [](Texture* t) { GiveBack(t); });
        }
        result = std::move(picture);
    }
    void HandOver() override {
        done = true;
        finished.Fire();
    }
};

namespace {

using State = PictureDecode::State;

// Set when the decoder is gone (at exit): a texture let go of after that is freed where it is.
std::atomic<bool> decoderGone{false};
// Held by the web thread while it passes an answer on, and by the decoder's end while it sets
// decoderGone: at exit the web thread still runs after the decoder is gone (a mutex needs no
// tearing down, so this one serves to the very end).
std::mutex lifetime;

// One decoding thread: the game downloads a few pictures at a time, and one thread keeps their
// hand-over order the order they were asked for.
struct Decoder {
    WorkerThread thread{"pictures"};
    uint64_t handedOver = 0;  // main thread only

    ~Decoder() {  // before the thread stops: from here on nothing new is given to it
        std::lock_guard gone(lifetime);
        decoderGone = true;
    }
};

Decoder& D() {
    static Decoder decoder;
    return decoder;
}

// A decoded texture whose last user let go of it: its pixels are freed on the decoding thread
// (which allocated them) rather than in the frame that dropped it, where freeing a list of
// interstitials cost tens of microseconds; the thread is woken for them at the frame's end.
void GiveBack(Texture* texture) {
    if (decoderGone) {
        delete texture;
        return;
    }
    D().thread.Post([texture] { delete texture; });
}

const DecodedPicture& Nothing() {
    static const DecodedPicture nothing;
    return nothing;
}

}  // namespace

PictureDecode PictureDecode::Start(std::string bytes) {
    auto s = std::make_shared<State>();
    s->bytes = std::move(bytes);
    D().thread.Submit(s);
    return PictureDecode(std::move(s));
}

PictureDecode PictureDecode::Start(std::span<const uint8_t> bytes) {
    return Start(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<PictureDecode> PictureDecode::Download(std::vector<std::string> urls) {
    std::vector<PictureDecode> pictures;
    std::vector<std::weak_ptr<State>> states;
    pictures.reserve(urls.size());
    states.reserve(urls.size());
    for (size_t i = 0; i < urls.size(); ++i) {
        auto s = std::make_shared<State>();
        states.push_back(s);
        pictures.push_back(PictureDecode(std::move(s)));
    }
    if (urls.empty()) return pictures;
    D().thread.Expect(urls.size());
    // On the web thread. Only weak holds: a picture whose handles are all gone is not decoded, and
    // once none of those to come has a handle, the rest are not even requested. A state taken here
    // goes on to the decoding thread and back to the main thread, which lets go of it.
    WebRequests::SendInTurn(std::move(urls), [states = std::move(states)](size_t index, WebRequests::Answer answer) {
        std::lock_guard alive(lifetime);
        if (decoderGone) return false;  // at exit
        if (std::shared_ptr<State> s = states[index].lock()) {
            s->download = answer.result;
            if (answer.result == WebResult::Success) {
                s->bytes = std::move(answer.body);
            } else {
                s->downloadError = std::move(answer.error);
            }
            D().thread.Enqueue(std::move(s));
        } else {
            D().thread.Forget();
        }
        for (size_t next = index + 1; next < states.size(); ++next)
            if (!states[next].expired()) return true;
        return false;
    });
    return pictures;
}

bool PictureDecode::IsDone() const { return state_ && state_->done; }
const DecodedPicture& PictureDecode::Result() const { return state_ && state_->done ? state_->result : Nothing(); }

WebResult PictureDecode::DownloadResult() const {
    return state_ && state_->done ? state_->download : WebResult::InProgress;
}
const std::string& PictureDecode::DownloadError() const {
    static const std::string none;
    return state_ && state_->done ? state_->downloadError : none;
}

Signal& PictureDecode::Finished() const {
    assert(state_ && "Finished on an empty PictureDecode");
    return state_->finished;
}

bool PictureDecode::await_ready() const { return !state_ || state_->finished.Fired(); }
void PictureDecode::await_suspend(Routine::Handle h) { state_->finished.await_suspend(h); }

namespace PictureDecoder {
void Poll() { D().handedOver += D().thread.Poll(1); }
void ReleaseLetGo() { D().thread.Flush(); }
size_t Pending() { return D().thread.Pending(); }
uint64_t HandedOver() { return D().handedOver; }
void WaitAll() { D().handedOver += D().thread.WaitAll(); }
}  // namespace PictureDecoder

}  // namespace engine
