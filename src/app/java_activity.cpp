/*
 * Starts the Java VM and binds two native methods of the activity class, one ending the director
 * and one writing to the engine's log.
 */
#include "app/java_activity.h"

#include "engine/base/log.h"
#include "engine/runtime/director.h"

namespace {

void JNICALL nativeQuit(JNIEnv*, jclass) { engine::Director::getInstance()->end(); }

void JNICALL nativeLog(JNIEnv* env, jclass, jstring line) {
    // Passed through "%s" so percent signs in the line are not read as format directives.
    engine::log("%s", engine::JniHelper::toString(env, line).c_str());
}

}  // namespace

bool JavaActivity::start(const engine::JavaVmConfig& config) {
    if (!engine::JniHelper::startJavaVM(config)) return false;
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeQuit"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeQuit)},
        {const_cast<char*>("nativeLog"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeLog)},
    };
    return engine::JniHelper::registerNatives(kClassName, natives, 2);
}
