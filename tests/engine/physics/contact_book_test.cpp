// The touching set both physics worlds keep: an entry that leaves ends exactly its own pairs, the
// delivered ones with an exit and the undelivered ones silently, wherever they sit in the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/contact_book.h"

namespace {

using namespace engine::physics_detail;

std::string Name(uint64_t key) { return std::to_string(key >> 32) + "-" + std::to_string(uint32_t(key)); }

std::vector<Touching> Pairs(std::initializer_list<std::pair<uint32_t, uint32_t>> list) {
    std::vector<Touching> out;
    for (auto [a, b] : list) {
        Touching t;
        t.key = PairKey(a, b);
        t.a = a;
        t.b = b;
        t.trigger = true;
        out.push_back(t);
    }
    return out;
}

// What Dispatch delivers, as "Enter 0-1" / "Exit 0-1".
std::vector<std::string> Deliveries(ContactBook& book) {
    std::vector<std::string> out;
    book.Dispatch([&](const ContactEvent& e) { out.push_back((e.kind == ContactEvent::Enter ? "Enter " : "Exit ") + Name(e.key)); });
    return out;
}

TEST(ContactBook, AnEntryLeavingEndsOnlyItsOwnPairsWhereverTheySit) {
    struct Case {
        const char* name;
        uint32_t leaving;
        bool delivered;  // the set's enters were delivered before it left
        std::vector<std::string> heard;
        size_t remaining;
    } table[] = {
        {"lowest entry, first pairs", 0, true, {"Exit 0-1", "Exit 0-4"}, 5},
        {"pairs first, in the middle and last", 2, true, {"Exit 1-2", "Exit 2-3", "Exit 2-5"}, 4},
        {"only the last pair", 5, true, {"Exit 2-5"}, 6},
        {"not delivered yet: its enters are dropped", 2, false, {"Enter 0-1", "Enter 0-4", "Enter 1-3", "Enter 3-4"}, 4},
        {"an entry with no pair", 7, true, {}, 7},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        ContactBook book;
        auto now = Pairs({{0, 1}, {0, 4}, {1, 2}, {1, 3}, {2, 3}, {3, 4}, {2, 5}});
        book.Update(now);
        if (c.delivered) Deliveries(book);
        book.Remove(c.leaving);
        EXPECT_EQ(Deliveries(book), c.heard);
        EXPECT_EQ(book.touchingCount(), c.remaining);
        // The remaining pairs are the set: the next step with them queues nothing.
        std::vector<Touching> rest;
        for (const Touching& t : Pairs({{0, 1}, {0, 4}, {1, 2}, {1, 3}, {2, 3}, {3, 4}, {2, 5}}))
            if (t.a != c.leaving && t.b != c.leaving) rest.push_back(t);
        book.Update(rest);
        EXPECT_EQ(Deliveries(book), std::vector<std::string>{});
        // And every remaining pair can still leave with its own exit.
        for (uint32_t e = 0; e < 6; ++e) book.Remove(e);
        EXPECT_EQ(book.touchingCount(), 0u);
    }
}

}  // namespace
