#include "app/CommitLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"

namespace app {
namespace {

// The keys of the game's model, by their first letters (floor keys begin with the factory
// number). Everything else in the store belongs to the SDK bundle or the ad layer.
constexpr std::array<std::string_view, 24> kProgressPrefixes = {
    "Gold",           "Diamond",      "Factory",       "CurFactoryID",   "CurWorldID",
    "OfflineDate",    "CEOLv_",       "HireCEOCount",  "BoostBackpack_", "BoostTotalTime_",
    "BoostLastTime_", "Mission",      "UnlockFactory", "ReachFloor",     "PlayTime",
    "Earn",           "Spend",        "Grade",         "BestScore",      "SignInDay",
    "UseItemID",      "UnLockItemId", "TaskComplete",  "Count",
};

void WriteLine(int fd, std::uint64_t digest) {
    const std::string line = CommitLog::Hex(digest) + "\n";
    // One write per line: a kill leaves whole lines (the kernel keeps what was written).
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        std::perror("commit log");
    }
}

}  // namespace

bool CommitLog::IsProgressKey(std::string_view key) {
    if (!key.empty() && key.front() >= '0' && key.front() <= '9') {
        return true;
    }
    for (std::string_view prefix : kProgressPrefixes) {
        if (key.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

std::uint64_t CommitLog::ProgressDigest(const engine::SqlitePrefs& store) {
    return store.Digest(&CommitLog::IsProgressKey);
}

std::string CommitLog::Hex(std::uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

namespace {
struct LogState {
    int fd = -1;
    engine::SqlitePrefs* store = nullptr;
    bool committed = false;
    std::uint64_t last = 0;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

bool CommitLog::Start(const std::string& file) {
    auto* store = dynamic_cast<engine::SqlitePrefs*>(&engine::Prefs::Backend());
    if (store == nullptr) {
        return false;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // The descriptor stays open for the whole run; the process's end closes it.
    LogState& s = State();
    s.fd = fd;
    s.store = store;
    s.last = ProgressDigest(*store);
    WriteLine(fd, s.last);
    engine::Prefs::SetCommitListener([] { State().committed = true; });
    return true;
}

void CommitLog::Boundary() {
    LogState& s = State();
    if (s.fd < 0) {
        return;
    }
    engine::Prefs::Commit();
    if (!s.committed) {
        return;
    }
    s.committed = false;
    const std::uint64_t digest = ProgressDigest(*s.store);
    if (digest != s.last) {
        s.last = digest;
        WriteLine(s.fd, digest);
    }
}

}  // namespace app
