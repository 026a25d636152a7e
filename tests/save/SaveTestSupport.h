#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/App.h"

namespace savetest {

// A fresh data folder for one test, removed afterwards.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "moru_save_XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        m_Path = made ? made : pattern;
        m_Previous = engine::App::DataDir();
        engine::App::SetDataDir(m_Path);
    }
    ~TempDataDir() {
        engine::App::SetDataDir(m_Previous);
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
    std::string m_Previous;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace savetest
