#pragma once
// How each kind of field is read from scene data (strictly: a value of the wrong kind is an error),
// how references inside it are remapped when a template is copied, and how its value is hashed
// (HashField) so two runs can be compared state for state.
//
// Supported: bool, int, float, double, std::string, Vector2/3/4, Quaternion (Euler degrees [x,y,z]
// or [x,y,z,w]), Color ([r,g,b] / [r,g,b,a] / "#rrggbb" / "#rrggbbaa"), enums (number, or name when
// EnumNames<E> is specialised), std::vector<T>, plain records (a type with
//   static void Describe(engine::RecordFields<T>& f) { f("name", &T::name); ... }
// ), Ref<GameObject> / Ref<Transform> / Ref<Component subclass> (a path from the scene root, or
// "@Template/Child", or null) and EventList (event_list.h). Other subsystems add their own kinds by
// specialising FieldCodec.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::json;

template <class T, class Enable = void>
struct FieldCodec;  // no codec for this field type: add a specialisation

// Names for enum values in scene data: specialise with
//   template <> struct EnumNames<MyEnum> { static constexpr std::array<std::pair<const char*, MyEnum>, 2> values{...}; };
template <class E>
struct EnumNames;

const char* JsonKindName(const Json& j);

// An FNV-1a hash fed with field values. Kinds it cannot see into are counted as opaque.
class FieldHasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    void Text(std::string_view s) {
        const uint64_t n = s.size();
        Bytes(&n, sizeof n);
        Bytes(s.data(), s.size());
    }
    void Opaque(std::string_view kind) {
        Text(kind);
        ++opaque_;
    }
    uint64_t value() const { return h_; }
    size_t opaque() const { return opaque_; }

private:
    uint64_t h_ = 14695981039346656037ull;
    size_t opaque_ = 0;
};

template <class T>
void HashField(FieldHasher& h, const T& v);

template <class T>
void ReadField(const Json& j, T& out, LoadContext& ctx) {
    FieldCodec<T>::Read(j, out, ctx);
}

template <class T>
constexpr bool kHasRemap = requires(T& v, const RemapTable& t) { FieldCodec<T>::Remap(v, t); };

template <class T>
void RemapField(T& v, const RemapTable& table) {
    if constexpr (kHasRemap<T>) FieldCodec<T>::Remap(v, table);
}

// --- scalars ------------------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail(std::string("expected true or false, got ") + JsonKindName(j));
        out = j.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& out, LoadContext& ctx) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_integer()) {
            // A whole number the field cannot hold would wrap around.
            bool fits = false;
            if (j.is_number_unsigned()) {
                fits = j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
            } else if constexpr (std::is_signed_v<T>) {
                fits = j.get<int64_t>() >= Limits::min() && j.get<int64_t>() <= Limits::max();
            } else {
                fits = j.get<int64_t>() >= 0 && static_cast<uint64_t>(j.get<int64_t>()) <= Limits::max();
            }
            if (!fits) ctx.Fail("whole number " + j.dump() + " is out of range");
            out = j.get<T>();
        } else if (j.is_number_float() && j.get<double>() == std::trunc(j.get<double>())) {
            // Compared as doubles before the cast: casting a value out of range is undefined.
            const double d = j.get<double>(), high = std::ldexp(1.0, Limits::digits);
            if (!(d < high && d >= (std::is_signed_v<T> ? -high : 0.0))) ctx.Fail("whole number " + j.dump() + " is out of range");
            out = static_cast<T>(d);
        } else {
            ctx.Fail(std::string("expected a whole number, got ") + JsonKindName(j));
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + JsonKindName(j));
        if (!(std::abs(j.get<double>()) <= std::numeric_limits<T>::max()))
            ctx.Fail("number " + j.dump() + " is out of range");  // it would turn infinite
        out = j.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(std::string("expected a string, got ") + JsonKindName(j));
        out = j.get<std::string>();
    }
};

// Reads an array of exactly `n` numbers (or between `min` and `n`).
void ReadNumbers(const Json& j, float* out, size_t min, size_t n, LoadContext& ctx);

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& out, LoadContext& ctx) { ReadNumbers(j, &out.x, 2, 2, ctx); }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& out, LoadContext& ctx) { ReadNumbers(j, &out.x, 3, 3, ctx); }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& j, Vector4& out, LoadContext& ctx) { ReadNumbers(j, &out.x, 4, 4, ctx); }
};
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& out, LoadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return;
        }
        if constexpr (requires { EnumNames<E>::values; }) {
            if (j.is_string()) {
                for (const auto& [name, value] : EnumNames<E>::values) {
                    if (j.get<std::string>() == name) {
                        out = value;
                        return;
                    }
                }
                ctx.Fail("unknown value '" + j.get<std::string>() + "'");
            }
            ctx.Fail(std::string("expected a value name or number, got ") + JsonKindName(j));
        } else {
            ctx.Fail(std::string("expected a number, got ") + JsonKindName(j));
        }
    }
};

// --- lists --------------------------------------------------------------------------------------

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected a list, got ") + JsonKindName(j));
        out.clear();
        out.resize(j.size());  // read in place: deferred reference fixups hold element addresses
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            ReadField(j[i], out[i], ctx);
        }
    }
    static void Remap(std::vector<T>& v, const RemapTable& table)
        requires kHasRemap<T>
    {
        for (T& e : v) RemapField(e, table);
    }
};

// --- plain records ------------------------------------------------------------------------------

template <class R>
class RecordFields {
public:
    struct Entry {
        std::string name;
        std::function<void(const Json&, R&, LoadContext&)> read;
        std::function<void(R&, const RemapTable&)> remap;
        std::function<void(FieldHasher&, const R&)> hash;
    };

    template <class F>
    RecordFields& operator()(std::string name, F R::*member) {
        Entry e{name, [member](const Json& j, R& r, LoadContext& ctx) { ReadField(j, r.*member, ctx); }, {},
                [member](FieldHasher& h, const R& r) { HashField(h, r.*member); }};
        if constexpr (kHasRemap<F>) e.remap = [member](R& r, const RemapTable& t) { RemapField(r.*member, t); };
        entries.push_back(std::move(e));
        return *this;
    }

    std::vector<Entry> entries;
};

template <class R>
const RecordFields<R>& RecordSchema() {
    static const RecordFields<R> schema = [] {
        RecordFields<R> f;
        R::Describe(f);
        return f;
    }();
    return schema;
}

template <class R>
struct FieldCodec<R, std::enable_if_t<requires(RecordFields<R>& f) { R::Describe(f); }>> {
    static void Read(const Json& j, R& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail(std::string("expected a record (object), got ") + JsonKindName(j));
        const auto& schema = RecordSchema<R>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto* entry = Find(schema, it.key());
            if (!entry) {
                LoadContext::FieldScope scope(ctx, it.key());
                ctx.Fail("unknown field");
            }
            LoadContext::FieldScope scope(ctx, it.key());
            entry->read(it.value(), out, ctx);
        }
    }
    static void Remap(R& r, const RemapTable& table) {
        for (const auto& e : RecordSchema<R>().entries)
            if (e.remap) e.remap(r, table);
    }

private:
    static const typename RecordFields<R>::Entry* Find(const RecordFields<R>& s, const std::string& name) {
        for (const auto& e : s.entries)
            if (e.name == name) return &e;
        return nullptr;
    }
};

// --- references ---------------------------------------------------------------------------------

// The object at `path`, or a failure naming the path.
GameObject& ResolvePathOrFail(const std::string& path, LoadContext& ctx);

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail(std::string("expected an object path or null, got ") + JsonKindName(j));
        std::string path = j.get<std::string>();
        Ref<T>* target = &out;
        ctx.Defer([target, path](LoadContext& c) {
            GameObject& object = ResolvePathOrFail(path, c);
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = &object;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = &object.transform();
            } else {
                T* component = object.GetComponent<T>();
                if (!component) c.Fail("object '" + path + "' has no " + TypeInfoOf<T>().name + " component");
                *target = component;
            }
        });
    }
    static void Remap(Ref<T>& r, const RemapTable& table) { r = Ref<T>::FromSlot(table.Map(r.slot())); }
};

// --- hashing ------------------------------------------------------------------------------------

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
void HashField(FieldHasher& h, const T& v) {
    if constexpr (requires { FieldCodec<T>::Hash(h, v); }) {
        FieldCodec<T>::Hash(h, v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        h.Bytes(&v, sizeof v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        h.Text(v);
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                         std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
        h.Bytes(&v, sizeof v);  // floats only, no padding
    } else if constexpr (IsStdVector<T>::value) {
        const uint64_t n = v.size();
        h.Bytes(&n, sizeof n);
        for (const auto& e : v) HashField(h, e);
    } else if constexpr (requires { v.slot(); }) {
        const SlotId id = v.slot();
        h.Bytes(&id.index, sizeof id.index);
        h.Bytes(&id.generation, sizeof id.generation);
    } else if constexpr (requires(RecordFields<T>& f) { T::Describe(f); }) {
        for (const auto& e : RecordSchema<T>().entries) e.hash(h, v);
    } else {
        h.Opaque(typeid(T).name());
    }
}

}  // namespace engine
