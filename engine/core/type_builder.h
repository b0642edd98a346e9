/*
 * Turns C++ members into the by-name entries of a TypeInfo. The macro at the end defines a static
 * registrar, which queues a description with TypeRegistry; when the registry builds the type, that
 * description runs the braces written after the macro against a TypeBuilder. Field and Op wrap
 * member pointers in closures that take a plain Component& and cast it to T, so an entry may be
 * called only with a T or a type derived from it.
 */
#pragma once
// Describing a component type once, in its .cpp:
//
//   HALLPASS_COMPONENT(mainMenu, "mainMenu") {
//       type.Field("loadingPanel", &mainMenu::loadingPanel)
//           .Op("PlayGame", &mainMenu::PlayGame)        // void(), void(int), void(float),
//           .Op("SetQuality", &mainMenu::SetQuality);   // void(std::string), void(bool),
//   }                                                   // void(GameObject*),
//                                                       // void(const PointerEventData&) or Routine(...)
//
// `type.Base<Parent>()` takes over the fields and operations of a registered parent type.
// Field defaults are the member initialisers of the class.
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"

namespace engine {

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    // bool is tested first because std::is_integral_v<bool> is true: below the integral test, a
    // void(bool) operation would register as Int and refuse a bool argument.
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, ObjectRef>) return ArgKind::Object;
    else if constexpr (std::is_same_v<D, PointerEventData>) return ArgKind::Pointer;
    else static_assert(sizeof(A) == 0, "operations take no argument, or one int, float, string, bool, object or pointer record");
}

// Expects a Value already holding the alternative that ArgKindOf<A> stands for, as TypeInfo::Call
// ensures through Fit; std::get throws on a mismatch. decltype(auto) keeps the reference from
// std::get, so strings and pointer records are not copied here.
template <class A>
decltype(auto) ArgFrom(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return std::get<bool>(v);
    else if constexpr (std::is_enum_v<D>) return static_cast<D>(std::get<int>(v));
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(std::get<int>(v));
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(std::get<float>(v));
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return std::get<std::string>(v);
    else if constexpr (std::is_same_v<D, GameObject*>) return std::get<ObjectRef>(v).get();
    else if constexpr (std::is_same_v<D, PointerEventData>) return std::get<PointerEventData>(v);
    else return std::get<ObjectRef>(v);
}

template <class R>
void KeepResult(Component& c, R&& result) {
    // A Routine does its work only if something runs it, so it goes to the component as a
    // coroutine; other results are dropped.
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, Routine>) c.StartCoroutine(std::move(result));
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldEntry e;
        e.name = std::move(name);
        e.read = [member](const Json& j, Component& c, LoadContext& ctx) { ReadField(j, static_cast<T&>(c).*member, ctx); };
        e.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        // Leaving remap empty for other field types lets CopyDetached pass over them in its second
        // loop.
        if constexpr (kHasRemap<F>)
            e.remap = [member](Component& c, const RemapTable& t) { RemapField(static_cast<T&>(c).*member, t); };
        e.hash = [member](const Component& c, FieldHasher& h) { HashField(h, static_cast<const T&>(c).*member); };
        Replace(info_.fields, std::move(e));
        return *this;
    }

    // C is deduced apart from T because the address of an inherited method has the type of the
    // class that declares it, which may be a parent of T.
    template <class R, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Op(std::string name, R (C::*fn)()) {
        OpEntry e{std::move(name), ArgKind::None, [fn](Component& c, const Value&) {
                      if constexpr (std::is_void_v<R>) (static_cast<T&>(c).*fn)();
                      else detail::KeepResult(c, (static_cast<T&>(c).*fn)());
                  }};
        Replace(info_.ops, std::move(e));
        return *this;
    }

    template <class R, class C, class A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Op(std::string name, R (C::*fn)(A)) {
        OpEntry e{std::move(name), detail::ArgKindOf<A>(), [fn](Component& c, const Value& v) {
                      if constexpr (std::is_void_v<R>) (static_cast<T&>(c).*fn)(detail::ArgFrom<A>(v));
                      else detail::KeepResult(c, (static_cast<T&>(c).*fn)(detail::ArgFrom<A>(v)));
                  }};
        Replace(info_.ops, std::move(e));
        return *this;
    }

    // Entries go through Replace, so order matters: with Base called first, a later Field of the
    // same name overrides the parent's; with Base called last, the parent's entry wins.
    template <class B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Base() {
        const TypeInfo& base = TypeInfoOf<B>();
        for (const auto& f : base.fields) Replace(info_.fields, FieldEntry(f));
        for (const auto& o : base.ops) Replace(info_.ops, OpEntry(o));
        return *this;
    }

private:
    // Keeps names unique. An overriding entry takes the place of the old one: fields a, b, c given
    // a new b stay in the order a, b, c, which is the order CopyDetached copies them in.
    template <class E>
    static void Replace(std::vector<E>& list, E e) {
        for (auto& existing : list) {
            if (existing.name == e.name) {
                existing = std::move(e);
                return;
            }
        }
        list.push_back(std::move(e));
    }
    TypeInfo& info_;
};

template <class T>
struct TypeRegistrar {
    // The closure keeps name as a bare pointer until the type is built, so it must outlive static
    // initialisation, as a string literal does.
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        TypeRegistry::Instance().AddPending(typeid(T), [name, describe](TypeInfo& info) {
            info.name = name;
            info.hooks = detail::HookMaskOf<T>();
            // For an abstract type make stays empty, which CopyTree checks before copying a
            // component.
            if constexpr (!std::is_abstract_v<T>) info.make = [] { return std::unique_ptr<Component>(new T()); };
            TypeBuilder<T> builder(info);
            describe(builder);
        });
    }
};

}  // namespace engine

#define HALLPASS_CAT_INNER(a, b) a##b
// The extra step lets arguments expand before ## joins them; pasting directly would produce the
// text __COUNTER__ instead of its number.
#define HALLPASS_CAT(a, b) HALLPASS_CAT_INNER(a, b)
// Declares the describe function, points a static registrar at it, then opens its definition, so
// the braces after the macro become the body. The id arrives expanded once, so a counter of 7
// gives hallpass_type_7_describe in all three places.
#define HALLPASS_COMPONENT_IMPL(Type, Name, id)                                                  \
    static void HALLPASS_CAT(id, _describe)(::engine::TypeBuilder<Type>&);                       \
    static const ::engine::TypeRegistrar<Type> HALLPASS_CAT(id, _registrar){Name,                \
                                                                            &HALLPASS_CAT(id, _describe)}; \
    static void HALLPASS_CAT(id, _describe)([[maybe_unused]] ::engine::TypeBuilder<Type> & type)
#define HALLPASS_COMPONENT(Type, Name) HALLPASS_COMPONENT_IMPL(Type, Name, HALLPASS_CAT(hallpass_type_, __COUNTER__))
