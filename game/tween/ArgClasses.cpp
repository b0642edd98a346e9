/*
 * Creates tween argument objects from a kind or a class name, already filled with their key, label
 * and accepted value types. One class list, HALLPASS_TWEEN_ARG_CLASSES, is expanded twice: into
 * the factory table and into the constructors, which keeps the two in step. CreateArg turns the
 * kind into a class name, looks up its factory and runs it; the constructor then calls Fill, which
 * derives the texts from the kind.
 */
#include "game/tween/ArgClasses.h"

#include <cctype>
#include <functional>
#include <map>

#include "engine/core/log.h"

namespace Vintrel {

namespace {

using Kinds = std::vector<DisplayType>;
using D = DisplayType;

// The accepted value kinds of each group; the first is the default kind.
const Kinds kNumber{D::Float, D::Double};
const Kinds kFloatOnly{D::Float};
const Kinds kValue{D::Float, D::Double, D::Vector3, D::Vector2, D::Color, D::Rect};
const Kinds kVector{D::Vector3};
const Kinds kPlace{D::Vector3, D::Transform};
const Kinds kPath{D::Vector3Array, D::TransformArray};
const Kinds kText{D::String};
const Kinds kParams{D::Object};
const Kinds kObjectOnly{D::GameObject};
const Kinds kFlag{D::Bool};
const Kinds kColor{D::Color};
const Kinds kAudioSource{D::AudioSource};
const Kinds kAudioClip{D::AudioClip};
const Kinds kEase{D::EaseType, D::String};
const Kinds kLoop{D::LoopType, D::String};
const Kinds kNamedColor{D::NameColorValue, D::String};
const Kinds kSpace{D::Space};

// kinds must not be empty, because front() supplies the default; the order within a group
// therefore matters.
void Fill(BaseTweenArg& arg, tween_enums::TypeOfArg kind, const Kinds& kinds) {
    arg.typeOfArg = kind;
    arg.argName = ArgNameOf(kind);
    arg.argDisplayName = ArgDisplayNameOf(kind);
    arg.allowedDisplayTypes = kinds;
    arg.typeOfDisplay = kinds.front();
}

// Four kinds share a shorter key and label than their names give.
const char* Shortened(tween_enums::TypeOfArg kind) {
    switch (kind) {
        case tween_enums::TypeOfArg::amountF:
        case tween_enums::TypeOfArg::amountVector3: return "amount";
        case tween_enums::TypeOfArg::rotationVector3: return "rotation";
        case tween_enums::TypeOfArg::scaleVector3: return "scale";
        default: return nullptr;
    }
}

// std::less<> lets find take a string_view without building a temporary string.
const std::map<std::string, std::function<std::unique_ptr<BaseTweenArg>()>, std::less<>>& Factories() {
// The group is not needed here, but the class list passes three values to whichever macro it is
// given.
#define HALLPASS_TWEEN_FACTORY(Suffix, kind, group) \
    {"Vintrel.Args_" #Suffix, [] { return std::unique_ptr<BaseTweenArg>(new Args_##Suffix()); }},
    static const std::map<std::string, std::function<std::unique_ptr<BaseTweenArg>()>, std::less<>> factories{
        HALLPASS_TWEEN_ARG_CLASSES(HALLPASS_TWEEN_FACTORY)};
#undef HALLPASS_TWEEN_FACTORY
    return factories;
}

}  // namespace

// Each group named in the class list must be one of the Kinds constants above, and each kind a
// TypeOfArg member.
#define HALLPASS_TWEEN_DEFINE_ARG(Suffix, kind, group) \
    Args_##Suffix::Args_##Suffix() { Fill(*this, tween_enums::TypeOfArg::kind, group); }
HALLPASS_TWEEN_ARG_CLASSES(HALLPASS_TWEEN_DEFINE_ARG)
#undef HALLPASS_TWEEN_DEFINE_ARG

std::string ArgNameOf(tween_enums::TypeOfArg kind) {
    // The short form wins, so amountF and amountVector3 both give "amount": a key alone does not
    // identify the kind.
    if (const char* s = Shortened(kind)) return s;
    // A kind without a name gives an empty key; the null test is needed because a std::string
    // cannot be built from a null pointer.
    std::string name = TypeOfArgName(kind) ? TypeOfArgName(kind) : "";
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string ArgDisplayNameOf(tween_enums::TypeOfArg kind) {
    std::string words = Shortened(kind) ? Shortened(kind) : TypeOfArgName(kind) ? TypeOfArgName(kind) : "";
    std::string out;
    // Puts a space before each capital after the first letter: a name such as easeType reads "Ease
    // Type". Digits do not split, while adjacent capitals are each set apart.
    for (size_t i = 0; i < words.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(words[i]);
        if (i == 0) out += static_cast<char>(std::toupper(c));
        else if (std::isupper(c)) (out += ' ') += static_cast<char>(c);
        else out += static_cast<char>(c);
    }
    return out;
}

std::string ArgClassName(tween_enums::TypeOfArg kind) {
    // Uses the full name and not the shortened one, since class names must differ: amountF leads
    // to "Vintrel.Args_AmountF". A nameless number such as 999 gives "Vintrel.Args_999", for which
    // the lookup is expected to fail.
    std::string name = TypeOfArgName(kind) ? TypeOfArgName(kind) : std::to_string(static_cast<int>(kind));
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "Vintrel.Args_" + name;
}

std::unique_ptr<BaseTweenArg> CreateArgByClassName(std::string_view fullName) {
    const auto& f = Factories();
    auto it = f.find(fullName);
    // An unknown name gives null without a log line; the caller owns the object otherwise.
    return it == f.end() ? nullptr : it->second();
}

std::unique_ptr<BaseTweenArg> CreateArg(tween_enums::TypeOfArg kind) {
    const std::string name = ArgClassName(kind);
    auto arg = CreateArgByClassName(name);
    // The error is logged here, but null is still returned, so callers must test the result.
    if (!arg) engine::Log::Error("GetArg: there is no argument class " + name);
    return arg;
}

}  // namespace Vintrel
