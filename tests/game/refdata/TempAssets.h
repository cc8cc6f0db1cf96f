#pragma once
// TempAssets: a throw-away assets folder for tests. Resources read from it while it lives;
// the repository's assets folder is the root again afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/data/Resources.h"

class TempAssets {
public:
    // An empty folder, or one holding a copy of the shipped tables.
    explicit TempAssets(bool copyShippedTables = false) {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("hw_refdata_" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_ / "refdata");
        if (copyShippedTables) {
            std::filesystem::copy(std::filesystem::path(HW_SOURCE_ASSETS_DIR) / "refdata",
                                  dir_ / "refdata",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        engine::Resources::SetRoot(dir_);
    }
    ~TempAssets() {
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes refdata/<name>.txt (bytes as given).
    void WriteTable(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "refdata" / (name + ".txt"), std::ios::binary) << text;
        engine::Resources::ClearCache();
    }
    std::string ReadTable(const std::string& name) const {
        std::ifstream in(dir_ / "refdata" / (name + ".txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path dir_;
};
