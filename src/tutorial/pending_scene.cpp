/*
 * Logs the given name and returns, so callers simply carry on.
 */
#include "tutorial/pending_scene.h"

#include "engine/base/log.h"

void openPendingScene(const char* scene) { engine::log("tutorial: %s is not in the game yet; staying", scene); }
