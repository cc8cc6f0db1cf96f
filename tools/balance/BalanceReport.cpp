/*
 * Turns a finished run into a Markdown report and an SVG chart and saves them side by side. Write
 * opens both files, then fills each from a builder that only reads the result and returns a
 * string, so the builders themselves never touch the disk. A milestone that was not reached is
 * carried as -1 seconds, which Find produces and Verdict recognises. The chart settles its scales
 * from the whole run before drawing, because grid lines, time labels and curves all go through the
 * same two mapping functions.
 */
#include "tools/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace balance {
namespace {

// Keeps three significant digits: 1234567 becomes 1.23e+06 and 12.345 becomes 12.3.
std::string Sci(double v) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3g", v);
    return text;
}

// A missing key gives -1 rather than 0, since 0 is a real time: the first world is entered at 0.
double Find(const std::map<int, double>& map, int key) {
    const auto it = map.find(key);
    return it == map.end() ? -1.0 : it->second;
}

struct Target {
    std::string what;
    double value;  // seconds, -1 when not reached
    double low, high;
};

// The negative test comes first, or an unreached milestone would read as out of range. Both bounds
// are inclusive: 3600 s against 1800 .. 3600 is ok.
std::string Verdict(const Target& t) {
    if (t.value < 0) {
        return "not reached";
    }
    return t.value >= t.low && t.value <= t.high ? "ok" : "OUT OF RANGE";
}

std::string PolicyName(Policy policy) {
    switch (policy) {
        case Policy::GreedyAds:
            return "greedy-ads";
        case Policy::GreedyBoosts:
            return "greedy-boosts";
        default:
            return "greedy";
    }
}

}  // namespace

std::string BalanceReport::Markdown(const BalanceResult& r, const std::string& svgName) {
    std::ostringstream md;
    // The map is sorted by id, so its two ends are the lowest and the highest world; without
    // worlds the keys fall back to 0.
    const int firstWorld = r.worlds.empty() ? 0 : r.worlds.begin()->first;
    const int lastWorld = r.worlds.empty() ? 0 : r.worlds.rbegin()->first;
    // Holds the number of the first world's first factory, the key for looking up when that
    // factory was finished.
    const int firstFactoryLast = r.worlds.empty() ? 0 : r.worlds.begin()->second.first;
    // A wall time of zero gives 0 instead of a division by zero; 288000 s played in 600 s gives
    // 480.
    const double speedUp = r.wallSeconds > 0 ? r.playedSeconds / r.wallSeconds : 0.0;
    md << "# Balance report\n\n";
    md << "Policy **" << PolicyName(r.settings.policy) << "**, up to " << r.settings.hours
       << " h of play from a fresh save, frame time 1/" << r.settings.fps << " s, seed "
       << r.settings.seed << ". Simulated " << FormatDuration(r.playedSeconds) << " in "
       << Sci(r.wallSeconds) << " s (" << Sci(speedUp) << "x real time).\n\n";
    md << "![progress](" << svgName << ")\n\n";

    // Values and bounds are all in seconds. The last row is a length of time rather than a moment,
    // so 0 is a valid result there and gets "ok".
    const std::vector<Target> targets = {
        {"first floor open (from the launch)", r.firstFloorSeconds, 0, 10},
        {"first factory's ten floors", Find(r.factoryFinished, firstFactoryLast), 30 * 60, 60 * 60},
        {"first world complete", Find(r.worldCompleted, firstWorld), 2 * 3600, 4 * 3600},
        {"every world complete", Find(r.worldCompleted, lastWorld), 40 * 3600, 80 * 3600},
        {"longest stretch with no affordable cash step", r.longestNoStepSeconds, 0, 20 * 60},
    };
    md << "## Targets\n\n| milestone | reached at | target | verdict |\n|---|---|---|---|\n";
    for (const Target& t : targets) {
        md << "| " << t.what << " | " << FormatDuration(t.value) << " | " << FormatDuration(t.low)
           << " .. " << FormatDuration(t.high) << " | " << Verdict(t) << " |\n";
    }
    md << "\nThe longest stretch with no affordable cash step ended at "
       << FormatDuration(r.longestNoStepEndsAt) << "; the longest time between two purchases was "
       << FormatDuration(r.longestBetweenPurchases) << " (ending at "
       << FormatDuration(r.longestBetweenPurchasesEndsAt) << ").\n";
    // The hours are held to at least 1e-6 so that a run of no length does not divide by zero; 120
    // advertisements in 80 hours give 1.5 per hour.
    md << "Purchases " << r.purchases << ", CEO hires and levels " << r.ceoSteps
       << ", missions claimed " << r.missionsClaimed << ", advertisements watched " << r.adsWatched
       << " (" << r.adsWatched / std::max(r.playedSeconds / 3600.0, 1e-6) << " per hour of play, "
       << FormatDuration(r.adSeconds) << " of the play time spent watching them).\n\n";

    md << "## Worlds\n\n| world | factories | entered | complete |\n|---|---|---|---|\n";
    for (const auto& [id, range] : r.worlds) {
        md << "| " << id << " | " << range.first << "-" << range.second << " | "
           << FormatDuration(Find(r.worldEntered, id)) << " | "
           << FormatDuration(Find(r.worldCompleted, id)) << " |\n";
    }
    md << "\n## Factories and floors\n\nPlay time at which each floor opened (places 1 to 10).\n\n";
    md << "| factory | unlocked | finished | floors 1..10 |\n|---|---|---|---|\n";
    std::map<int, std::vector<double>> byFactory;
    for (const auto& [floorId, at] : r.floorOpened) {
        // Ten consecutive floor ids make a factory: floor 10 gives 9 / 10 + 1 = 1, floor 11 gives
        // 2. The source map is sorted by id, so each list ends up in floor order.
        byFactory[(floorId - 1) / 10 + 1].push_back(at);
    }
    for (const auto& [factory, unlockedAt] : r.factoryUnlocked) {
        md << "| " << factory << " | " << FormatDuration(unlockedAt) << " | "
           << FormatDuration(Find(r.factoryFinished, factory)) << " | ";
        // Indexing adds an empty list for a factory without recorded floors, which leaves its last
        // cell blank.
        const auto& times = byFactory[factory];
        for (std::size_t i = 0; i < times.size(); ++i) {
            md << (i ? ", " : "") << FormatDuration(times[i]);
        }
        md << " |\n";
    }
    md << "\n## Cash, income and diamonds\n\n| play time | cash | income per s | diamonds |\n"
          "|---|---|---|---|\n";
    double nextRow = 0.0;
    for (const Sample& s : r.samples) {
        // The half second of slack accepts a sample that lands just short of its due time, such as
        // 599.95 for 600, instead of waiting for the next one.
        if (s.seconds + 0.5 < nextRow) {
            continue;
        }
        // Rows come ten minutes apart during the first hour and an hour apart after it, counted
        // from the sample just printed.
        nextRow = s.seconds < 3600 ? s.seconds + 600 : s.seconds + 3600;
        md << "| " << FormatDuration(s.seconds) << " | " << Sci(s.gold) << " | " << Sci(s.income)
           << " | " << s.diamond << " |\n";
    }
    return md.str();
}

std::string BalanceReport::Svg(const BalanceResult& r) {
    const double width = 960, height = 540, left = 70, right = 20, top = 30, bottom = 50;
    const double plotW = width - left - right, plotH = height - top - bottom;
    const double hours = std::max(r.playedSeconds / 3600.0, 1e-6);
    // Starting at 1 gives the axis at least one decade, so the scale never divides by zero. Values
    // up to 1 are skipped because their logarithm adds no height.
    double maxLog = 1.0;
    for (const Sample& s : r.samples) {
        for (const double v : {s.gold, s.income}) {
            if (v > 1.0) {
                maxLog = std::max(maxLog, std::log10(v));
            }
        }
    }
    // Grid lines at round decades, about ten of them.
    const double decades = maxLog > 100 ? 50.0 : (maxLog > 40 ? 10.0 : (maxLog > 10 ? 5.0 : 1.0));
    // Rounds up to a whole grid step so the top edge is itself a grid line: 23 decades use a step
    // of 5 and become 25.
    maxLog = std::ceil(maxLog / decades) * decades;
    auto x = [&](double seconds) { return left + plotW * (seconds / 3600.0) / hours; };
    // SVG y grows downwards, hence the 1.0 minus. Values below 1 are raised to 1 and lie on the
    // bottom edge. With maxLog 25, 1e5 lands at 30 + 460 * 0.8 = 398.
    auto y = [&](double v) { return top + plotH * (1.0 - std::log10(std::max(v, 1.0)) / maxLog); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << "<text x=\"" << left
        << "\" y=\"18\" font-size=\"14\">Income (cash/s) and cash, log "
           "scale, over play time (policy "
        << PolicyName(r.settings.policy) << ")</text>\n";
    // The step is a whole number and maxLog a multiple of it, so the sum hits the top line
    // exactly.
    for (double e = 0; e <= maxLog; e += decades) {
        svg << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\""
            << y(std::pow(10, e)) << "\" y2=\"" << y(std::pow(10, e)) << "\" stroke=\"#ddd\"/>";
        svg << "<text x=\"" << left - 6 << "\" y=\"" << y(std::pow(10, e)) + 4
            << "\" text-anchor=\"end\">1e" << e << "</text>\n";
    }
    const double step = hours > 20 ? 10 : (hours > 5 ? 1 : 0.5);
    // The small margin keeps the final label when rounding leaves the run's length a hair under a
    // whole step.
    for (double h = 0; h <= hours + 1e-9; h += step) {
        svg << "<text x=\"" << x(h * 3600) << "\" y=\"" << top + plotH + 18
            << "\" text-anchor=\"middle\">" << h << " h</text>\n";
    }
    svg << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << plotW << "\" height=\""
        << plotH << "\" fill=\"none\" stroke=\"#444\"/>\n";
    int row = 0;  // world labels alternate between two rows so close ones do not overlap
    for (const auto& [id, at] : r.worldEntered) {
        svg << "<line x1=\"" << x(at) << "\" x2=\"" << x(at) << "\" y1=\"" << top << "\" y2=\""
            << top + plotH << "\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>";
        svg << "<text x=\"" << x(at) + 3 << "\" y=\"" << top + 12 + 14 * (row++ % 2) << "\">world "
            << id << "</text>\n";
    }
    // Draws one curve through all samples; the value argument picks the field, and both curves
    // share the same axis.
    auto line = [&](auto value, const char* colour) {
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\" points=\"";
        for (const Sample& s : r.samples) {
            svg << x(s.seconds) << "," << y(value(s)) << " ";
        }
        svg << "\"/>\n";
    };
    // SVG paints in document order, so cash lies over income where they cross. The colours must
    // match the two legend texts below.
    line([](const Sample& s) { return s.income; }, "#1f77b4");
    line([](const Sample& s) { return s.gold; }, "#ff7f0e");
    svg << "<text x=\"" << left + plotW - 10 << "\" y=\"" << top + plotH - 24
        << "\" text-anchor=\"end\" fill=\"#1f77b4\">income per second</text>\n";
    svg << "<text x=\"" << left + plotW - 10 << "\" y=\"" << top + plotH - 8
        << "\" text-anchor=\"end\" fill=\"#ff7f0e\">cash in hand</text>\n";
    svg << "<text x=\"" << left + plotW / 2 << "\" y=\"" << height - 10
        << "\" text-anchor=\"middle\">play time</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

bool BalanceReport::Write(const BalanceResult& result, const std::filesystem::path& dir) {
    std::error_code ec;
    // The error code is not read: if the folder could not be made, opening the files fails and is
    // reported below.
    std::filesystem::create_directories(dir, ec);
    std::ofstream md(dir / "report.md");
    std::ofstream svg(dir / "progress.svg");
    // Both files are already open, and any earlier report emptied, by the time this check runs.
    if (!md || !svg) {
        engine::Log::Error("balance: cannot write into " + dir.string());
        return false;
    }
    // The name must be that of the chart file opened above, because the report links to it
    // relative to its own folder.
    md << Markdown(result, "progress.svg");
    svg << Svg(result);
    return static_cast<bool>(md) && static_cast<bool>(svg);
}

}  // namespace balance
