// refdata_check as a user runs it: help, bad usage, a missing folder, the shipped tables.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct ToolRun {
    // Stays -1 when the tool could not be started or did not exit normally, which no expected
    // status matches.
    int status = -1;
    std::string out;  // standard output and standard error together
};

// Runs the tool through the shell. Its path is quoted so that spaces survive, but the arguments
// are passed as written: "a b" reaches the tool as two arguments, and a caller who wants one must
// quote it.
ToolRun Tool(const std::string& arguments) {
    const std::string command = std::string("'") + HW_REFDATA_CHECK + "' " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // Reads until the output ends, before pclose waits, so the tool cannot block on a full pipe.
    // Exactly n bytes are appended because the buffer has no terminating zero.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(RefdataCheckTool, HelpAndBadUsageAreNotTakenForFolders) {
    struct Case {
        std::string arguments;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--help", 0, "usage: refdata_check [ASSETS_FOLDER]"},
        {"-h", 0, "usage: refdata_check"},
        {"--bogus", 2, "refdata_check: unknown option: --bogus"},
        {"/nonexistent/assets", 2, "refdata_check: no assets folder at /nonexistent/assets"},
        {"a b", 2, "refdata_check: too many arguments: b"},
        {"'" + std::string(HW_SOURCE_ASSETS_DIR) + "'", 0, "upgrade price"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << "\n" << run.out;
    }
}

}  // namespace
