#pragma once
// The desktop's stand-in for the maker's native popup plugin: the class
// "com.orvo.velk.orvonativepopup.OrvoNativePopup" on the native bridge. Its "showAlertBox"
// writes the message to the log and puts a modal panel with an OK button over the screen
// (what a window shows; a headless run has the log line and the panel's state).
#include <string>

class OrvoNativePopupDesktop {
public:
    // Adds the class to the native bridge (done once at start-up; again after an Unregister).
    static void Register();
    // Name of the panel's root object while a message is shown.
    static constexpr const char* kPanelName = "OrvoNativePopup";
    // The message of the panel on screen, or empty when none is shown.
    static std::string ShownMessage();
};
