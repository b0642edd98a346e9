/*
 * Turns the JSON of one tween argument into a BaseTweenArg and remaps the references it holds.
 * Read finds the argument kind first, creates the matching class through ArgClasses.h and copies
 * that class's five describing fields, then checks any such fields the data states against them.
 * The chosen display type then decides which single value field must be present, and ReadValue
 * fills it. ValueFieldName ties the two halves together: it gives both the key to look for and the
 * keys to reject.
 */
#include "game/tween/BaseTweenArg.h"

#include <algorithm>

#include "game/tween/ArgClasses.h"

namespace Vintrel {

// The table is indexed by the enum's number, so its order must follow HALLPASS_TWEEN_DISPLAY_TYPES
// exactly: Float is 1 and gives "floatValue", Space is 19 and gives "spaceValue". A new display
// type needs its name at the same position here.
const char* ValueFieldName(DisplayType kind) {
    static constexpr const char* names[] = {
        "intValue", "floatValue", "doubleValue", "stringValue", "boolValue", "colorValue", "gameObjectValue",
        "objectValue", "audioSourceValue", "audioClipValue", "vector3Value", "vector3ArrayValue", "vector2Value",
        "transformValue", "transformArrayValue", "rectValue", "easeTypeValue", "loopTypeValue",
        "namedValueColorValue", "spaceValue"};
    // A negative number becomes a huge size_t in this cast, so the one upper bound check below
    // turns away both ends.
    const auto i = static_cast<size_t>(kind);
    return i < std::size(names) ? names[i] : nullptr;
}

}  // namespace Vintrel

namespace {

using Vintrel::BaseTweenArg;
using Vintrel::DisplayType;

// Fills only the field that belongs to `kind`; the other value fields keep what they held. The
// cases must pair kinds with fields as ValueFieldName does, since the caller matches the key by
// that table and then reads through this switch.
void ReadValue(const engine::Json& j, BaseTweenArg& out, DisplayType kind, engine::LoadContext& ctx) {
    using engine::ReadField;
    switch (kind) {
        case DisplayType::Int: ReadField(j, out.intValue, ctx); break;
        case DisplayType::Float: ReadField(j, out.floatValue, ctx); break;
        case DisplayType::Double: ReadField(j, out.doubleValue, ctx); break;
        case DisplayType::String: ReadField(j, out.stringValue, ctx); break;
        case DisplayType::Bool: ReadField(j, out.boolValue, ctx); break;
        case DisplayType::Color: ReadField(j, out.colorValue, ctx); break;
        case DisplayType::GameObject: ReadField(j, out.gameObjectValue, ctx); break;
        case DisplayType::Object: ReadField(j, out.objectValue, ctx); break;
        case DisplayType::AudioSource: ReadField(j, out.audioSourceValue, ctx); break;
        case DisplayType::AudioClip: ReadField(j, out.audioClipValue, ctx); break;
        case DisplayType::Vector3: ReadField(j, out.vector3Value, ctx); break;
        case DisplayType::Vector3Array: ReadField(j, out.vector3ArrayValue, ctx); break;
        case DisplayType::Vector2: ReadField(j, out.vector2Value, ctx); break;
        case DisplayType::Transform: ReadField(j, out.transformValue, ctx); break;
        case DisplayType::TransformArray: ReadField(j, out.transformArrayValue, ctx); break;
        // A rectangle is read as four plain numbers, assigned in order: [10, 20, 300, 40] gives
        // rectValue {10, 20, 300, 40}.
        case DisplayType::Rect: {
            float v[4];
            engine::ReadNumbers(j, v, 4, 4, ctx);
            out.rectValue = {v[0], v[1], v[2], v[3]};
            break;
        }
        case DisplayType::EaseType: ReadField(j, out.easeTypeValue, ctx); break;
        case DisplayType::LoopType: ReadField(j, out.loopTypeValue, ctx); break;
        case DisplayType::NameColorValue: ReadField(j, out.namedValueColorValue, ctx); break;
        case DisplayType::Space: ReadField(j, out.spaceValue, ctx); break;
    }
}

// Joins the kinds for error messages, with the separator before every item but the first: {Int,
// Float} gives "Int, Float", and an empty list gives an empty string.
std::string KindList(const std::vector<DisplayType>& kinds) {
    std::string out;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i) out += ", ";
        out += DisplayTypeName(kinds[i]);
    }
    return out;
}

// Enum members read strictly: a number must name a member too.
template <class E>
E ReadMember(const engine::Json& j, engine::LoadContext& ctx, int count) {
    E value{};
    engine::ReadField(j, value, ctx);
    // Scene data may give an enum as a number, so the range is checked after reading. With the 58
    // argument kinds, 0 to 57 pass, while 58 or -1 fails.
    if (static_cast<int>(value) < 0 || static_cast<int>(value) >= count)
        ctx.Fail("number " + j.dump() + " names no member");
    return value;
}

}  // namespace

// The order of steps matters: the kind selects the class, the class gives the defaults and the
// accepted display types, and these decide which value field is legal. Fields are looked up by
// name, so their order in the JSON is free. The lines after a Fail use what it has just checked,
// such as kindIt and made, so they depend on Fail not returning.
void engine::FieldCodec<BaseTweenArg>::Read(const Json& j, BaseTweenArg& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected an argument (object), got ") + JsonKindName(j));
    auto kindIt = j.find("typeOfArg");
    if (kindIt == j.end()) ctx.Fail("the argument has no \"typeOfArg\"");
    tween_enums::TypeOfArg kind;
    {
        LoadContext::FieldScope scope(ctx, "typeOfArg");
        kind = ReadMember<tween_enums::TypeOfArg>(*kindIt, ctx, tween_enums::kArgKindCount);
    }
    // The object made here only lends its five fields and is freed when Read ends. Arguments are
    // stored by value as BaseTweenArg, so the derived class itself is not kept.
    auto made = Vintrel::CreateArgByClassName(Vintrel::ArgClassName(kind));
    if (!made) {
        LoadContext::FieldScope scope(ctx, "typeOfArg");
        ctx.Fail(std::string("'") + TypeOfArgName(kind) + "' has no argument class (" + Vintrel::ArgClassName(kind) + ")");
    }
    // The class's own five fields, then what the data says.
    out.typeOfArg = made->typeOfArg;
    out.argName = made->argName;
    out.argDisplayName = made->argDisplayName;
    out.allowedDisplayTypes = made->allowedDisplayTypes;
    out.typeOfDisplay = made->typeOfDisplay;

    const std::string className = Vintrel::ArgClassName(kind);
    // Compares a stated field with the class's own and fails on any difference. Stating these
    // fields is optional, but a stated one can't override the class.
    auto agree = [&](const char* field, const std::string& stated, const std::string& own) {
        if (stated != own) {
            LoadContext::FieldScope scope(ctx, field);
            ctx.Fail("'" + stated + "' does not match " + className + ", whose " + field + " is '" + own + "'");
        }
    };
    if (auto it = j.find("argName"); it != j.end()) {
        std::string s;
        LoadContext::FieldScope scope(ctx, "argName");
        ReadField(*it, s, ctx);
        agree("argName", s, out.argName);
    }
    if (auto it = j.find("argDisplayName"); it != j.end()) {
        std::string s;
        LoadContext::FieldScope scope(ctx, "argDisplayName");
        ReadField(*it, s, ctx);
        agree("argDisplayName", s, out.argDisplayName);
    }
    if (auto it = j.find("allowedDisplayTypes"); it != j.end()) {
        std::vector<DisplayType> kinds;
        LoadContext::FieldScope scope(ctx, "allowedDisplayTypes");
        ReadField(*it, kinds, ctx);
        // The vectors are compared element by element, so the same kinds in another order count as
        // a mismatch. The lists become text only for the message.
        if (kinds != out.allowedDisplayTypes) agree("allowedDisplayTypes", KindList(kinds), KindList(out.allowedDisplayTypes));
    }
    if (auto it = j.find("typeOfDisplay"); it != j.end()) {
        LoadContext::FieldScope scope(ctx, "typeOfDisplay");
        const auto kindOfValue = ReadMember<DisplayType>(*it, ctx, Vintrel::kDisplayTypeCount);
        const auto& allowed = out.allowedDisplayTypes;
        // Unlike the fields above, this one may differ from the class's default, as long as the
        // class accepts the kind. easeType can thus be switched to String and then takes its value
        // from "stringValue".
        if (std::find(allowed.begin(), allowed.end(), kindOfValue) == allowed.end())
            ctx.Fail(std::string(DisplayTypeName(kindOfValue)) + " is not a kind " + className + " accepts (" +
                     KindList(allowed) + ")");
        out.typeOfDisplay = kindOfValue;
    }

    // Must come after typeOfDisplay is settled, because a stated kind changes which key is
    // expected.
    const char* valueField = Vintrel::ValueFieldName(out.typeOfDisplay);
    bool valueSeen = false;
    // Every remaining key must be the chosen value field, so a misspelled name stops the load
    // instead of being ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "typeOfArg" || key == "argName" || key == "argDisplayName" || key == "allowedDisplayTypes" ||
            key == "typeOfDisplay")
            continue;
        LoadContext::FieldScope scope(ctx, key);
        if (key == valueField) {
            ReadValue(it.value(), out, out.typeOfDisplay, ctx);
            valueSeen = true;
            continue;
        }
        // Tells a real value field of the wrong kind from an unknown name, only to give a more
        // useful message. An argument holding a Float that also has "intValue" gets the first
        // message, one with "flotValue" the second.
        bool isValueField = false;
        for (int k = 0; k < Vintrel::kDisplayTypeCount; ++k)
            isValueField |= key == Vintrel::ValueFieldName(static_cast<DisplayType>(k));
        if (isValueField)
            ctx.Fail(std::string("the argument holds a ") + DisplayTypeName(out.typeOfDisplay) + " value (\"" +
                     valueField + "\"), so this field does not belong here");
        ctx.Fail("unknown field");
    }
    if (!valueSeen) ctx.Fail(std::string("the argument has no \"") + valueField + "\" for its " +
                             DisplayTypeName(out.typeOfDisplay) + " value");
}

// Covers the fields that refer to scene objects or components, whichever kind is chosen. A new
// reference field in BaseTweenArg has to be added here too, or it would keep its old target.
void engine::FieldCodec<BaseTweenArg>::Remap(BaseTweenArg& arg, const RemapTable& table) {
    RemapField(arg.gameObjectValue, table);
    RemapField(arg.objectValue, table);
    RemapField(arg.audioSourceValue, table);
    RemapField(arg.transformValue, table);
    RemapField(arg.transformArrayValue, table);
}
