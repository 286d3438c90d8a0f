#include "storage/damaged_copies.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "storage/local_time_text.h"

namespace fs = std::filesystem;

namespace {

// What SQLite keeps beside a database: it belongs to the file it is named
// after. The shared-memory index is rebuilt from the log, so it is dropped.
const char* const kCompanions[] = {"-journal", "-wal"};
const char* const kIndex = "-shm";

bool exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

// A copy's place in time: its stamp, then its number within the second (1
// for none). Empty stamp: not a copy (a journal or log of one, or another file).
std::pair<std::string, long> whenMade(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string rest = name.substr(prefix.size());
    // YYYYmmdd-HHMMSS
    constexpr size_t kStamp = 15;
    if (rest.size() < kStamp || rest[8] != '-') return {};
    for (size_t i = 0; i < kStamp; ++i) {
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(rest[i]))) return {};
    }
    if (rest.size() == kStamp) return {rest.substr(0, kStamp), 1};
    if (rest[kStamp] != '-' || rest.size() == kStamp + 1 || rest.size() > kStamp + 10) return {};
    long number = 0;
    for (size_t i = kStamp + 1; i < rest.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return {};
        number = number * 10 + (rest[i] - '0');
    }
    return {rest.substr(0, kStamp), number};
}

}  // namespace

std::string DamagedCopies::setAside(const std::string& path, std::string& why) {
    const std::string stamped = path + ".damaged-" + localTimeText("%Y%m%d-%H%M%S");
    std::string aside = stamped;
    for (int n = 2; exists(aside); ++n) aside = stamped + "-" + std::to_string(n);
    std::error_code failed;
    fs::rename(path, aside, failed);
    if (failed) {
        why = failed.message();
        return "";
    }
    // Left behind, a journal would be played into the fresh file that takes
    // the name, and a log read as its own.
    for (const char* companion : kCompanions) {
        if (exists(path + companion)) fs::rename(path + companion, aside + companion, failed);
    }
    fs::remove(path + kIndex, failed);
    return aside;
}

std::vector<std::string> DamagedCopies::keepNewest(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".damaged-";
    std::vector<std::pair<std::pair<std::string, long>, std::string>> copies;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), failed)) {
        const std::string name = entry.path().filename().string();
        auto made = whenMade(name, prefix);
        if (!made.first.empty()) copies.emplace_back(std::move(made), name);
    }
    std::sort(copies.begin(), copies.end());
    std::vector<std::string> removed;
    while (copies.size() - removed.size() > KEPT) {
        const std::string& oldest = copies[removed.size()].second;
        remove((file.parent_path() / oldest).string());
        removed.push_back(oldest);
    }
    return removed;
}

void DamagedCopies::remove(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    for (const char* companion : kCompanions) fs::remove(path + companion, ignored);
    fs::remove(path + kIndex, ignored);
}
