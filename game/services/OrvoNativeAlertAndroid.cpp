/*
 * Shows an alert in four bridge steps, where each must succeed before the next is tried; the first
 * failure logs one warning and ends the call.
 */
#include "game/services/OrvoNativeAlertAndroid.h"

#include "engine/core/log.h"

namespace {
void Skip(const std::string& why) { engine::Log::Warning("OrvoNativeAlertAndroid: " + why + "; no alert shown"); }
}  // namespace

void OrvoNativeAlertAndroid::showAlertBox(std::string msg) {
    using engine::NativeBridge;
    auto activity = engine::NativeAs<engine::NativeObjectPtr>(
        NativeBridge::GetStatic(NativeBridge::kPlayerClass, "currentActivity"));
    if (!activity) return Skip("no current activity");
    auto context = engine::NativeAs<engine::NativeObjectPtr>(NativeBridge::Call(activity, "getApplicationContext"));
    if (!context) return Skip("no application context");
    // Assigned before the test, so a failed creation also replaces the popup kept from an earlier
    // call.
    orvoPopup = NativeBridge::Construct(kPopupClass);
    if (!orvoPopup) return Skip(std::string("cannot create ") + kPopupClass);
    if (!NativeBridge::Call(orvoPopup, "showAlertBox", {context, std::move(msg)})) Skip("showAlertBox failed");
}
