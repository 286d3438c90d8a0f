#pragma once

#include <string>

// The native side of the bridge to the app's Java activity. Each operation
// finds the running activity through the activity class's static
// "myInstance" and calls one of its methods; when either lookup fails
// nothing is called.
class AndroidSDKHelper {
public:
    static AndroidSDKHelper* sharedHelper();
    virtual ~AndroidSDKHelper();

    bool init();

    // Hands the final quit decision to the Java side.
    void openQuitLayer();
    // An item bought with gold: name, count and price in gold.
    void onPurchase(const std::string& name, const std::string& count, const std::string& price);
    void openMoreGameLayer();
    // False when the call cannot be made.
    bool getIsLogoIn();
    void LogoIn();
    // No Java call: stores `on` as both the music and the sound-effect switch,
    // and pauses the music when it is off.
    void setMusicEnabled(bool on);

private:
    AndroidSDKHelper() = default;
};
