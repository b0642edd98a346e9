#pragma once
// Internal to engine/physics: the pairs touching after the last step, and the queue of enter and
// exit events that delivers their changes. Both physics worlds use it, so 3D and 2D keep one set of
// delivery rules (see collider.h). Entries are the worlds' collider slots, by index.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine::physics_detail {

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t{a} << 32) | b;
}

struct ContactInfo {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // from b towards a
    float separation = 0;
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    bool hasPoint = false;
};

// A pair found touching in this step. `a` < `b` (entry indices).
struct Touching {
    uint64_t key = 0;
    uint32_t a = 0, b = 0;
    SlotId colliderA, colliderB;
    bool trigger = false;
    ContactInfo contact;
};

struct ContactEvent {
    enum Kind : uint8_t { Enter, Exit };
    Kind kind = Enter;
    bool trigger = false;
    bool dead = false;  // an enter whose pair ended before it was delivered
    uint64_t key = 0;
    SlotId colliderA, colliderB;
    ContactInfo contact;
};

class ContactBook {
public:
    using Deliver = std::function<void(const ContactEvent&)>;

    // Replaces the touching set with `now` (sorted here) and queues exits, then enters.
    void Update(std::vector<Touching>& now) {
        std::sort(now.begin(), now.end(), [](const Touching& x, const Touching& y) { return x.key < y.key; });
        now.erase(std::unique(now.begin(), now.end(), [](const Touching& x, const Touching& y) { return x.key == y.key; }),
                  now.end());
        size_t i = 0, j = 0;
        std::vector<ContactEvent> enters;
        std::vector<Pair> next;
        next.reserve(now.size());
        while (i < pairs_.size() || j < now.size()) {
            if (i < pairs_.size() && pairs_[i].gone) {
                ++i;  // ended when its entry left, its exit queued then
            } else if (j == now.size() || (i < pairs_.size() && pairs_[i].key < now[j].key)) {
                QueueExit(pairs_[i], ContactInfo{});
                ++i;
            } else if (i == pairs_.size() || now[j].key < pairs_[i].key) {
                enters.push_back({ContactEvent::Enter, now[j].trigger, false, now[j].key, now[j].colliderA,
                                  now[j].colliderB, now[j].contact});
                next.push_back({now[j].key, now[j].colliderA, now[j].colliderB, now[j].trigger, false, false});
                ++j;
            } else if (pairs_[i].trigger != now[j].trigger) {
                // The pair turned from trigger to collision (or back): leave one kind, enter the other.
                QueueExit(pairs_[i], now[j].contact);
                enters.push_back({ContactEvent::Enter, now[j].trigger, false, now[j].key, now[j].colliderA,
                                  now[j].colliderB, now[j].contact});
                next.push_back({now[j].key, now[j].colliderA, now[j].colliderB, now[j].trigger, false, false});
                ++i, ++j;
            } else {
                next.push_back(pairs_[i]);
                ++i, ++j;
            }
        }
        for (auto& e : enters) queue_.push_back(e);
        pairs_ = std::move(next);
        Recount();
    }

    // As Update, for a caller that lists the touching pairs already sorted by key, without
    // duplicates, and fills in a pair's colliders and contact only when an event needs them:
    // `now[j]` has `key` and `trigger`, and `make(now[j])` gives its Touching. A step that leaves
    // the set as it was queues nothing and copies nothing.
    template <class T, class Make>
    void UpdateSorted(const std::vector<T>& now, Make&& make) {
        if (gone_ == 0 && now.size() == pairs_.size()) {
            size_t k = 0;
            while (k < now.size() && now[k].key == pairs_[k].key && now[k].trigger == pairs_[k].trigger) ++k;
            if (k == now.size()) return;
        }
        size_t i = 0, j = 0;
        enters_.clear();
        next_pairs_.clear();
        next_pairs_.reserve(now.size());
        auto enter = [&](const Touching& t) {
            enters_.push_back({ContactEvent::Enter, t.trigger, false, t.key, t.colliderA, t.colliderB, t.contact});
            next_pairs_.push_back({t.key, t.colliderA, t.colliderB, t.trigger, false, false});
        };
        while (i < pairs_.size() || j < now.size()) {
            if (i < pairs_.size() && pairs_[i].gone) {
                ++i;  // ended when its entry left, its exit queued then
            } else if (j == now.size() || (i < pairs_.size() && pairs_[i].key < now[j].key)) {
                QueueExit(pairs_[i], ContactInfo{});
                ++i;
            } else if (i == pairs_.size() || now[j].key < pairs_[i].key) {
                enter(make(now[j]));
                ++j;
            } else if (pairs_[i].trigger != now[j].trigger) {
                const Touching t = make(now[j]);
                QueueExit(pairs_[i], t.contact);
                enter(t);
                ++i, ++j;
            } else {
                next_pairs_.push_back(pairs_[i]);
                ++i, ++j;
            }
        }
        queue_.insert(queue_.end(), enters_.begin(), enters_.end());
        pairs_.swap(next_pairs_);
        Recount();
    }

    // Entry `entry` left the world: its pairs end now. Enters not yet delivered are dropped
    // (the partner never heard of the pair); delivered ones get their exit.
    void Remove(uint32_t entry) {
        // Most entries that leave touch nothing (a projectile at the end of its flight): nothing to do.
        if (entry >= counts_.size() || counts_[entry] == 0) return;
        counts_[entry] = 0;
        // Its pairs are found through the positions listed by entry at the last change of the set,
        // and stay in place marked gone until the next change drops them: no scan of the set.
        for (uint32_t k = starts_[entry]; k < starts_[entry + 1]; ++k) {
            Pair& p = pairs_[positions_[k]];
            if (p.gone) continue;
            p.gone = true;
            ++gone_;
            const uint32_t a = static_cast<uint32_t>(p.key >> 32), b = static_cast<uint32_t>(p.key);
            --counts_[a == entry ? b : a];
            if (p.reported) {
                QueueExit(p, ContactInfo{});
            } else {
                for (size_t q = next_; q < queue_.size(); ++q)
                    if (queue_[q].key == p.key && queue_[q].kind == ContactEvent::Enter) queue_[q].dead = true;
            }
        }
    }

    // Delivers the queued events in order, including those queued while delivering. Re-entrant
    // calls return at once: the running delivery picks their events up.
    void Dispatch(const Deliver& deliver) {
        if (dispatching_) return;
        dispatching_ = true;
        for (next_ = 0; next_ < queue_.size();) {
            ContactEvent e = queue_[next_++];  // a copy: handlers may queue more
            if (e.dead) continue;
            if (e.kind == ContactEvent::Enter) {
                auto it = std::lower_bound(pairs_.begin(), pairs_.end(), e.key,
                                           [](const Pair& p, uint64_t k) { return p.key < k; });
                if (it == pairs_.end() || it->key != e.key || it->gone) continue;  // ended meanwhile
                it->reported = true;
            }
            deliver(e);
        }
        queue_.clear();
        next_ = 0;
        dispatching_ = false;
    }

    bool dispatching() const { return dispatching_; }
    size_t touchingCount() const { return pairs_.size() - gone_; }
    void Clear() {
        pairs_.clear();
        gone_ = 0;
        counts_.clear();
        starts_.clear();
        positions_.clear();
        queue_.clear();
        next_ = 0;
    }

private:
    struct Pair {
        uint64_t key;
        SlotId colliderA, colliderB;
        bool trigger;
        bool reported;  // its enter has been delivered (or was being delivered)
        bool gone;      // one of its entries left: it ended, and the next change of the set drops it
    };
    // How many touching pairs each entry is in, after the set changed.
    // And where they are: positions_[starts_[e] .. starts_[e + 1]) are entry e's pairs in pairs_.
    void Recount() {
        gone_ = 0;
        std::fill(counts_.begin(), counts_.end(), 0u);
        for (const Pair& p : pairs_) {
            const uint32_t a = static_cast<uint32_t>(p.key >> 32), b = static_cast<uint32_t>(p.key);
            if (b >= counts_.size()) counts_.resize(size_t{b} + 1, 0u);  // a < b
            ++counts_[a];
            ++counts_[b];
        }
        const size_t n = counts_.size();
        starts_.assign(n + 1, 0u);
        for (size_t e = 0; e < n; ++e) starts_[e + 1] = starts_[e] + counts_[e];
        positions_.resize(starts_[n]);
        // Each entry's next free place, then shifted back to where each entry's places begin.
        for (uint32_t i = 0; i < uint32_t(pairs_.size()); ++i) {
            const uint64_t key = pairs_[i].key;
            positions_[starts_[uint32_t(key >> 32)]++] = i;
            positions_[starts_[uint32_t(key)]++] = i;
        }
        for (size_t e = n; e > 0; --e) starts_[e] = starts_[e - 1];
        starts_[0] = 0;
    }
    void QueueExit(const Pair& p, const ContactInfo& info) {
        queue_.push_back({ContactEvent::Exit, p.trigger, false, p.key, p.colliderA, p.colliderB, info});
    }

    std::vector<Pair> pairs_;  // sorted by key
    std::vector<uint32_t> counts_;  // by entry: the pairs of pairs_ it is in
    std::vector<uint32_t> starts_, positions_;  // by entry: where its pairs were at the last change
    size_t gone_ = 0;                           // pairs_ marked gone since then
    std::vector<Pair> next_pairs_;      // UpdateSorted's buffers, kept for their capacity
    std::vector<ContactEvent> enters_;
    std::vector<ContactEvent> queue_;
    size_t next_ = 0;
    bool dispatching_ = false;
};

}  // namespace engine::physics_detail
