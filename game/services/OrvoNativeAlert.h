#pragma once
// A native message box; the message box itself is the native plugin's business.
#include <string>

class OrvoNativeAlert {
public:
    static void showAlertBox(std::string msg);
};
