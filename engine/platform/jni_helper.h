#pragma once

// The engine's one boundary to the Java VM: whoever makes JNI calls includes
// this header, never jni.h directly.
#include <jni.h>

#include <string>
#include <vector>

namespace engine {

// The result of a method lookup. When found, classID is a local reference
// the caller deletes once done with it.
struct JniMethodInfo {
    bool found = false;
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

struct JavaVmConfig {
    // Folders or jars the VM loads classes from.
    std::vector<std::string> classPath;
    // Further VM options, such as "-Xcheck:jni".
    std::vector<std::string> options;
    // The libjvm to load; empty: JAVA_HOME, the JDK on PATH, the JDK the
    // build used, then the system's default locations, the first whose VM
    // starts (a JAVA_HOME passed over is named in the log).
    std::string libraryPath;
    // Where a crash report of the VM goes (hs_err_pid*.log); empty: the
    // current folder, the VM's own default.
    std::string crashReportFolder;
};

// The Java VM of the process, created through the invocation interface over a
// libjvm loaded at run time. There is one VM per process: it is created by
// the first start call and lives until the process ends. Without a VM every
// lookup finds nothing, so callers need no special case.
//
// A VM whose runtime is incomplete ends the whole process from inside its
// start, so each candidate is first started in a child process and loaded
// here only once it ran there. The VM leaves nothing in the temporary folder
// (no performance data file, no attach socket) and takes no signal that ends
// the game (SIGINT, SIGTERM, SIGHUP stay the host's).
class JniHelper {
public:
    // Creates the VM and attaches the calling thread (the main thread). Only
    // the first call of a process does anything; later calls return its
    // result. A failure writes one log line.
    static bool startJavaVM(const JavaVmConfig& config);
    static bool isAvailable();

    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed;
    // null without a VM.
    static JNIEnv* getEnv();

    // Class names in the JNI form, e.g. "org/zorvi/app/ZorviActivity". A failed
    // lookup leaves no Java exception pending and no local reference behind.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // After a call into Java: clears an exception the call threw and logs it
    // with `what`. True when there was one.
    static bool clearException(JNIEnv* env, const char* what);

    // Binds native methods of a loaded class. False (with a log line) when the
    // class or one of the methods is missing.
    static bool registerNatives(const char* className, const JNINativeMethod* methods, int count);

    // A Java string as UTF-8; "" for null.
    static std::string toString(JNIEnv* env, jstring text);

private:
    static bool lookUp(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
                       bool isStatic);
};

}  // namespace engine
