#pragma once

#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

// Preloads the pictures that "pic.xml" lists: queues them all on the texture
// cache at once, counts the completions and reports progress and completion
// as events on the global dispatcher.
class Loader {
public:
    static const std::string START;
    static const std::string PROGRESS;
    static const std::string COMPLETE;
    static const std::string ERR;

    // The one preload the game makes: every listed picture.
    static constexpr int kLoadAll = 2;

    // Reads the list on the first call.
    static Loader* getInstance();
    virtual ~Loader();

    // Reads "pic.xml" again into `paths`.
    virtual bool init();
    void load(int type);
    // Bound to every queued picture; the texture is not looked at.
    void loadingCallback(engine::Texture2D* texture);

    const std::vector<std::string>& getPaths() const { return paths; }

private:
    Loader();
    void preloadAll();

    std::vector<std::string> paths;
    int type = 0;
    int loaded = 0;
    int total = 0;
};
