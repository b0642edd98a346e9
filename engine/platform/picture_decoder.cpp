#include "engine/platform/picture_decoder.h"

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct PictureDecode::State {
    std::string bytes;           // read by the decoding thread only, until it is done
    DecodedPicture result;       // written by the decoding thread, read on the main thread after handover
    // A download's outcome: written on the web thread before the decoding thread gets the state.
    WebResult download = WebResult::Success;
    std::string downloadError;
    bool done = false;           // main thread only
    Signal finished;
};

namespace {

using State = PictureDecode::State;

// Set when the decoder is gone (at exit): a texture let go of after that is freed where it is.
std::atomic<bool> decoderGone{false};
// Held by the web thread while it passes an answer on, and by the decoder's end while it sets
// decoderGone: at exit the web thread still runs after the decoder is gone (a mutex needs no
// tearing down, so this one serves to the very end).
std::mutex lifetime;
void GiveBack(Texture* texture);

// One decoding thread: the game downloads a few pictures at a time, and one thread keeps their
// hand-over order the order they were asked for.
class Decoder {
public:
    ~Decoder() {
        {
            std::lock_guard gone(lifetime);
            decoderGone = true;
        }
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        for (Texture* t : garbage_) delete t;
    }

    // A decoded texture whose last user let go of it: its pixels are freed on the decoding thread
    // (which allocated them) rather than in the frame that dropped it, where freeing a list of
    // interstitials cost tens of microseconds. One wake per batch: the thread frees all it finds.
    void Discard(Texture* texture) {
        bool first = false;
        {
            std::lock_guard lock(mutex_);
            garbage_.push_back(texture);
            first = garbage_.size() == 1;
        }
        if (first) wake_.notify_one();
    }

    void Submit(std::shared_ptr<State> state) {
        Expect(1);
        Enqueue(std::move(state));
    }

    // Downloads count as pending from the call on (Expect), and reach the thread from the web
    // thread as their answers come (Enqueue), or are let go of unsent (Forget).
    void Expect(size_t count) {
        std::lock_guard lock(mutex_);
        pending_ += count;
    }
    void Enqueue(std::shared_ptr<State> state) {
        {
            std::lock_guard lock(mutex_);
            todo_.push_back(std::move(state));
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }
    void Forget() {
        std::lock_guard lock(mutex_);
        --pending_;
        idle_.notify_all();
    }

    // At most `most` pictures, the earliest finished first.
    void Poll(size_t most) {
        {
            std::lock_guard lock(mutex_);
            if (done_.empty()) return;
            if (done_.size() <= most) {
                handing_.swap(done_);  // both keep their capacity: no allocation on either thread
            } else {
                const auto end = done_.begin() + static_cast<std::ptrdiff_t>(most);
                std::move(done_.begin(), end, std::back_inserter(handing_));
                done_.erase(done_.begin(), end);
            }
            pending_ -= handing_.size();
        }
        handedOver_ += handing_.size();
        for (auto& s : handing_) {
            s->done = true;
            s->finished.Fire();
        }
        handing_.clear();
    }

    uint64_t HandedOver() const { return handedOver_; }

    size_t Pending() {
        std::lock_guard lock(mutex_);
        return pending_;
    }

    // Downloads still on the web side are waited for too: each ends within its time-out.
    void WaitAll() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return todo_.empty() && !busy_ && pending_ == done_.size(); });
        lock.unlock();
        Poll(SIZE_MAX);
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        std::vector<Texture*> freeing;
        while (true) {
            wake_.wait(lock, [&] { return stopping_ || !todo_.empty() || !garbage_.empty(); });
            if (stopping_) return;
            if (!garbage_.empty()) {
                freeing.swap(garbage_);
                lock.unlock();
                for (Texture* t : freeing) delete t;
                freeing.clear();
                lock.lock();
                continue;
            }
            std::shared_ptr<State> s = std::move(todo_.front());
            todo_.pop_front();
            busy_ = true;
            lock.unlock();
            if (s->download == WebResult::Success) {
                DecodedPicture picture =
                    DecodePicture({reinterpret_cast<const uint8_t*>(s->bytes.data()), s->bytes.size()});
                std::string().swap(s->bytes);  // freed here, not on the main thread
                if (picture.texture) {
                    picture.texture =
                        TexturePtr(new Texture(std::move(*picture.texture)), [](Texture* t) { GiveBack(t); });
                }
                s->result = std::move(picture);
            } else {
                s->result.error = s->downloadError;  // nothing came to decode
            }
            lock.lock();
            busy_ = false;
            done_.push_back(std::move(s));
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<State>> todo_;
    std::vector<Texture*> garbage_;  // textures given back, to be freed on the thread
    std::vector<std::shared_ptr<State>> done_;
    size_t pending_ = 0;
    uint64_t handedOver_ = 0;  // main thread only
    std::vector<std::shared_ptr<State>> handing_;  // main thread only: the decodes Poll hands over
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Decoder& D() {
    static Decoder decoder;
    return decoder;
}

void GiveBack(Texture* texture) {
    if (decoderGone) {
        delete texture;
        return;
    }
    D().Discard(texture);
}

const DecodedPicture& Nothing() {
    static const DecodedPicture nothing;
    return nothing;
}

}  // namespace

PictureDecode PictureDecode::Start(std::string bytes) {
    auto s = std::make_shared<State>();
    s->bytes = std::move(bytes);
    D().Submit(s);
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
    D().Expect(urls.size());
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
            D().Enqueue(std::move(s));
        } else {
            D().Forget();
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
void Poll() { D().Poll(1); }
size_t Pending() { return D().Pending(); }
uint64_t HandedOver() { return D().HandedOver(); }
void WaitAll() { D().WaitAll(); }
}  // namespace PictureDecoder

}  // namespace engine
