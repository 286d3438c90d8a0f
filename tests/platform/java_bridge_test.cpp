// The bridge against a real Java VM run with -Xcheck:jni. A process holds one
// VM: the shared one runs the recording activity; the cases that need another
// class path (or none at all) run in a child process of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jvmti.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/android_sdk_helper.h"
#include "app/java_activity.h"
#include "data/item.h"
#include "data/user.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/jni_helper.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "popup/quit.h"
#include "support/fresh_storage.h"
#include "support/scratch_folder.h"

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kTestJava = ZORVI_TEST_JAVA_DIR;

// -Xcheck:jni has the VM print a warning when JNI is misused; TearDown() and ChildChecks::finish()
// look for those lines in the captured log.
engine::JavaVmConfig testVm(const std::string& classPath) { return {{classPath}, {"-Xcheck:jni"}, "", ""}; }

// The calls the test activity received since the last take.
std::vector<std::string> takeCalls() {
    // Calls CallLog.take() in Java, which hands over the log as one string, a line for a call. If
    // the lookup fails, the marker text comes back instead of an empty list, so a test that
    // expects no calls fails too rather than passing by accident.
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "org/zorvi/test/CallLog", "take", "()Ljava/lang/String;")) {
        return {"<no call log>"};
    }
    auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    // Comes before toString() because few JNI functions may be called with an exception pending.
    // If take() threw, text is null, hence the test before the delete.
    JniHelper::clearException(info.env, "CallLog.take");
    std::string joined = JniHelper::toString(info.env, text);
    if (text) info.env->DeleteLocalRef(text);
    // This native thread does not return to Java, which would free its local references, so they
    // are deleted by hand; liveLocalReferences() would count a leftover as a leak.
    info.env->DeleteLocalRef(info.classID);
    std::vector<std::string> calls;
    std::stringstream lines(joined);
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

// The recording activity's switches.
void setSwitch(const char* name, bool on) {
    // A failed ASSERT leaves only this helper, not the test that called it, which runs on with the
    // failure noted.
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, JavaActivity::kClassName, name, "(Z)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, on ? JNI_TRUE : JNI_FALSE);
    EXPECT_FALSE(JniHelper::clearException(info.env, name));
    info.env->DeleteLocalRef(info.classID);
}

// Names the activity method that is to throw when called. The name stays in force on the Java
// side, across tests, until another call replaces it, which is why SetUp() sets it anew.
void setFailing(const char* method) {
    JniMethodInfo info;
    ASSERT_TRUE(
        JniHelper::getStaticMethodInfo(info, JavaActivity::kClassName, "setFailing", "(Ljava/lang/String;)V"));
    jstring name = info.env->NewStringUTF(method);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, name);
    EXPECT_FALSE(JniHelper::clearException(info.env, "setFailing"));
    // The string is a local reference as well and has to go too, or the counts in the leak test
    // would grow.
    info.env->DeleteLocalRef(name);
    info.env->DeleteLocalRef(info.classID);
}

// Called by the heap walk for a reference it meets, with count being the last argument given to
// FollowReferences(). Other kinds, such as JNI globals and thread roots, are passed over.
jint JNICALL countLocalReference(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong,
                                 jlong*, jlong*, jint, void* count) {
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) ++*static_cast<long*>(count);
    return 0;  // roots only: the objects themselves are not followed
}

// The JNI local references alive in the VM, as its heap walk reports them
// (-1 when the VM cannot tell).
long liveLocalReferences() {
    jvmtiEnv* jvmti = nullptr;
    if (JniHelper::getJavaVM()->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) return -1;
    jvmtiCapabilities capabilities{};
    capabilities.can_tag_objects = 1;
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &countLocalReference;
    long count = 0;
    // The walk needs the tagging capability, so it has to be added first; && keeps that order and
    // skips the walk if it is refused.
    bool counted = jvmti->AddCapabilities(&capabilities) == JVMTI_ERROR_NONE &&
                   jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &count) == JVMTI_ERROR_NONE;
    jvmti->DisposeEnvironment();
    return counted ? count : -1;
}

// arrives is the line the Java call log shows for the call, after the myInstance line of the
// accessor that fetches the activity.
struct BridgeCall {
    const char* name;
    void (*run)();
    const char* arrives;
};

// Tests depend on the contents: five rows give the five myInstance lines expected without a
// running activity, and the single onPurchase row goes into the purchase total of the leak test.
// Those figures have to change together with the rows.
const BridgeCall kBridgeCalls[] = {
    {"openQuitLayer", [] { AndroidSDKHelper::sharedHelper()->openQuitLayer(); }, "openQuitLayer()"},
    {"onPurchase", [] { AndroidSDKHelper::sharedHelper()->onPurchase("Bomb", "1", "5"); }, "onPurchase(Bomb,1,5)"},
    {"openMoreGameLayer", [] { AndroidSDKHelper::sharedHelper()->openMoreGameLayer(); }, "openMoreGameLayer()"},
    {"getIsLogoIn", [] { AndroidSDKHelper::sharedHelper()->getIsLogoIn(); }, "getIsLogoIn()"},
    {"logoIn", [] { AndroidSDKHelper::sharedHelper()->LogoIn(); }, "logoIn()"},
};

void runEveryBridgeCall() {
    for (const BridgeCall& call : kBridgeCalls) call.run();
}

class JavaBridgeTest : public ::testing::Test {
protected:
    // The result is not checked here; SetUp() asks isAvailable() before each test instead, so a
    // machine without a JDK gets a plain message.
    static void SetUpTestSuite() { JniHelper::startJavaVM(testVm(kTestJava + "/recording")); }

    void SetUp() override {
        ASSERT_TRUE(JniHelper::isAvailable()) << "the tests need a JDK (scripts/setup installs one)";
        // The switches live on the Java side and survive from test to test. They are set first,
        // then the call log is drained and the captured log cleared, so that a test sees nothing
        // of the setup or of the test before.
        setSwitch("setRunning", true);
        setSwitch("setLoggedIn", false);
        setFailing("");
        takeCalls();
        logs_.clear();
    }

    void TearDown() override {
        // -Xcheck:jni reports every misuse of the interface as a warning.
        EXPECT_EQ(logs_.count("JVM: WARNING"), 0u) << ::testing::PrintToString(logs_.lines());
        JNIEnv* env = JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
    }

    engine::LogCapture logs_;
};

TEST_F(JavaBridgeTest, EveryCallReachesTheActivityWithItsArguments) {
    for (const BridgeCall& call : kBridgeCalls) {
        call.run();
        // Two entries a call: the activity is fetched anew through myInstance, not kept from the
        // call before.
        EXPECT_THAT(takeCalls(), ElementsAre("myInstance", call.arrives)) << call.name;
    }
}

TEST_F(JavaBridgeTest, ABombIsReportedToTheActivityOnlyWhenItsGoldWasPaid) {
    testing_support::FreshStorage storage;
    data::User* user = data::User::getInstance();
    data::Item* items = data::Item::getInstance();
    takeCalls();
    // Item 2 costs 5: 12 gold becomes 7 and is reported, while 3 gold is too little, so nothing is
    // taken and nothing sent.
    user->setGold(12);
    items->use(2);
    EXPECT_EQ(user->getGold(), 7);
    EXPECT_THAT(takeCalls(), ElementsAre("myInstance", "onPurchase(Bomb,1,5)"));
    user->setGold(3);
    items->use(2);
    EXPECT_EQ(user->getGold(), 3);
    items->use(1);
    items->use(3);
    EXPECT_THAT(takeCalls(), IsEmpty());
}

TEST_F(JavaBridgeTest, LoginStateIsTheJavaResultAndFalseWhenTheCallCannotBeMade) {
    // The last three rows are logged in on the Java side, yet must read false: no activity is
    // running, the query throws, or the accessor throws before the query is reached.
    struct Case {
        bool running;
        bool loggedIn;
        const char* failing;
        bool expected;
    } cases[] = {
        {true, false, "", false},
        {true, true, "", true},
        {false, true, "", false},
        {true, true, "getIsLogoIn", false},
        {true, true, "myInstance", false},
    };
    for (const Case& c : cases) {
        setSwitch("setRunning", c.running);
        setSwitch("setLoggedIn", c.loggedIn);
        setFailing(c.failing);
        EXPECT_EQ(AndroidSDKHelper::sharedHelper()->getIsLogoIn(), c.expected)
            << "running " << c.running << ", logged in " << c.loggedIn << ", failing '" << c.failing << "'";
    }
    setFailing("");
    setSwitch("setLoggedIn", false);
    AndroidSDKHelper::sharedHelper()->LogoIn();
    EXPECT_FALSE(AndroidSDKHelper::sharedHelper()->getIsLogoIn()) << "the test activity keeps its own switch";
}

TEST_F(JavaBridgeTest, TheQuitConfirmationsYesHandsTheQuitToTheActivityAtEveryTouch) {
    testing_support::FreshStorage storage;
    auto* director = engine::Director::getInstance();
    director->reset();
    // Under the manual clock time moves by what frame() adds, so the popup's progress does not
    // depend on the speed of the machine.
    engine::Clock::get().useManual();
    auto frame = [director] {
        engine::Clock::get().advance(1.0f / 60);
        director->mainLoop(1.0f / 60);
    };
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    popup::Quit* quit = popup::Quit::create();
    scene->addChild(quit, 10, "quit");
    for (int i = 0; i < 31; ++i) frame();

    engine::Node* yes = engine::ui::Helper::seekWidgetByName(quit, "yes");
    const engine::Point at = yes->convertToWorldSpace(yes->getAnchorPointInPoints());
    for (int press = 0; press < 2; ++press) {
        // Press and release go in with a frame between them. The second round shows that the
        // button still works after a first quit request.
        director->queueTouch(engine::TouchPhase::Began, at);
        frame();
        director->queueTouch(engine::TouchPhase::Ended, at);
        frame();
        EXPECT_THAT(takeCalls(), ElementsAre("myInstance", "openQuitLayer()")) << "press " << press;
    }
    EXPECT_EQ(scene->getChildByName("quit"), quit) << "the confirmation stays";
    director->reset();
}

TEST_F(JavaBridgeTest, NoMethodIsCalledWithoutARunningActivity) {
    setSwitch("setRunning", false);
    runEveryBridgeCall();
    EXPECT_THAT(takeCalls(), ElementsAre("myInstance", "myInstance", "myInstance", "myInstance", "myInstance"));
}

TEST_F(JavaBridgeTest, AnExceptionThrownByTheActivityIsClearedAndLogged) {
    setFailing("onPurchase");
    AndroidSDKHelper::sharedHelper()->onPurchase("Bomb", "1", "5");
    EXPECT_EQ(logs_.count("JniHelper: onPurchase threw java.lang.IllegalStateException: onPurchase refused"), 1u);

    setFailing("myInstance");
    AndroidSDKHelper::sharedHelper()->openQuitLayer();
    EXPECT_EQ(logs_.count("JniHelper: myInstance threw java.lang.IllegalStateException"), 1u);
    // The refused purchase is in the list because the test activity logs a call before it throws.
    EXPECT_THAT(takeCalls(), ElementsAre("myInstance", "onPurchase(Bomb,1,5)", "myInstance"))
        << "a failed accessor leaves the method uncalled";

    setFailing("");
    AndroidSDKHelper::sharedHelper()->openQuitLayer();
    EXPECT_THAT(takeCalls(), ElementsAre("myInstance", "openQuitLayer()")) << "later calls still work";
}

TEST_F(JavaBridgeTest, AFailedLookupFindsNothingAndLeavesNothingBehind) {
    // The rows fail for different reasons: no such class, no such method, wrong parameters, wrong
    // return type, and a static method looked up as an instance one. JNI matches the whole
    // signature, return type included.
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        bool isStatic;
    } cases[] = {
        {"org/zorvi/app/NoSuchActivity", "myInstance", "()Ljava/lang/Object;", true},
        {JavaActivity::kClassName, "noSuchMethod", "()V", false},
        {JavaActivity::kClassName, "onPurchase", "(Ljava/lang/String;)V", false},
        {JavaActivity::kClassName, "myInstance", "()Ljava/lang/String;", true},
        {JavaActivity::kClassName, "myInstance", "()Ljava/lang/Object;", false},
    };
    JNIEnv* env = JniHelper::getEnv();
    const long before = liveLocalReferences();
    for (const Case& c : cases) {
        JniMethodInfo info;
        bool found = c.isStatic ? JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature)
                                : JniHelper::getMethodInfo(info, c.className, c.method, c.signature);
        EXPECT_FALSE(found) << c.className << "." << c.method << c.signature;
        EXPECT_FALSE(info.found);
        EXPECT_EQ(info.classID, nullptr);
        // A failed JNI lookup leaves a Java exception pending, so the helper has to clear it
        // before it returns.
        EXPECT_FALSE(env->ExceptionCheck()) << c.className << "." << c.method << c.signature;
        // In the rows after the first the class was found before the method failed, so its
        // reference has to be released on that path.
        EXPECT_EQ(liveLocalReferences(), before) << c.className << "." << c.method << c.signature;
    }
}

TEST_F(JavaBridgeTest, ManyCallsLeaveNoLocalReferenceBehind) {
    JNIEnv* env = JniHelper::getEnv();
    const long before = liveLocalReferences();
    // Needed because -1 would equal -1 in the comparisons below, and they would pass without
    // counting anything.
    ASSERT_GE(before, 0) << "the VM cannot count its local references";
    // The counter itself sees a reference left behind.
    jstring held = env->NewStringUTF("held");
    ASSERT_EQ(liveLocalReferences(), before + 1);
    env->DeleteLocalRef(held);

    // Far more than the 16 local references JNI promises room for, so one left behind by a call
    // shows up as a count well above before.
    constexpr int kPurchases = 200;
    for (int i = 0; i < kPurchases; ++i) AndroidSDKHelper::sharedHelper()->onPurchase("Bomb", "1", "5");
    EXPECT_EQ(liveLocalReferences(), before) << "after the purchases";
    for (int i = 0; i < 20; ++i) runEveryBridgeCall();
    EXPECT_EQ(liveLocalReferences(), before) << "after every call";
    // Takes the path that stops after the accessor, where the class reference still has to be
    // released.
    setSwitch("setRunning", false);
    for (int i = 0; i < 20; ++i) runEveryBridgeCall();
    EXPECT_EQ(liveLocalReferences(), before) << "after calls without an activity";
    setSwitch("setRunning", true);
    setFailing("onPurchase");
    AndroidSDKHelper::sharedHelper()->onPurchase("Bomb", "1", "5");
    EXPECT_EQ(liveLocalReferences(), before) << "after a call that threw";

    std::vector<std::string> calls = takeCalls();
    // 200 direct purchases, 20 from the passes over the table and 1 that threw but was logged make
    // 221. The 20 passes without an activity add none.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onPurchase(Bomb,1,5)"), kPurchases + 21);
}

// The cases with another class path, or no VM at all, each in a process of
// its own: the child prints the checks that failed and its exit code says
// whether all held.
class ChildChecks {
public:
    // Notes a failure and goes on, so one run of the child shows them together. The log is added
    // as it stands at that moment, not as it is at the end.
    void operator()(bool ok, const std::string& what) {
        if (!ok) failures_.push_back(what + ", log: " + ::testing::PrintToString(logs_.lines()));
    }
    const engine::LogCapture& logs() const { return logs_; }

    // Has to be the last call in the child. The warning check is made first so that it counts in
    // the result; the text printed and the exit code are what expectPassesInChild() matches.
    [[noreturn]] void finish() {
        (*this)(logs_.count("JVM: WARNING") == 0, "no JNI warning");
        for (const std::string& f : failures_) std::fprintf(stderr, "check failed: %s\n", f.c_str());
        std::fprintf(stderr, failures_.empty() ? "child passed\n" : "child failed\n");
        std::fflush(stderr);
        // No static destructors while the VM's threads run.
        _exit(failures_.empty() ? 0 : 1);
    }

private:
    std::vector<std::string> failures_;
    engine::LogCapture logs_;
};

// The threadsafe style starts the test program afresh and runs the test up to this point again,
// instead of carrying on in a fork of a process that may have VM threads. Code before the call
// therefore runs in the child too. body is a plain function pointer, so its lambda cannot capture.
void expectPassesInChild(void (*body)(ChildChecks&)) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ChildChecks check;
            body(check);
            check.finish();
        },
        ::testing::ExitedWithCode(0), "child passed");
}

TEST(JavaBridgeProcessTest, WithoutAJavaVmTheBridgeDoesNothing) {
    expectPassesInChild([](ChildChecks& check) {
        engine::JavaVmConfig config = testVm(kTestJava + "/recording");
        config.libraryPath = "/nonexistent/jvm/lib/server/libjvm.so";
        check(!JavaActivity::start(config), "the start reports no VM");
        check(!JavaActivity::start(testVm(kTestJava + "/recording")), "a VM is only tried once");
        check(check.logs().count("no Java VM could be loaded") == 1, "one line at start");
        JniMethodInfo info;
        check(!JniHelper::getStaticMethodInfo(info, JavaActivity::kClassName, "myInstance", "()Ljava/lang/Object;") &&
                  !info.found && info.env == nullptr,
              "lookups find nothing");
        runEveryBridgeCall();
        check(!AndroidSDKHelper::sharedHelper()->getIsLogoIn(), "no login without a VM");
        // One line from the failed start and one from the quit; the other four bridge calls and
        // the login query add none.
        check(check.logs().lines().size() == 2, "the bridge calls stay quiet but for the quit");
        check(check.logs().count("the Java side cannot take the quit (no Java VM); the app ends here") == 1,
              "the quit says why it ends the app here");
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        check(engine::Director::getInstance()->isEnded(), "the quit ends the app");
    });
}

// What the JAVA_HOME of the next child holds at lib/server/libjvm.so.
enum class BogusLibjvm { Missing, NotAVmLibrary, NotALibrary, IncompleteRuntime };
BogusLibjvm bogusLibjvm = BogusLibjvm::Missing;
// The child's lambda cannot capture, so the folder and the expected reason reach it through
// globals. The child sets them itself as it runs the test again.
std::string bogusHome;
std::string bogusWhy;

TEST(JavaBridgeProcessTest, ABogusJavaHomeIsNamedAndTheSearchGoesOnToTheSystemsJdk) {
    testing_support::ScratchFolder scratch;
    const struct {
        BogusLibjvm kind;
        const char* why;
    } cases[] = {{BogusLibjvm::Missing, "missing"},
                 {BogusLibjvm::NotAVmLibrary, "not a Java VM library"},
                 {BogusLibjvm::NotALibrary, "libjvm.so"},
                 // A real libjvm without the runtime beside it: its VM would end the process as it starts.
                 {BogusLibjvm::IncompleteRuntime, "its VM does not start: Failed setting boot class path"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        bogusLibjvm = c.kind;
        bogusHome = scratch.file("jdk" + std::to_string(n++));
        // Made in the Missing case too: there the folders exist and just the library is absent.
        std::filesystem::create_directories(bogusHome + "/lib/server");
        const std::string libjvm = bogusHome + "/lib/server/libjvm.so";
        if (c.kind == BogusLibjvm::NotAVmLibrary) {
            // A real shared library without the invocation interface: the C library.
            Dl_info info{};
            // dladdr() tells which loaded file holds dlopen(); it returns 0 when it cannot, and
            // there would be no path to link to.
            ASSERT_NE(dladdr(reinterpret_cast<void*>(&::dlopen), &info), 0);
            std::filesystem::create_symlink(info.dli_fname, libjvm);
        } else if (c.kind == BogusLibjvm::NotALibrary) {
            std::ofstream(libjvm) << "not a library";
        } else if (c.kind == BogusLibjvm::IncompleteRuntime) {
            // Copied rather than linked, to keep it apart from the runtime it belongs to.
            std::filesystem::copy_file(ZORVI_TEST_LIBJVM, libjvm);
        }
        bogusWhy = c.why;
        expectPassesInChild([](ChildChecks& check) {
            setenv("JAVA_HOME", bogusHome.c_str(), 1);
            check(JavaActivity::start(testVm(ZORVI_JAVA_CLASS_DIR)), "the system's JDK runs the activity");
            const std::string named = "JniHelper: JAVA_HOME " + bogusHome + " holds no usable Java VM";
            check(check.logs().count(named) == 1, "one line names the bogus JAVA_HOME");
            for (const std::string& line : check.logs().lines()) {
                if (line.find(named) != std::string::npos) check(line.find(bogusWhy) != std::string::npos, "it says why");
            }
            check(check.logs().count("Java VM started from") == 1, "the search went on");
        });
    }
}

TEST(JavaBridgeProcessTest, WithoutAnActivityClassTheBridgeDoesNothing) {
    expectPassesInChild([](ChildChecks& check) {
        // The folder holds class files, but not the activity's.
        check(!JavaActivity::start(testVm(kTestJava + "/recording/org/zorvi/test")),
              "the start reports the missing activity");
        check(JniHelper::isAvailable(), "the VM runs");
        check(check.logs().count("no class org/zorvi/app/ZorviActivity") == 1, "one line at start");
        runEveryBridgeCall();
        check(!AndroidSDKHelper::sharedHelper()->getIsLogoIn(), "no login without an activity");
        check(check.logs().count("cannot take the quit (no running activity)") == 1, "the quit says why");
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        check(engine::Director::getInstance()->isEnded(), "the quit ends the app");
    });
}

TEST(JavaBridgeProcessTest, AnActivityWithoutTheAccessorGetsNoCall) {
    expectPassesInChild([](ChildChecks& check) {
        check(JniHelper::startJavaVM(testVm(kTestJava + "/no_instance")), "the VM runs");
        runEveryBridgeCall();
        check(!AndroidSDKHelper::sharedHelper()->getIsLogoIn(), "no login without an accessor");
        // The class path must hold the call log as well: without it takeCalls() would return its
        // marker and the check would fail.
        std::vector<std::string> calls = takeCalls();
        check(calls.empty(), "nothing called: " + ::testing::PrintToString(calls));
    });
}

TEST(JavaBridgeProcessTest, AnActivityWithoutTheMethodGetsNoCall) {
    expectPassesInChild([](ChildChecks& check) {
        check(JniHelper::startJavaVM(testVm(kTestJava + "/partial")), "the VM runs");
        AndroidSDKHelper::sharedHelper()->onPurchase("Bomb", "1", "5");
        AndroidSDKHelper::sharedHelper()->openMoreGameLayer();
        AndroidSDKHelper::sharedHelper()->LogoIn();
        check(!AndroidSDKHelper::sharedHelper()->getIsLogoIn(), "no login without the method");
        std::vector<std::string> calls = takeCalls();
        // Four calls were made, onPurchase to getIsLogoIn, and each got as far as the accessor.
        check(calls == std::vector<std::string>(4, "myInstance"), "only the accessor: " + ::testing::PrintToString(calls));
        AndroidSDKHelper::sharedHelper()->openQuitLayer();
        calls = takeCalls();
        check(calls == std::vector<std::string>{"myInstance", "openQuitLayer()"},
              "the method it has is called: " + ::testing::PrintToString(calls));
    });
}

TEST(JavaBridgeProcessTest, TheAppActivityLogsPurchasesAndEndsTheAppOnQuit) {
    expectPassesInChild([](ChildChecks& check) {
        check(JavaActivity::start(testVm(ZORVI_JAVA_CLASS_DIR)), "the activity starts");
        for (int i = 0; i < 3; ++i) AndroidSDKHelper::sharedHelper()->onPurchase("Bomb", "1", "5");
        check(check.logs().count("ZorviActivity: bought 1 x Bomb for 5 gold") == 3, "one line a purchase");
        check(!AndroidSDKHelper::sharedHelper()->getIsLogoIn(), "not logged in at start");
        AndroidSDKHelper::sharedHelper()->LogoIn();
        check(AndroidSDKHelper::sharedHelper()->getIsLogoIn(), "logged in after logoIn");

        auto* director = engine::Director::getInstance();
        // A frame before the quit shows that the end seen below comes from the quit and not from
        // the start.
        director->mainLoop(1.0f / 60);
        check(!director->isEnded(), "the app runs");
        AndroidSDKHelper::sharedHelper()->openQuitLayer();
        director->mainLoop(1.0f / 60);
        check(director->isEnded(), "quitting on the Java side ends the app");
        check(check.logs().count("threw") == 0, "no exception");
    });
}

}  // namespace
