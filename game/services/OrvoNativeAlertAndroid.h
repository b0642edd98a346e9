#pragma once
// A native message box through the maker's popup plugin, over the engine's native bridge:
//   1. static field "currentActivity" of the engine's player class
//   2. "getApplicationContext" on the activity
//   3. a new "com.orvo.velk.orvonativepopup.OrvoNativePopup", kept in orvoPopup
//   4. "showAlertBox"(context, message) on it
// Nothing comes back to the caller; a missing class or a failing call is logged and skipped.
#include <string>

#include "engine/platform/native_bridge.h"

class OrvoNativeAlertAndroid {
public:
    static constexpr const char* kPopupClass = "com.orvo.velk.orvonativepopup.OrvoNativePopup";

    // The most recently created popup object.
    static inline engine::NativeObjectPtr orvoPopup;

    static void showAlertBox(std::string msg);
};
