#pragma once

// Stands in for a scene change whose target scene is not in the game yet:
// one log line naming the scene, and the running scene stays.
void openPendingScene(const char* scene);
