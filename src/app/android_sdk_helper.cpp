#include "app/android_sdk_helper.h"

#include <array>

#include "app/java_activity.h"
#include "cache/music.h"
#include "data/user.h"
#include "engine/platform/jni_helper.h"

namespace {

// Finds the running activity and the instance method, and hands both to
// `call` only when both were found. Every local reference the lookups made is
// released. True when the method ran and threw nothing.
template <class Call>
bool callActivity(const char* method, const char* signature, Call&& call) {
    using engine::JniHelper;
    jobject activity = nullptr;
    engine::JniMethodInfo instance;
    if (JniHelper::getStaticMethodInfo(instance, JavaActivity::kClassName, "myInstance", "()Ljava/lang/Object;")) {
        activity = instance.env->CallStaticObjectMethod(instance.classID, instance.methodID);
        if (JniHelper::clearException(instance.env, "myInstance")) activity = nullptr;
    }
    engine::JniMethodInfo info;
    JniHelper::getMethodInfo(info, JavaActivity::kClassName, method, signature);
    bool ran = false;
    if (activity && info.found) {
        call(info.env, activity, info.methodID);
        ran = !JniHelper::clearException(info.env, method);
    }
    if (activity) instance.env->DeleteLocalRef(activity);
    if (instance.classID) instance.env->DeleteLocalRef(instance.classID);
    if (info.classID) info.env->DeleteLocalRef(info.classID);
    return ran;
}

void callVoid(const char* method) {
    callActivity(method, "()V", [](JNIEnv* env, jobject activity, jmethodID id) { env->CallVoidMethod(activity, id); });
}

}  // namespace

AndroidSDKHelper* AndroidSDKHelper::sharedHelper() {
    static AndroidSDKHelper* helper = [] {
        auto* created = new AndroidSDKHelper();
        created->init();
        return created;
    }();
    return helper;
}

AndroidSDKHelper::~AndroidSDKHelper() = default;

bool AndroidSDKHelper::init() { return true; }

void AndroidSDKHelper::openQuitLayer() { callVoid("openQuitLayer"); }

void AndroidSDKHelper::onPurchase(const std::string& name, const std::string& count, const std::string& price) {
    callActivity("onPurchase", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                 [&](JNIEnv* env, jobject activity, jmethodID id) {
                     const std::array<const std::string*, 3> texts = {&name, &count, &price};
                     std::array<jstring, 3> strings{};
                     bool made = true;
                     for (size_t i = 0; i < texts.size() && made; ++i) {
                         strings[i] = env->NewStringUTF(texts[i]->c_str());
                         made = strings[i] != nullptr;
                     }
                     if (made) env->CallVoidMethod(activity, id, strings[0], strings[1], strings[2]);
                     for (jstring s : strings) {
                         if (s) env->DeleteLocalRef(s);
                     }
                 });
}

void AndroidSDKHelper::openMoreGameLayer() { callVoid("openMoreGameLayer"); }

bool AndroidSDKHelper::getIsLogoIn() {
    bool loggedIn = false;
    bool ran = callActivity("getIsLogoIn", "()Z", [&](JNIEnv* env, jobject activity, jmethodID id) {
        loggedIn = env->CallBooleanMethod(activity, id) == JNI_TRUE;
    });
    return ran && loggedIn;
}

void AndroidSDKHelper::LogoIn() { callVoid("logoIn"); }

void AndroidSDKHelper::setMusicEnabled(bool on) {
    data::User* user = data::User::getInstance();
    user->setBGM(on);
    user->setSoundEffect(on);
    if (!on) cache::Music::getInstance()->pauseBGM();
}
