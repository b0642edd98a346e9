#pragma once
// The argument of a call by operation name: nothing, or one constant of int, float, string, bool
// or object reference (what scene event lists, animation events, messages and scripts can carry), or
// the pointer record that the UI router hands to pointer operations.
#include <string>
#include <variant>

#include "engine/core/pointer_event_data.h"
#include "engine/core/ref.h"

namespace engine {

using Value = std::variant<std::monostate, int, float, std::string, bool, ObjectRef, PointerEventData>;

std::string DescribeValue(const Value& v);
const char* ValueKindName(const Value& v);

}  // namespace engine
