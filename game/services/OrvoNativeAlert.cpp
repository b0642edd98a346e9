/*
 * Forwards the message to the Android implementation, moving the string along.
 */
#include "game/services/OrvoNativeAlert.h"

#include "game/services/OrvoNativeAlertAndroid.h"

void OrvoNativeAlert::showAlertBox(std::string msg) { OrvoNativeAlertAndroid::showAlertBox(std::move(msg)); }
