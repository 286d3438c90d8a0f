#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/platform/file_utils.h"

namespace engine {

// Files parsed once: each document is kept under the full path its name
// resolves to through the search path (so the search path decides which file
// a name means), with the file's size and modification time. A later request
// for the same file reads nothing; a file changed on disk is read again.
//
// A document whose `unreadable` is set (its file is there but could not be
// read at that moment: a descriptor limit, an I/O error) is handed back but
// not kept, so that the next request reads the file again; it is no damage.
template <class Document>
class DocumentCache {
public:
    // The document of an asset name, from `parse(fullPath)` the first time;
    // null when the name resolves to no file. `parse` returns the document
    // (its faults may be part of it) or null for one not worth keeping.
    template <class Parse>
    std::shared_ptr<const Document> get(const std::string& name, Parse&& parse) {
        std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty()) return nullptr;
        missing_.erase(name);
        Stamp stamp = stampOf(path);
        auto it = documents_.find(path);
        if (it != documents_.end() && it->second.stamp == stamp) return it->second.document;
        std::shared_ptr<const Document> document = parse(path);
        if (document && !document->unreadable) {
            documents_[path] = Entry{stamp, document};
            unreadable_.erase(name);
        } else if (it != documents_.end()) {
            documents_.erase(it);
        }
        return document;
    }

    // After get() gave null: whether `name` was missing before, so that a
    // missing file is told once (until it appears, or the cache is cleared).
    bool missedBefore(const std::string& name) { return !missing_.insert(name).second; }
    // After get() gave an unreadable document: whether `name` was unreadable
    // before, so that it is told once while it is tried at every use (until
    // it reads again).
    bool unreadableBefore(const std::string& name) { return !unreadable_.insert(name).second; }

    size_t size() const { return documents_.size(); }

private:
    struct Stamp {
        long long size = -1;
        long long seconds = 0;
        long long nanoseconds = 0;
        bool operator==(const Stamp& o) const {
            return size == o.size && seconds == o.seconds && nanoseconds == o.nanoseconds;
        }
    };
    struct Entry {
        Stamp stamp;
        std::shared_ptr<const Document> document;
    };

    static Stamp stampOf(const std::string& path) {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) return {};
        return {static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                static_cast<long long>(st.st_mtim.tv_nsec)};
    }

    std::unordered_map<std::string, Entry> documents_;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string> unreadable_;
};

}  // namespace engine
