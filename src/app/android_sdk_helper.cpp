/*
 * Calls methods of the running Java activity through JNI, looking up the activity and the method
 * anew each time. callActivity does the lookups, clears exceptions and releases references, while
 * the public methods pass it a lambda that makes the actual call. Only the quit asks for the
 * reason of a failure and has a fallback; the music switch stays native.
 */
#include "app/android_sdk_helper.h"

#include <array>
#include <string>

#include "app/java_activity.h"
#include "cache/music.h"
#include "data/user.h"
#include "engine/base/log.h"
#include "engine/platform/jni_helper.h"
#include "engine/runtime/director.h"

namespace {

// Finds the running activity and the instance method, and hands both to
// `call` only when both were found. Every local reference the lookups made is
// released. True when the method ran and threw nothing; else `why`, when
// given, says what stood in the way.
template <class Call>
bool callActivity(const char* method, const char* signature, Call&& call, std::string* why = nullptr) {
    using engine::JniHelper;
    jobject activity = nullptr;
    engine::JniMethodInfo instance;
    if (JniHelper::getStaticMethodInfo(instance, JavaActivity::kClassName, "myInstance", "()Ljava/lang/Object;")) {
        activity = instance.env->CallStaticObjectMethod(instance.classID, instance.methodID);
        // A throwing "myInstance" counts as no activity. The exception has to be cleared before
        // the next lookup, as most JNI calls are not allowed while one is pending.
        if (JniHelper::clearException(instance.env, "myInstance")) activity = nullptr;
    }
    engine::JniMethodInfo info;
    JniHelper::getMethodInfo(info, JavaActivity::kClassName, method, signature);
    bool ran = false;
    if (activity && info.found) {
        call(info.env, activity, info.methodID);
        ran = !JniHelper::clearException(info.env, method);
        if (!ran && why) *why = std::string(method) + " threw";
    } else if (why) {
        *why = !JniHelper::isAvailable() ? "no Java VM"
               : !activity             ? "no running activity"
                                       : "the activity has no " + std::string(method);
    }
    // A thread that stays in native code does not get its local references freed by a return to
    // Java, so they would pile up call by call. Each is tested on its own since either lookup can
    // fail alone.
    if (activity) instance.env->DeleteLocalRef(activity);
    if (instance.classID) instance.env->DeleteLocalRef(instance.classID);
    if (info.classID) info.env->DeleteLocalRef(info.classID);
    return ran;
}

bool callVoid(const char* method, std::string* why = nullptr) {
    return callActivity(
        method, "()V", [](JNIEnv* env, jobject activity, jmethodID id) { env->CallVoidMethod(activity, id); }, why);
}

}  // namespace

AndroidSDKHelper* AndroidSDKHelper::sharedHelper() {
    // Built on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static AndroidSDKHelper* helper = [] {
        auto* created = new AndroidSDKHelper();
        created->init();
        return created;
    }();
    return helper;
}

AndroidSDKHelper::~AndroidSDKHelper() = default;

bool AndroidSDKHelper::init() { return true; }

// The player asked to leave: when the Java side cannot take that over, the
// app ends here, as when the window closes.
void AndroidSDKHelper::openQuitLayer() {
    std::string why;
    // True means the Java method returned without throwing; the app then runs on and the decision
    // lies with Java.
    if (callVoid("openQuitLayer", &why)) return;
    engine::log("AndroidSDKHelper: the Java side cannot take the quit (%s); the app ends here", why.c_str());
    engine::Director::getInstance()->end();
}

void AndroidSDKHelper::onPurchase(const std::string& name, const std::string& count, const std::string& price) {
    callActivity("onPurchase", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                 [&](JNIEnv* env, jobject activity, jmethodID id) {
                     const std::array<const std::string*, 3> texts = {&name, &count, &price};
                     // Starts as all null, so the release loop can tell which strings were made.
                     std::array<jstring, 3> strings{};
                     bool made = true;
                     for (size_t i = 0; i < texts.size() && made; ++i) {
                         strings[i] = env->NewStringUTF(texts[i]->c_str());
                         // NewStringUTF gives null with an exception pending, so the loop stops at
                         // once. If the second string fails, the Java method is not called, the
                         // first string is released and callActivity clears the exception.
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
    // The value returned by a call that threw means nothing, so the call must also have run
    // cleanly.
    return ran && loggedIn;
}

// The Java name starts in lower case, unlike this method; the lookup needs that exact spelling.
void AndroidSDKHelper::LogoIn() { callVoid("logoIn"); }

void AndroidSDKHelper::setMusicEnabled(bool on) {
    data::User* user = data::User::getInstance();
    user->setBGM(on);
    user->setSoundEffect(on);
    // Switching on only stores the two settings; no music is resumed here.
    if (!on) cache::Music::getInstance()->pauseBGM();
}
