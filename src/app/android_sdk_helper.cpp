#include "app/android_sdk_helper.h"

// Placeholder until the bridge to the activity is built: every call does nothing.

AndroidSDKHelper* AndroidSDKHelper::sharedHelper() {
    static AndroidSDKHelper* instance = new AndroidSDKHelper();
    return instance;
}

void AndroidSDKHelper::onPurchase(const std::string&, const std::string&, const std::string&) {}

void AndroidSDKHelper::openQuitLayer() {}

void AndroidSDKHelper::openMoreGameLayer() {}

bool AndroidSDKHelper::getIsLogoIn() { return false; }

void AndroidSDKHelper::LogoIn() {}
