/*
 * Turns the picture list into file paths once, then queues them and counts completions until the
 * last one. The constructor fills `paths` through init(), and load() works on that list without
 * reading it again. Each finished picture comes back through loadingCallback(), which moves
 * `loaded` towards `total` and sends the events. Event payloads point at locals, so a listener
 * must read them during the dispatch and keep no pointer.
 */
#include "app/loader.h"

#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"

namespace {

constexpr const char* kListFile = "pic.xml";

struct Group {
    const char* key;
    const char* prefix;
    const char* suffix;
};

// In the order the pictures are queued.
constexpr Group kGroups[] = {
    {"candy", "pic/candy/", ".png"},
    {"public", "pic/public/", ".png"},
    {"ui", "pic/ui/", ".png"},
    {"map", "map/", ""},  // map names carry their own extension
};

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

const std::string Loader::START = "loadStart";
const std::string Loader::PROGRESS = "loadProgress";
const std::string Loader::COMPLETE = "loadComplete";
const std::string Loader::ERR = "loadError";

Loader* Loader::getInstance() {
    // Never deleted: the queued callbacks hold a bare `this`, which must still be valid when the
    // last picture arrives.
    static Loader* instance = new Loader();
    return instance;
}

// A virtual call from a constructor runs Loader's own init(), not an override.
Loader::Loader() { init(); }

Loader::~Loader() = default;

// True on every path: a missing or unusable list shows only as empty `paths`.
bool Loader::init() {
    paths.clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kListFile)) {
        engine::log("Loader: there is no %s; no picture is preloaded", kListFile);
        return true;
    }
    // A file that is no dictionary is reported by the reader and gives an empty map.
    engine::Value root = files->getValueFromFile(kListFile);
    if (root.getType() != engine::Value::Type::Map) {
        if (!root.isNull()) engine::log("Loader: %s does not hold a dictionary; no picture is preloaded", kListFile);
        return true;
    }
    const engine::ValueMap& list = root.asValueMap();
    std::string missing, firstRefused;
    int refused = 0;
    for (const Group& group : kGroups) {
        auto it = list.find(group.key);
        if (it == list.end() || it->second.getType() != engine::Value::Type::Vector) {
            missing += std::string(missing.empty() ? "" : ", ") + "\"" + group.key + "\"";
            continue;
        }
        for (const engine::Value& name : it->second.asValueVector()) {
            // An entry "a" under "candy" becomes "pic/candy/a.png", while "a.jpg" under "map"
            // becomes "map/a.jpg".
            std::string path = group.prefix + name.asString() + group.suffix;
            if (engine::FileUtils::isAssetName(path)) {
                paths.push_back(path);
            } else if (refused++ == 0) {
                firstRefused = name.asString().substr(0, 64);
            }
        }
    }
    if (refused > 0) {
        engine::log("Loader: %s names %d pictures outside the asset folder (the first \"%s\"); they are skipped",
                    kListFile, refused, firstRefused.c_str());
    }
    if (!missing.empty()) {
        engine::log("Loader: %s has no list %s", kListFile, missing.c_str());
    } else if (paths.empty()) {
        engine::log("Loader: %s lists no picture", kListFile);
    }
    return true;
}

void Loader::load(int loadType) {
    // Any value but kLoadAll is only stored: nothing is queued and no event follows.
    type = loadType;
    if (type == kLoadAll) preloadAll();
}

void Loader::preloadAll() {
    // Both counters are set before the first picture is queued, so a callback that ran inside the
    // loop would already compare with the full count.
    loaded = 0;
    total = static_cast<int>(paths.size());
    if (total == 0) {
        // No completion would ever come and the loading scene would wait for
        // ever; the reading of the list has said why it is empty.
        int payload = type;
        dispatcher()->dispatchCustomEvent(COMPLETE, &payload);
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& path : paths) {
        cache->addImageAsync(path, [this](engine::Texture2D* texture) { loadingCallback(texture); });
        if (engine::Texture2D* held = cache->getTextureForKey(path)) held->setAntiAliasTexParameters();
    }
}

void Loader::loadingCallback(engine::Texture2D*) {
    ++loaded;
    // With three pictures under kLoadAll, the second completion sends {2, 2, 3}; the third sends
    // {2, 3, 3} and then COMPLETE.
    int progress[3] = {type, loaded, total};
    dispatcher()->dispatchCustomEvent(PROGRESS, progress);
    if (loaded == total) {
        int payload = type;
        dispatcher()->dispatchCustomEvent(COMPLETE, &payload);
    }
}
