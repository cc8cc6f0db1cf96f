/*
 * Turns script text into a list of commands, or into one error message with its line number. Parse
 * cuts the text into lines, drops comments, splits the words and finds the command in kSyntaxes,
 * whose row fixes the op and how many arguments are allowed. Only after that count check does Read
 * interpret the arguments, so it can index them without testing the size. Checks here need nothing
 * but the text; whether a factory or floor exists is left to ScriptDriver::Validate, which needs
 * the loaded game.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/AdLineCheck.h"
#include "app/PlayerControls.h"

namespace app {
namespace {

// Longest clock jump or time away a script may ask for (about 32 years).
constexpr double kMaxSeconds = 1.0e9;
// Longest wait: every second of it is played frame by frame, so a day of game time (5 million
// frames at 60 fps, minutes of real time); longer absences are what `away` is for.
constexpr double kMaxWaitSeconds = 86400.0;
// At 60 fps this is about 193 days of game time, much more than wait allows. It also still fits a
// 32-bit int.
constexpr std::int64_t kMaxFrames = 1'000'000'000;

// Splits at spaces, tabs and carriage returns, so a Windows line ending does not stick to the last
// word: "tap  12\r" gives "tap" and "12". There is no quoting, so an argument cannot contain a
// blank. The words are views into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Trailing blanks leave start at the end of the line, where there is no word to add.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The whole word must be a number: "1e3" is 1000, but "1.5s" fails because parsing stops at the
// "s". from_chars ignores the locale, so the decimal sign is always a point. It does accept "inf"
// and "nan", which the isfinite test turns away.
std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Stops at the first character that is not part of an integer, so "3.0" is refused rather than cut
// to 3. A value too large for 64 bits is refused through ec.
std::optional<std::int64_t> Whole(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// One row of the command table. Rows that leave out mostArguments get 0 from aggregate
// initialisation, meaning an exact count; "dump" with 0 and 1 takes none or one.
struct Syntax {
    std::string_view name;
    ScriptOp op;
    int arguments;      // words after the command
    int mostArguments;  // when it may take more (0: exactly `arguments`)
};

// "give" is listed as GiveGold, and Read changes the op once it has seen which currency is meant.
// A new command that takes arguments needs a case in Read as well as a row here, or its words are
// accepted and ignored.
constexpr Syntax kSyntaxes[] = {
    {"wait", ScriptOp::Wait, 1},         {"frames", ScriptOp::Frames, 1},
    {"away", ScriptOp::Away, 1},         {"clock", ScriptOp::Clock, 1},
    {"crash", ScriptOp::Crash, 0},       {"unlock", ScriptOp::Unlock, 1},
    {"skip", ScriptOp::Skip, 2},         {"upgrade", ScriptOp::Upgrade, 1},
    {"tap", ScriptOp::Tap, 1},           {"collect", ScriptOp::Collect, 0},
    {"next", ScriptOp::Next, 0},         {"prev", ScriptOp::Prev, 0},
    {"world", ScriptOp::World, 0},       {"hire", ScriptOp::Hire, 0},
    {"ceo", ScriptOp::Ceo, 1},           {"claim", ScriptOp::Claim, 1},
    {"shop", ScriptOp::Shop, 1},         {"spin", ScriptOp::Spin, 0},
    {"reward", ScriptOp::Reward, 1},     {"give", ScriptOp::GiveGold, 2},
    {"dump", ScriptOp::Dump, 0, 1},      {"close", ScriptOp::Close, 1},
    {"tapout", ScriptOp::TapOutside, 1}, {"setting", ScriptOp::Setting, 1},
    {"press", ScriptOp::Press, 2},       {"offline", ScriptOp::Offline, 1},
    {"shot", ScriptOp::Shot, 1},         {"ad", ScriptOp::Ad, 1, 2},
};

// A window's class name: letters and digits only, so it can name nothing but a window.
bool IsWindowName(std::string_view text) {
    // Compares explicit ASCII ranges, so the result does not depend on the locale. Names over 64
    // characters are refused, as is an empty one.
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Fills `command` from the words after the name; returns the fault, or "".
std::string Read(ScriptCommand& command, std::string_view name,
                 const std::vector<std::string_view>& args) {
    // Shared by the three timed commands. Only clock passes allowNegative, so "clock -60" is
    // accepted and "wait -60" is not.
    auto seconds = [&](bool allowNegative, double limit) -> std::string {
        const auto value = Number(args[0]);
        if (!value || (!allowNegative && *value < 0.0)) {
            return std::string(name) + " needs " +
                   (allowNegative ? "a number of seconds" : "a number of seconds, 0 or more") +
                   ", not \"" + std::string(args[0]) + "\"";
        }
        // The absolute value holds a backward clock jump to the same limit as a forward one. The
        // limit itself is allowed: "wait 86400" passes.
        if (std::fabs(*value) > limit) {
            std::string fault =
                std::string(name) + ": " + std::string(args[0]) + " seconds is too long";
            // Recognises wait by its limit, which no other caller passes. Giving another command
            // the same limit would give it this hint too.
            if (limit == kMaxWaitSeconds) {
                fault += " (at most 86400 frame by frame; away skips longer times)";
            }
            return fault;
        }
        command.seconds = *value;
        return {};
    };
    // The upper bound of 1,000,000 lets ScriptDriver cast the id to int without loss. The minimum
    // is 1 for numbered things and 0 for mission slots.
    auto id = [&](std::string_view what, std::int64_t minimum) -> std::string {
        const auto value = Whole(args[0]);
        if (!value || *value < minimum || *value > 1'000'000) {
            return std::string(name) + " needs " + std::string(what) + ", not \"" +
                   std::string(args[0]) + "\"";
        }
        command.id = *value;
        return {};
    };
    switch (command.op) {
        case ScriptOp::Wait:
            return seconds(false, kMaxWaitSeconds);
        case ScriptOp::Away:
            return seconds(false, kMaxSeconds);
        case ScriptOp::Clock:
            return seconds(true, kMaxSeconds);
        // Has its own range check, since id() would stop at 1,000,000 frames, under five hours at
        // 60 fps.
        case ScriptOp::Frames: {
            const auto value = Whole(args[0]);
            if (!value || *value < 0 || *value > kMaxFrames) {
                return "frames needs a whole number of frames, not \"" + std::string(args[0]) +
                       "\"";
            }
            command.id = *value;
            return {};
        }
        case ScriptOp::Unlock:
            return id("a factory number", 1);
        case ScriptOp::Skip:
            // The number is checked before the word, so a line with both wrong reports the
            // factory. "skip 2 ad" ends up as id 2 and option 1.
            if (std::string fault = id("a factory number", 1); !fault.empty()) {
                return fault;
            }
            if (args[1] != "diamond" && args[1] != "ad") {
                return "skip needs diamond or ad, not \"" + std::string(args[1]) + "\"";
            }
            command.option = args[1] == "ad" ? 1 : 0;
            return {};
        case ScriptOp::Upgrade:
        case ScriptOp::Tap:
            return id("a floor number", 1);
        case ScriptOp::Ceo:
            return id("a CEO index", 1);
        case ScriptOp::Claim:
            // Slots count from 0. Only the lower end is enforced here; Validate compares the slot
            // with the actual mission list.
            return id("a mission slot (0, 1 or 2)", 0);
        case ScriptOp::Shop:
            return id("a shop item", 1);
        case ScriptOp::Reward:
            // The enum is stored as an int in option, and ReachWindow in ScriptDriver casts it
            // back to FlyRewardType.
            if (args[0] == "coin") {
                command.option = static_cast<int>(FlyRewardType::Coin);
            } else if (args[0] == "boost") {
                command.option = static_cast<int>(FlyRewardType::Boost);
            } else if (args[0] == "autocollect") {
                command.option = static_cast<int>(FlyRewardType::AutoCollect);
            } else {
                return "reward needs coin, boost or autocollect, not \"" + std::string(args[0]) +
                       "\"";
            }
            return {};
        case ScriptOp::Ad:
            // Both fields are filled before the check; if it finds a fault, Parse discards the
            // command. A one-word form such as "ad watch" leaves value empty.
            command.word = std::string(args[0]);
            command.value = args.size() > 1 ? std::string(args[1]) : std::string();
            return AdLineCheck::Check(command.word, command.value);
        case ScriptOp::GiveGold:
        case ScriptOp::GiveDiamond: {
            // Replaces the op from the table, so GiveDiamond is set only here.
            if (args[0] == "gold") {
                command.op = ScriptOp::GiveGold;
            } else if (args[0] == "diamond") {
                command.op = ScriptOp::GiveDiamond;
            } else {
                return "give needs gold or diamond, not \"" + std::string(args[0]) + "\"";
            }
            const auto value = Number(args[1]);
            // The bound keeps the amount well under the largest double, about 1.8e308.
            if (!value || std::fabs(*value) > 1.0e300) {
                return "give needs an amount, not \"" + std::string(args[1]) + "\"";
            }
            // Taking money away is not a gift: a negative wallet is no state the game knows.
            if (*value < 0.0) {
                return "give needs an amount, 0 or more, not \"" + std::string(args[1]) + "\"";
            }
            command.seconds = *value;
            return {};
        }
        case ScriptOp::Close:
        case ScriptOp::TapOutside:
        case ScriptOp::Press:
            // The three commands share the name check, and only press has a second word to store.
            if (!IsWindowName(args[0])) {
                return std::string(name) + " needs a window name, not \"" + std::string(args[0]) +
                       "\"";
            }
            command.window = std::string(args[0]);
            if (command.op == ScriptOp::Press) {
                command.path = std::string(args[1]);
            }
            return {};
        case ScriptOp::Shot:
            command.path = std::string(args[0]);
            return {};
        case ScriptOp::Dump:
            // With no argument word stays empty, which the driver takes as the plain dump of
            // services and windows.
            if (!args.empty()) {
                if (args[0] != "scene") {
                    return "dump takes nothing or scene, not \"" + std::string(args[0]) + "\"";
                }
                command.word = "scene";
            }
            return {};
        case ScriptOp::Setting:
            if (args[0] != "music" && args[0] != "vibrate") {
                return "setting needs music or vibrate, not \"" + std::string(args[0]) + "\"";
            }
            command.option = args[0] == "music" ? 1 : 0;
            return {};
        case ScriptOp::Offline:
            if (args[0] == "ad") {
                // These numbers index the driver's button array, so both places must change
                // together.
                command.option = 0;
            } else if (args[0] == "diamond") {
                command.option = 1;
            } else if (args[0] == "close") {
                command.option = 2;
            } else {
                return "offline needs ad, diamond or close, not \"" + std::string(args[0]) + "\"";
            }
            return {};
        // Commands without arguments end here, with nothing to fill in.
        default:
            return {};
    }
}

}  // namespace

// The result is all or nothing: either every command of the script, or no command and the first
// error.
ParsedScript ScriptParser::Parse(std::string_view text) {
    ParsedScript result;
    int lineNumber = 0;
    std::size_t start = 0;
    // The "<=" gives the text after a final newline one more pass as an empty line, and empty text
    // a single pass. substr accepts a start equal to the size, so neither goes out of range.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Moved on before the blank-line continue below, which would otherwise repeat the same
        // line forever. Blank and comment lines are counted too, so messages match the line
        // numbers of an editor.
        start = end + 1;
        ++lineNumber;
        // Cuts at the first "#" wherever it stands: "tap 3 # again" becomes "tap 3". No argument
        // can therefore contain that character.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        // Clears the commands read so far, so a caller cannot play the first half of a faulty
        // script.
        auto fail = [&](const std::string& reason) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + reason;
            return result;
        };
        const Syntax* syntax = nullptr;
        // Names must match exactly, including case, so "Tap" is unknown. There is no early exit,
        // which is harmless while each name appears once.
        for (const Syntax& candidate : kSyntaxes) {
            if (candidate.name == words[0]) {
                syntax = &candidate;
            }
        }
        if (syntax == nullptr) {
            return fail("unknown command \"" + std::string(words[0]) + "\"");
        }
        const int given = static_cast<int>(words.size()) - 1;
        // An exact match passes at once, otherwise the count must lie between the two bounds. "ad"
        // takes 1 or 2 words, so 3 fails. For "wait" the upper bound is 0, so any count but 1
        // fails.
        if (given != syntax->arguments &&
            (given < syntax->arguments || given > syntax->mostArguments)) {
            if (syntax->arguments == 0 && syntax->mostArguments == 0) {
                return fail(std::string(syntax->name) + " takes no argument");
            }
            // Separates too many from too few for commands with a range: "ad" with three words
            // "takes at most 2 arguments", while "ad" alone falls through to "needs 1 argument,
            // got 0".
            if (given > syntax->mostArguments && syntax->mostArguments > 0) {
                return fail(std::string(syntax->name) + " takes at most " +
                            std::to_string(syntax->mostArguments) +
                            (syntax->mostArguments == 1 ? " argument" : " arguments") + ", got " +
                            std::to_string(given));
            }
            return fail(std::string(syntax->name) + " needs " + std::to_string(syntax->arguments) +
                        (syntax->arguments == 1 ? " argument" : " arguments") + ", got " +
                        std::to_string(given));
        }
        ScriptCommand command;
        command.line = lineNumber;
        command.op = syntax->op;
        // These are still views into the script text. Read copies what it keeps into the command's
        // strings, so the result does not depend on the text staying alive.
        const std::vector<std::string_view> args(words.begin() + 1, words.end());
        if (std::string fault = Read(command, syntax->name, args); !fault.empty()) {
            return fail(fault);
        }
        result.commands.push_back(command);
        if (end == text.size()) {
            break;
        }
    }
    // A script of blank lines and comments arrives here with no commands and no error set by this
    // function.
    return result;
}

}  // namespace app
