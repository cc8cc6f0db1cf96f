// The driver's table of the controls it presses (app/ControlPaths.h) against the table in
// docs/headless.md: the documentation names exactly the paths the driver presses, and every
// fixed path is a node of its window's template (the numbered cards are built at run time).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ControlPaths.h"

namespace {

struct Row {
    std::string command, window, path;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.command << " | " << r.window << " | " << r.path;
}

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" `");
    const auto last = text.find_last_not_of(" `");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The rows between the table's markers, header and rule left out.
std::vector<Row> DocumentedRows() {
    std::ifstream in(std::string(HW_DOCS_DIR) + "/headless.md");
    std::vector<Row> rows;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<!-- control paths: begin -->") != std::string::npos) {
            inside = true;
        } else if (line.find("<!-- control paths: end -->") != std::string::npos) {
            break;
        } else if (inside && line.rfind("| ", 0) == 0 && line.rfind("| command", 0) != 0) {
            std::vector<std::string> cells;
            std::stringstream cellsIn(line.substr(1));
            for (std::string cell; std::getline(cellsIn, cell, '|');) {
                cells.push_back(Trim(cell));
            }
            if (cells.size() >= 3) {
                rows.push_back({cells[0], cells[1], cells[2]});
            }
        }
    }
    return rows;
}

const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    if (!node.is_object() || !node.contains("children") || !node["children"].is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& child : node["children"]) {
        if (child.is_object() && child.value("name", "") == name) {
            return &child;
        }
    }
    return nullptr;
}

TEST(ControlPathsDoc, TheDocumentedTableIsTheOneTheDriverPresses) {
    std::vector<Row> pressed;
    for (const app::ControlPath& c : app::control::kAll) {
        pressed.push_back({std::string(c.command), std::string(c.window), std::string(c.path)});
    }
    const std::vector<Row> documented = DocumentedRows();
    ASSERT_FALSE(documented.empty()) << "no control table in docs/headless.md";
    EXPECT_EQ(documented, pressed) << "docs/headless.md, \"Where the commands press\"";
}

TEST(ControlPathsDoc, EveryFixedPathIsInItsWindowsTemplate) {
    for (const app::ControlPath& c : app::control::kAll) {
        const std::string path(c.path);
        if (path.find('<') != std::string::npos) {
            continue;  // a card named after its row, built when the window fills its list
        }
        std::ifstream in(std::string(HW_SOURCE_ASSETS_DIR) + "/ui/Win_" + std::string(c.window) +
                         ".json");
        ASSERT_TRUE(in) << "no template for " << c.window;
        const nlohmann::json root = nlohmann::json::parse(in);
        const nlohmann::json* node = &root;
        std::stringstream parts(path);
        for (std::string part; node != nullptr && std::getline(parts, part, '/');) {
            node = Child(*node, part);
        }
        EXPECT_NE(node, nullptr) << c.window << " has no " << path;
    }
}

}  // namespace
