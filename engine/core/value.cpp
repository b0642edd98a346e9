/*
 * Names and prints the alternative a Value holds by switching on its variant index, so the case
 * numbers must follow the order of types in the Value alias: 3 is std::string, fourth in that
 * list.
 */
#include "engine/core/value.h"

#include "engine/core/game_object.h"

namespace engine {

const char* ValueKindName(const Value& v) {
    switch (v.index()) {
        case 0: return "nothing";
        case 1: return "int";
        case 2: return "float";
        case 3: return "string";
        case 4: return "bool";
        case 5: return "object";
        case 6: return "pointer";
    }
    return "?";
}

std::string DescribeValue(const Value& v) {
    switch (v.index()) {
        case 0: return "";
        case 1: return std::to_string(std::get<int>(v));
        case 2: return std::to_string(std::get<float>(v));
        case 3: return "\"" + std::get<std::string>(v) + "\"";
        case 4: return std::get<bool>(v) ? "true" : "false";
        case 5: {
            // A reference that resolves to no object prints as null instead of a path.
            GameObject* o = std::get<ObjectRef>(v).get();
            return o ? o->transform().Path() : "null";
        }
        case 6: {
            // The coordinates go through std::to_string, so an x of 1.5 prints as 1.500000.
            const auto& p = std::get<PointerEventData>(v);
            return "pointer " + std::to_string(p.pointerId) + " at (" + std::to_string(p.position.x) + ", " +
                   std::to_string(p.position.y) + ")";
        }
    }
    return "?";
}

}  // namespace engine
