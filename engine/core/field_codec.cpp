/*
 * Holds the non-template part of reading fields from scene data: number lists, rotations, colours
 * and object paths. Errors go through the load context's Fail, and the code after each check
 * relies on that call not returning.
 */
#include "engine/core/field_codec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/event_list.h"
#include "engine/core/type_info.h"

namespace engine {

// Whole numbers and fractional ones are worded differently so that an integer field given 1.5 gets
// a message that makes sense.
const char* JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

// Writes only as many items as the list has, so callers allowing a shorter list must fill the rest
// of out with defaults first.
void ReadNumbers(const Json& j, float* out, size_t min, size_t n, LoadContext& ctx) {
    if (!j.is_array() || j.size() < min || j.size() > n) {
        ctx.Fail("expected a list of " + (min == n ? std::to_string(n) : std::to_string(min) + " to " + std::to_string(n)) +
                 " numbers, got " + (j.is_array() ? std::to_string(j.size()) + " items" : std::string(JsonKindName(j))));
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail("item " + std::to_string(i) + " is " + JsonKindName(j[i]) + ", not a number");
        if (!(std::abs(j[i].get<double>()) <= std::numeric_limits<float>::max()))
            ctx.Fail("item " + std::to_string(i) + " is out of range");  // it would turn infinite
        out[i] = j[i].get<float>();
    }
}

void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& out, LoadContext& ctx) {
    float v[4] = {0, 0, 0, 1};
    ReadNumbers(j, v, 3, 4, ctx);
    if (j.size() == 3) {
        out = FromEuler({v[0], v[1], v[2]});
    } else {
        // Data order is x, y, z, w but the constructor takes w first: [0, 0, 0, 1] becomes
        // Quaternion(1, 0, 0, 0).
        out = NormalizedRotation(Quaternion(v[3], v[0], v[1], v[2]));
    }
}

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length picks the form, and alpha stays 255 in the short one: "#ff8000" gives 255,
        // 128, 0, 255, stored as about 1, 0.5, 0, 1.
        const bool ok = s.size() == 7   ? std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3
                        : s.size() == 9 ? std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4
                                        : false;
        if (!ok) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    // The last 1 makes a three-item colour opaque. List items are stored as given, without the
    // division by 255.
    float v[4] = {1, 1, 1, 1};
    ReadNumbers(j, v, 3, 4, ctx);
    out = {v[0], v[1], v[2], v[3]};
}

GameObject& ResolvePathOrFail(const std::string& path, LoadContext& ctx) {
    GameObject* o = ctx.Resolve(path);
    if (!o) ctx.Fail("no object at path '" + path + "'");
    return *o;
}

}  // namespace engine
