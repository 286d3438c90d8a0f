/*
 * Keeps a pointer to the application constructed last; its destructor clears it only if still
 * current.
 */
#include "engine/runtime/application.h"

namespace engine {

namespace {
Application* instance = nullptr;
}

Application::Application() { instance = this; }

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

}  // namespace engine
