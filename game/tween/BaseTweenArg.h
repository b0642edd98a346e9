#pragma once
// One argument of a tween entry: the key it is handed to the tween library under, its label, which
// argument it is, the value kinds it accepts, the kind chosen, and one value field per kind.
//
// In scene data an argument names which one it is and gives the value of its chosen kind:
//   {"typeOfArg": "time", "floatValue": 2}
//   {"typeOfArg": "easeType", "typeOfDisplay": "String", "stringValue": "easeInOutQuad"}
//   {"typeOfArg": "target", "gameObjectValue": "Gallery/Mover"}
// The rest comes from the argument's class (argName, argDisplayName, allowedDisplayTypes and the
// default typeOfDisplay); where the data states them too they must agree with it. A kind the
// argument does not accept, a value field of another kind than the chosen one, or a missing
// value is a load error.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect.h"
#include "game/tween/TweenTypeEnums.h"
#include "packages/tweens/EaseType.h"

namespace Vintrel {

class BaseTweenArg {
public:
    virtual ~BaseTweenArg() = default;

    std::string argName;         // key under which the value goes to the tween library
    std::string argDisplayName;  // label shown to the designer
    tween_enums::TypeOfArg typeOfArg = tween_enums::TypeOfArg::target;
    std::vector<DisplayType> allowedDisplayTypes;
    DisplayType typeOfDisplay = DisplayType::Int;  // selects the value field below

    int intValue = 0;
    float floatValue = 0;
    double doubleValue = 0;
    std::string stringValue;
    bool boolValue = false;
    engine::Color colorValue{0, 0, 0, 0};
    engine::ObjectRef gameObjectValue;
    engine::ObjectRef objectValue;
    engine::Ref<engine::AudioSource> audioSourceValue;
    engine::AudioClip audioClipValue;
    engine::Vector3 vector3Value{0, 0, 0};
    std::vector<engine::Vector3> vector3ArrayValue;
    engine::Vector2 vector2Value{0, 0};
    engine::Ref<engine::Transform> transformValue;
    std::vector<engine::Ref<engine::Transform>> transformArrayValue;
    engine::Rect rectValue;
    tweens::EaseType easeTypeValue = tweens::EaseType::easeInQuad;
    tweens::LoopType loopTypeValue = tweens::LoopType::none;
    tweens::NamedValueColor namedValueColorValue = tweens::NamedValueColor::_Color;
    tweens::Space spaceValue = tweens::Space::World;
};

// The field that holds a value of `kind` ("floatValue" for Float, ...).
const char* ValueFieldName(DisplayType kind);

}  // namespace Vintrel

template <>
struct engine::FieldCodec<Vintrel::BaseTweenArg> {
    static void Read(const Json& j, Vintrel::BaseTweenArg& out, LoadContext& ctx);
    static void Remap(Vintrel::BaseTweenArg& arg, const RemapTable& table);
};
