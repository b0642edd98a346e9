/*
 * Expands the member lists of the header into name tables for the three enums, and looks names up
 * in them by number. Each table comes from the same list as its enum, so position and value agree.
 */
#include "game/tween/TweenTypeEnums.h"

#define HALLPASS_TWEEN_ANIMATION_PAIR(m) std::pair{#m, tween_enums::TypeOfAnimation::m},
#define HALLPASS_TWEEN_ARG_PAIR(m) std::pair{#m, tween_enums::TypeOfArg::m},
#define HALLPASS_TWEEN_DISPLAY_PAIR(m) std::pair{#m, Vintrel::DisplayType::m},

const std::array<std::pair<const char*, tween_enums::TypeOfAnimation>, tween_enums::kAnimationCount>
    engine::EnumNames<tween_enums::TypeOfAnimation>::values{{HALLPASS_TWEEN_ANIMATIONS(HALLPASS_TWEEN_ANIMATION_PAIR)}};
const std::array<std::pair<const char*, tween_enums::TypeOfArg>, tween_enums::kArgKindCount>
    engine::EnumNames<tween_enums::TypeOfArg>::values{{HALLPASS_TWEEN_ARG_KINDS(HALLPASS_TWEEN_ARG_PAIR)}};
const std::array<std::pair<const char*, Vintrel::DisplayType>, Vintrel::kDisplayTypeCount>
    engine::EnumNames<Vintrel::DisplayType>::values{{HALLPASS_TWEEN_DISPLAY_TYPES(HALLPASS_TWEEN_DISPLAY_PAIR)}};

namespace {
// Uses the value as an index, which works because the enums count up from 0 without gaps.
// TypeOfAnimation 17 gives "moveTo"; 37 or -1 gives nullptr, so callers must check before building
// a string from the result.
template <class E>
const char* NameOf(E value) {
    const auto i = static_cast<size_t>(value);
    const auto& values = engine::EnumNames<E>::values;
    return static_cast<int32_t>(value) >= 0 && i < values.size() ? values[i].first : nullptr;
}
}  // namespace

const char* TypeOfAnimationName(tween_enums::TypeOfAnimation type) { return NameOf(type); }
const char* TypeOfArgName(tween_enums::TypeOfArg type) { return NameOf(type); }
const char* DisplayTypeName(Vintrel::DisplayType type) { return NameOf(type); }
