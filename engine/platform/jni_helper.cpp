/*
 * Finds a Java VM library, starts its VM in this process and wraps the JNI calls for lookups,
 * exceptions, native methods and strings. startJavaVM makes a single attempt: openLibjvm tries the
 * candidates in turn in a forked child, since a VM that crashes at start takes its process with
 * it, and createVm then starts the one that passed. The result is kept in VmState, which getEnv
 * reads for the lookups and registerNatives; until a start has succeeded these give null or false.
 * What the VM prints goes through writeVmOutput to the log, or in a trial child to the parent's
 * pipe.
 */
#include "engine/platform/jni_helper.h"

#include <dlfcn.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_8;

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);

// `attempted` is kept apart from `vm` so that a start that failed is told from one never tried,
// and is not repeated.
struct VmState {
    bool attempted = false;
    JavaVM* vm = nullptr;
};

VmState& vmState() {
    static VmState state;
    return state;
}

// The VM writes its own messages (-Xcheck:jni warnings among them) through
// this hook, so they reach the engine's log line by line.
struct VmOutput {
    // Guards `pending`, since several VM threads may write at once. `pending` holds the start of a
    // line whose end has not arrived yet.
    std::mutex mutex;
    std::string pending;
};

VmOutput& vmOutput() {
    // Never destroyed: the VM's own threads may still write while the
    // process runs its exit handlers.
    static VmOutput* output = new VmOutput();
    return *output;
}

// In a child that tries a candidate VM: where its messages go instead.
int trialOutput = -1;

jint JNICALL writeVmOutput(FILE*, const char* format, va_list args) {
    char buffer[2048];
    // The result is the length of the whole text even when it was cut: a message of 3000 bytes
    // gives n = 3000 with 2047 in the buffer. Hence the std::min before the buffer is used.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return n;
    // The child takes neither the lock nor the log: a mutex that another thread held at the fork
    // would stay locked in the child for good.
    if (trialOutput >= 0) {
        ssize_t ignored = ::write(trialOutput, buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
        (void)ignored;
        return n;
    }
    VmOutput& out = vmOutput();
    std::lock_guard<std::mutex> lock(out.mutex);
    out.pending.append(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    size_t end;
    // With "a\nb" pending, "a" is logged and "b" waits for its line end. Empty lines are dropped.
    while ((end = out.pending.find('\n')) != std::string::npos) {
        if (end > 0) log("JVM: %s", out.pending.substr(0, end).c_str());
        out.pending.erase(0, end + 1);
    }
    return n;
}

// "/opt/jdk/bin/java" gives "/opt/jdk/bin", and a second call gives "/opt/jdk". A path with no
// slash, or with its last slash at the front, gives "/".
std::string parentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string libjvmOfHome(const std::string& home) { return home + "/lib/server/libjvm.so"; }

// The JDKs whose java or javac is on PATH (through their symbolic links).
void addJdksOnPath(std::vector<std::string>& candidates) {
    const char* path = std::getenv("PATH");
    if (!path) return;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        for (const char* tool : {"java", "javac"}) {
            char resolved[PATH_MAX];
            std::string binary = folder + "/" + tool;
            // realpath fails for a tool that is not there, so such a folder adds nothing. Links
            // have to be followed first: /usr/bin/java may lead to /opt/jdk/bin/java, and the
            // library lies beside the latter.
            if (::realpath(binary.c_str(), resolved)) {
                candidates.push_back(libjvmOfHome(parentFolder(parentFolder(resolved))));
            }
        }
    }
}

// JAVA_HOME as set, or "".
std::string javaHome() {
    const char* home = std::getenv("JAVA_HOME");
    return home ? home : "";
}

std::vector<std::string> libjvmCandidates(const JavaVmConfig& config) {
    // A configured library is the sole candidate; when it fails, no other JDK is tried in its
    // place.
    if (!config.libraryPath.empty()) return {config.libraryPath};
    // The order is the preference, as openLibjvm stops at the first candidate that works.
    std::vector<std::string> candidates;
    if (!javaHome().empty()) candidates.push_back(libjvmOfHome(javaHome()));
    addJdksOnPath(candidates);
#ifdef ZORVI_BUILD_JAVA_HOME
    candidates.push_back(libjvmOfHome(ZORVI_BUILD_JAVA_HOME));
#endif
    candidates.push_back(libjvmOfHome("/usr/lib/jvm/default-java"));
    candidates.push_back(libjvmOfHome("/usr/lib/jvm/java-17-openjdk-amd64"));
    // Last, whatever the dynamic linker finds by name.
    candidates.push_back("libjvm.so");
    // Keeps the first of equal paths and so the order. A repeated path would cost another child
    // process and VM start for the same answer.
    std::vector<std::string> unique;
    for (const std::string& c : candidates) {
        if (std::find(unique.begin(), unique.end(), c) == unique.end()) unique.push_back(c);
    }
    return unique;
}

// The options every VM of the game starts with.
std::vector<std::string> vmOptions(const JavaVmConfig& config) {
    std::string classPath = "-Djava.class.path=";
    // A colon goes before each entry but the first: a.jar and b.jar give
    // "-Djava.class.path=a.jar:b.jar".
    for (size_t i = 0; i < config.classPath.size(); ++i) classPath += (i ? ":" : "") + config.classPath[i];
    std::vector<std::string> texts = {
        classPath,
        // SIGINT, SIGTERM and SIGHUP stay the host's, which ends the frame loop itself.
        "-Xrs",
        // Nothing left in the temporary folder: no hsperfdata_* file, no attach socket.
        "-XX:-UsePerfData",
        "-XX:+DisableAttachMechanism",
    };
    if (!config.crashReportFolder.empty()) {
        std::string folder = config.crashReportFolder;
        if (folder.back() != '/') folder += '/';
        // The VM itself replaces %p with its process id, so reports of different runs do not
        // overwrite each other by name.
        texts.push_back("-XX:ErrorFile=" + folder + "hs_err_pid%p.log");
        texts.push_back("-XX:ReplayDataFile=" + folder + "replay_pid%p.log");
    }
    texts.insert(texts.end(), config.options.begin(), config.options.end());
    return texts;
}

// `texts` is a copy this call owns, because the options below point into its strings. It must not
// grow or change once the pointers are taken, and it lives until `create` has returned.
jint startVm(CreateJavaVM create, std::vector<std::string> texts, JavaVM** vm) {
    std::vector<JavaVMOption> options;
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    // "vfprintf" is the option name JNI reserves for the output hook; the function travels in the
    // option's extra field, not in the text.
    options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&writeVmOutput)});
    JavaVMInitArgs args{};
    args.version = kJniVersion;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes the start fail instead of being passed over, so a
    // mistyped entry in config.options shows up as a refused candidate.
    args.ignoreUnrecognized = JNI_FALSE;
    // Filled for the calling thread, which the VM attaches as it starts. It is not kept, as getEnv
    // fetches it anew.
    JNIEnv* env = nullptr;
    return create(vm, reinterpret_cast<void**>(&env), &args);
}

// How a child that tried a candidate ended, besides the VM's own exit.
enum TrialExit { kTrialStarted = 0, kTrialNotLoaded = 100, kTrialNotAVm = 101, kTrialRefused = 102 };
constexpr int kTrialSeconds = 30;

// The last line the child wrote, without its line end.
std::string lastLine(const std::string& text) {
    // Trailing blanks and line ends go first, else the last line would come out empty: "a\nerror
    // -4\n" gives "error -4". A text of nothing but blanks gives "".
    size_t end = text.find_last_not_of("\r\n \t");
    if (end == std::string::npos) return "";
    size_t start = text.find_last_of('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Starts the candidate's VM in a child process and drops it there. True when
// it ran; else `why` says what stopped it.
bool startsInChild(const std::string& candidate, const std::vector<std::string>& options, std::string& why) {
    int ends[2];
    if (::pipe(ends) != 0) {
        why = std::string("no pipe to try it: ") + std::strerror(errno);
        return false;
    }
    // Buffered output would otherwise be written by both processes.
    std::fflush(nullptr);
    // The child goes on with a copy of the calling thread alone, and each of its ways out is
    // _exit, so it never returns into the game's code.
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // What the VM says as it fails (some of it straight to stderr) becomes the reason.
        trialOutput = ends[1];
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        // RTLD_NOW resolves the symbols at once, so a library with unmet dependencies fails here
        // with a message and not later in the middle of a call.
        void* library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* error = ::dlerror();
            ssize_t ignored = ::write(ends[1], error, std::strlen(error));
            (void)ignored;
            ::_exit(kTrialNotLoaded);
        }
        auto create = reinterpret_cast<CreateJavaVM>(::dlsym(library, "JNI_CreateJavaVM"));
        // Both entry points are asked for because openLibjvm needs both after the trial.
        if (!create || !::dlsym(library, "JNI_GetCreatedJavaVMs")) ::_exit(kTrialNotAVm);
        JavaVM* vm = nullptr;
        // The same options as the real start uses, so that one the VM refuses is found out here,
        // with the VM's message in the pipe.
        jint result = startVm(create, options, &vm);
        if (result != JNI_OK) {
            std::string text = "error " + std::to_string(result) + "\n";
            ssize_t ignored = ::write(ends[1], text.data(), text.size());
            (void)ignored;
        }
        // No exit handlers of the game's in this copy of it, and the VM's threads go with it.
        ::_exit(result == JNI_OK ? kTrialStarted : kTrialRefused);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        why = std::string("no child process to try it: ") + std::strerror(errno);
        return false;
    }
    std::string output;
    bool timedOut = false;
    pollfd reader{ends[0], POLLIN, 0};
    for (;;) {
        // Waiting in poll and not in read keeps a silent, hung child from holding the game: after
        // 30 * 1000 ms with nothing to read the trial is given up.
        int ready = ::poll(&reader, 1, kTrialSeconds * 1000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char chunk[1024];
        ssize_t n = ::read(ends[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the pipe. It comes once all write ends are closed, which is why the
        // parent closes its own copy before this loop.
        if (n <= 0) break;
        // Reading while the child still runs also keeps it from blocking on a full pipe, which
        // would look like a VM that hangs.
        output.append(chunk, static_cast<size_t>(n));
    }
    ::close(ends[0]);
    // Has to come before the wait below, which would otherwise last as long as the hung child
    // does.
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    // Collects the child so that it does not stay behind as a zombie; a signal that interrupts the
    // wait just starts it again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        why = "its VM did not start within " + std::to_string(kTrialSeconds) + " s";
        return false;
    }
    // The exit status has a meaning only after a normal exit, so WIFEXITED is asked first and the
    // death by a signal is sorted out before the other codes are compared.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kTrialStarted) return true;
    const std::string said = lastLine(output);
    if (WIFSIGNALED(status)) {
        why = "its VM crashed at start (signal " + std::to_string(WTERMSIG(status)) + ")";
    } else if (WEXITSTATUS(status) == kTrialNotLoaded) {
        why = said;
    } else if (WEXITSTATUS(status) == kTrialNotAVm) {
        why = "not a Java VM library";
    } else {
        // Takes kTrialRefused and also any other status, such as 1 when the VM ends the process
        // itself. The child's last line, if there is one, gives the detail.
        why = "its VM does not start" + (said.empty() ? std::string() : ": " + said);
    }
    return false;
}

// Handed out either complete or empty, so a null `library` is enough to tell that no candidate
// worked. The handle stays open on success, as the VM's code has to remain loaded.
struct Libjvm {
    void* library = nullptr;
    std::string path;
    CreateJavaVM create = nullptr;
    GetCreatedJavaVMs created = nullptr;
};

// The first candidate whose VM starts (in a child first) and that then loads
// here; the reason each one before it failed goes into `tried`.
Libjvm openLibjvm(const JavaVmConfig& config, std::string& tried) {
    const std::string homeLibjvm = javaHome().empty() ? "" : libjvmOfHome(javaHome());
    const std::vector<std::string> options = vmOptions(config);
    for (const std::string& candidate : libjvmCandidates(config)) {
        std::string why;
        // A bare "libjvm.so" skips this test, since the dynamic linker searches for it. For a full
        // path the test spares a child process when the file is not there.
        if (candidate.front() == '/' && ::access(candidate.c_str(), R_OK) != 0) {
            why = "missing";
        } else if (startsInChild(candidate, options, why)) {
            // The library the child loaded went away with the child, so it is loaded again in this
            // process.
            if (void* library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                Libjvm found{library, candidate,
                             reinterpret_cast<CreateJavaVM>(::dlsym(library, "JNI_CreateJavaVM")),
                             reinterpret_cast<GetCreatedJavaVMs>(::dlsym(library, "JNI_GetCreatedJavaVMs"))};
                if (found.create && found.created) return found;
                ::dlclose(library);
                why = "not a Java VM library";
            } else {
                why = ::dlerror();
            }
        }
        // Builds a list such as "/a/libjvm.so (missing), libjvm.so (not a Java VM library)" for
        // the log line in createVm.
        tried += (tried.empty() ? "" : ", ") + candidate + " (" + why + ")";
        if (candidate == homeLibjvm) {
            // Else a stale JAVA_HOME would go unnoticed behind the system's JDK.
            log("JniHelper: JAVA_HOME %s holds no usable Java VM (%s: %s); trying the system's JDK",
                javaHome().c_str(), candidate.c_str(), why.c_str());
        }
    }
    return {};
}

JavaVM* createVm(const JavaVmConfig& config) {
    std::string tried;
    Libjvm libjvm = openLibjvm(config, tried);
    if (!libjvm.library) {
        log("JniHelper: no Java VM could be loaded (tried %s); Java calls do nothing", tried.c_str());
        return nullptr;
    }
    // Room for one is enough, as a process holds at most one VM. One that already runs is taken
    // over, because creating a second would fail; the configured options then have no effect on
    // it.
    JavaVM* existing = nullptr;
    jsize count = 0;
    if (libjvm.created(&existing, 1, &count) == JNI_OK && count > 0) return existing;

    JavaVM* vm = nullptr;
    jint result = startVm(libjvm.create, vmOptions(config), &vm);
    if (result != JNI_OK) {
        log("JniHelper: the Java VM of %s did not start (error %d); Java calls do nothing", libjvm.path.c_str(),
            static_cast<int>(result));
        return nullptr;
    }
    log("JniHelper: Java VM started from %s", libjvm.path.c_str());
    return vm;
}

}  // namespace

bool JniHelper::startJavaVM(const JavaVmConfig& config) {
    VmState& state = vmState();
    if (!state.attempted) {
        // Set before the attempt, so a failure counts as well. The first call's config decides;
        // later calls just report the outcome, whatever config they bring.
        state.attempted = true;
        state.vm = createVm(config);
    }
    return state.vm != nullptr;
}

bool JniHelper::isAvailable() { return vmState().vm != nullptr; }

JavaVM* JniHelper::getJavaVM() { return vmState().vm; }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = vmState().vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // An environment belongs to one thread, so it is asked for at each call and must not be handed
    // to another thread.
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    // A thread the VM does not know is attached at its first use and stays attached, so its later
    // calls get JNI_OK straight away.
    if (status == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JniHelper: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // `status` still says JNI_EDETACHED after a successful attach, hence the second test. Other
    // answers, such as an unsupported version, give null.
    return status == JNI_OK || status == JNI_EDETACHED ? env : nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    return lookUp(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return lookUp(info, className, methodName, signature, false);
}

bool JniHelper::lookUp(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
                       bool isStatic) {
    // Emptied first, so that a failed lookup leaves nothing of an earlier one for the caller to
    // use by mistake.
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env || !className || !methodName || !signature) return false;
    // A lookup with an exception pending would be undefined.
    clearException(env, "an earlier Java call");
    jclass found = env->FindClass(className);
    if (!found) {
        // FindClass leaves an exception pending when it fails. It is dropped without a log line,
        // and the caller learns of the failure from the false alone.
        env->ExceptionClear();
        return false;
    }
    // The two kinds are looked up separately: an instance method is not found as a static one, nor
    // the other way round. The signature is in JNI form, such as "(I)V" for an int argument and no
    // result.
    jmethodID method = isStatic ? env->GetStaticMethodID(found, methodName, signature)
                                : env->GetMethodID(found, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        // On a native thread with no Java caller below it, local references pile up until it
        // detaches, so they are released by hand.
        env->DeleteLocalRef(found);
        return false;
    }
    // The class is a local reference that passes to the caller: it is valid on this thread only,
    // and is not released here.
    info = JniMethodInfo{true, env, found, method};
    return true;
}

bool JniHelper::clearException(JNIEnv* env, const char* what) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the calls below, as JNI does not allow them while an exception is pending;
    // `thrown` keeps the object reachable.
    env->ExceptionClear();
    std::string description = "an exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID describe = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (describe) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, describe));
        // The exception's own toString may throw in turn. That second exception is dropped and the
        // text stays "an exception", so this method leaves none pending.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (text) {
            description = toString(env, text);
        }
        if (text) env->DeleteLocalRef(text);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    log("JniHelper: %s threw %s", what, description.c_str());
    return true;
}

bool JniHelper::registerNatives(const char* className, const JNINativeMethod* methods, int count) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    // FindClass must not run with an exception pending; one left by earlier code is logged under
    // its own heading and not blamed on this class.
    clearException(env, "an earlier Java call");
    jclass target = env->FindClass(className);
    if (!target) {
        env->ExceptionClear();
        log("JniHelper: no class %s to bind native methods to", className);
        return false;
    }
    // Fails when a name or signature in `methods` has no matching native declaration in the class;
    // the exception this raises is cleared below.
    bool bound = env->RegisterNatives(target, methods, count) == JNI_OK;
    if (!bound) {
        env->ExceptionClear();
        log("JniHelper: the native methods of %s do not match its declarations", className);
    }
    env->DeleteLocalRef(target);
    return bound;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    // The bytes are modified UTF-8: a NUL character takes two non-zero bytes, so the copy below
    // does not stop early, and characters beyond U+FFFF come as two three-byte surrogates, unlike
    // in standard UTF-8.
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        // A null result means the VM ran out of memory and left an exception pending.
        env->ExceptionClear();
        return "";
    }
    std::string result(chars);
    // Releases the VM's buffer once its text has been copied; `chars` must not be used after this.
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

}  // namespace engine

#ifdef __SANITIZE_ADDRESS__
// The leak checker stops every thread at exit and walks their memory, which
// faults on the Java VM's own; a process that runs a VM is not leak-checked.
extern "C" int __lsan_is_turned_off() { return engine::JniHelper::isAvailable() ? 1 : 0; }
#endif
