// The golden session: the real executable plays golden_session.txt headless (fixed clock, frame
// rate and seed; a fresh store) and its dumps must equal golden_session.dumps byte for byte.
// The script opens the whole first world and enters the second, upgrades, taps, hires and
// levels CEOs, buys boosts and a time warp, watches rewards, spins, claims missions and goes
// away three times, so any change to a rule of the economy, to the order in which it runs or to
// a single float or double it produces shows up here. Work on speed must leave it untouched.
//
// Regenerating is for deliberate changes of the game's behaviour only, and needs the reason,
// which goes into the golden file's header (and so into the commit's diff):
//
//   HW_GOLDEN_REGENERATE="floor 3 builds in two minutes now" ./test_golden_session
//
// run in build/debug/tests/app/golden/ (any preset's build of the program will do).
//
// The header also holds the script's hash, so an edited script cannot be compared with the
// dumps of the old one: it fails until the golden file is regenerated on purpose.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDir = HW_GOLDEN_DIR;
const std::string kScript = kDir + "/golden_session.txt";
const std::string kGolden = kDir + "/golden_session.dumps";
constexpr const char* kHashLine = "# script ";
constexpr const char* kReasonLine = "# regenerated: ";

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// FNV-1a over the script's bytes: enough to notice an edit.
std::string ScriptHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

struct Session {
    int exitCode = -1;
    std::string dumps;  // standard output: one JSON line per dump
};

Session PlayScript() {
    const std::string command =
        std::string("'") + HW_HARBORWORKS + "' headless --assets '" + HW_SOURCE_ASSETS_DIR +
        "' --fps 20 --clock 1800000000 --seed 11 --strict --script '" + kScript + "' 2>/dev/null";
    Session session;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return session;
    }
    std::array<char, 65536> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        session.dumps.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    session.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return session;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Where two dumps part: the text around the first differing character of each.
std::string DescribeDifference(std::size_t dump, const std::string& now, const std::string& was) {
    std::size_t at = 0;
    while (at < now.size() && at < was.size() && now[at] == was[at]) {
        ++at;
    }
    const std::size_t from = at > 80 ? at - 80 : 0;
    std::ostringstream text;
    text << "dump " << dump + 1 << " differs from the golden one at character " << at
         << ":\n  now:    ..." << now.substr(from, 200) << "...\n  golden: ..."
         << was.substr(from, 200) << "...";
    return text.str();
}

TEST(GoldenSession, TheDumpsOfTheLongScriptStayByteForByteTheSame) {
    const std::string hash = ScriptHash(ReadFile(kScript));
    const Session session = PlayScript();
    ASSERT_EQ(session.exitCode, 0);
    ASSERT_FALSE(session.dumps.empty());
    // A control the script presses that is covered or hidden answers "(no effect)" and the
    // script plays on: the session must still get as far as it says, or it checks less.
    const std::vector<std::string> played = Lines(session.dumps);
    ASSERT_NE(played.back().find("\"curWorldID\":102"), std::string::npos)
        << "the script no longer reaches the second world: run it with the program's error "
           "output to see which of its presses had no effect";

    if (const char* reason = std::getenv("HW_GOLDEN_REGENERATE")) {
        const std::string why = reason;
        ASSERT_FALSE(why.empty() || why == "1" || why == "yes")
            << "HW_GOLDEN_REGENERATE needs the reason for the new dumps, in words";
        std::ofstream(kGolden, std::ios::binary) << kHashLine << hash << "\n"
                                                 << kReasonLine << why << "\n"
                                                 << session.dumps;
        GTEST_SKIP() << "wrote " << kGolden;
    }

    const std::vector<std::string> golden = Lines(ReadFile(kGolden));
    ASSERT_GE(golden.size(), 2u) << kGolden << " is missing or has no header";
    ASSERT_EQ(golden[0], kHashLine + hash)
        << "golden_session.txt changed since golden_session.dumps was made: regenerate it on "
           "purpose (see GoldenSessionTest.cpp)";
    ASSERT_EQ(golden[1].rfind(kReasonLine, 0), 0u) << "the golden file's second line is the reason";

    const std::vector<std::string> expected(golden.begin() + 2, golden.end());
    const std::vector<std::string> dumps = Lines(session.dumps);
    for (std::size_t i = 0; i < dumps.size() && i < expected.size(); ++i) {
        ASSERT_TRUE(dumps[i] == expected[i]) << DescribeDifference(i, dumps[i], expected[i]);
    }
    EXPECT_EQ(dumps.size(), expected.size()) << "dumps printed now and in the golden file";
}

}  // namespace
