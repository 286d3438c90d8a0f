#pragma once

#include <string>

// The bridge to the app's Java activity.
class AndroidSDKHelper {
public:
    static AndroidSDKHelper* sharedHelper();

    // An item bought with gold: name, count, price in gold.
    void onPurchase(const std::string& name, const std::string& count, const std::string& price);
    void openQuitLayer();
    void openMoreGameLayer();
    bool getIsLogoIn();
    void LogoIn();
};
