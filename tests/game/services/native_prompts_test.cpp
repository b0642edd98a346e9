// The rate prompt and the native alert over the native bridge, with the desktop's popup class.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/links.h"
#include "engine/platform/native_bridge.h"
#include "game/services/OrvoNativeAlert.h"
#include "game/services/OrvoNativeAlertAndroid.h"
#include "game/services/OrvoNativePopupDesktop.h"
#include "game/services/OrvoNativeRateUs.h"

namespace {

// The platform, the identifier, the registered popup class and the last popup are all global
// state, which is why they are set up before a test and restored after it.
class NativePromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Links::ClearLog();
        engine::AppInfo::Reload();
        OrvoNativePopupDesktop::Register();
    }
    // One test removes the popup class and another changes the identifier and platform, so both
    // are put back here. Clearing the popup pointer lets the missing-plugin test start from null.
    void TearDown() override {
        engine::AppInfo::Reload();
        OrvoNativePopupDesktop::Register();
        OrvoNativeAlertAndroid::orvoPopup = nullptr;
    }
    engine::World world;
};

TEST_F(NativePromptsTest, TheAlertGoesThroughThePluginClassAndShowsItsMessage) {
    EXPECT_STREQ(OrvoNativeAlertAndroid::kPopupClass, "com.orvo.velk.orvonativepopup.OrvoNativePopup");
    OrvoNativeAlert::showAlertBox("Network unavailable");
    // This must hold before the next line reads through the pointer, so it stops the test on
    // failure.
    ASSERT_TRUE(OrvoNativeAlertAndroid::orvoPopup);
    EXPECT_EQ(OrvoNativeAlertAndroid::orvoPopup->className, OrvoNativeAlertAndroid::kPopupClass);
    EXPECT_TRUE(engine::Log::Contains("OrvoNativePopup: alert \"Network unavailable\""));
    EXPECT_EQ(OrvoNativePopupDesktop::ShownMessage(), "Network unavailable");

    // Every call makes a new popup object; the newest message is the one on screen.
    const engine::NativeObjectPtr first = OrvoNativeAlertAndroid::orvoPopup;
    // The first popup was kept above for comparison: a second call has to replace the stored
    // object, not reuse it.
    OrvoNativeAlert::showAlertBox("Second");
    EXPECT_NE(OrvoNativeAlertAndroid::orvoPopup, first);
    world.Frame();
    EXPECT_EQ(OrvoNativePopupDesktop::ShownMessage(), "Second");
    EXPECT_EQ(engine::Log::Count("OrvoNativePopup: alert"), 2u);
}

TEST_F(NativePromptsTest, OkDismissesThePanel) {
    OrvoNativeAlert::showAlertBox("Saved");
    // The button is found by its path in the scene, so renaming the panel, its box or the button
    // breaks this test.
    engine::GameObject* ok = engine::GameObject::Find("OrvoNativePopup/Box/OK");
    ASSERT_NE(ok, nullptr);
    // The click handler is called by name, which needs no pointer position or input event.
    ok->SendMessage("OnPointerClick");
    world.Frame();
    EXPECT_EQ(OrvoNativePopupDesktop::ShownMessage(), "");
}

TEST_F(NativePromptsTest, AMissingPluginIsLoggedAndNothingIsShown) {
    // With the class unregistered the bridge cannot create the popup. The alert must then give up
    // with a warning, leaving the pointer null and no panel on screen.
    engine::NativeBridge::Unregister(OrvoNativeAlertAndroid::kPopupClass);
    OrvoNativeAlert::showAlertBox("lost");
    EXPECT_FALSE(OrvoNativeAlertAndroid::orvoPopup);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "OrvoNativeAlertAndroid: cannot create"));
    EXPECT_EQ(OrvoNativePopupDesktop::ShownMessage(), "");
}

TEST_F(NativePromptsTest, RateOpensTheStorePageOfThisApplication) {
    // The identifier is a setting: one that holds blanks, '&', '=', '#', '/' and a non-ASCII letter
    // must stay one query value and cannot add parameters or a fragment to the link.
    struct Case {
        // The platform decides the scheme and host of the link; the identifier is encoded in the
        // same way for both.
        engine::RuntimePlatform platform;
        const char* identifier;
        const char* link;
    } cases[] = {
        {engine::RuntimePlatform::Android, "com.hallpass.game", "market://details?id=com.hallpass.game"},
        {engine::RuntimePlatform::IPhonePlayer, "com.hallpass.game", "itms-apps://itunes.apple.com/app?id=com.hallpass.game"},
        {engine::RuntimePlatform::Android, "com.hall pass&id=evil#top/\xc3\xbc",
         "market://details?id=com.hall%20pass%26id%3Devil%23top%2F%C3%BC"},
        {engine::RuntimePlatform::IPhonePlayer, "a+b?c",
         "itms-apps://itunes.apple.com/app?id=a%2Bb%3Fc"},
    };
    // Encoding works on bytes: a blank becomes %20, '&' becomes %26, '=' becomes %3D, and the two
    // UTF-8 bytes C3 BC of the non-ASCII letter become %C3%BC. Dots and letters pass unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        // The log is emptied for every case, so a size of 1 means that this call opened one link
        // and no more.
        engine::Links::ClearLog();
        engine::AppInfo::SetPlatform(c.platform);
        engine::AppInfo::SetIdentifier(c.identifier);
        OrvoNativeRateUs::openNativeRateUs();
        // The entry is read by index below, so the test stops here if nothing was opened.
        ASSERT_EQ(engine::Links::Log().size(), 1u);
        EXPECT_EQ(engine::Links::Log()[0].url, c.link);
        EXPECT_TRUE(engine::Links::Log()[0].accepted);
    }
}

}  // namespace
