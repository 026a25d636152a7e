#pragma once
#include <string>

#include "support/Harness.h"

namespace savetest {

using harness::ReadFile;
using harness::WriteFile;

// A fresh data folder as the app's while it lives, removed afterwards.
class TempDataDir {
public:
    TempDataDir() { m_Folders.UseData(m_Dir.Path()); }
    const std::string& Path() const { return m_Dir.Path(); }
    std::string File(const std::string& name) const { return m_Dir.File(name); }

private:
    harness::TempDir m_Dir{"moru_save"};
    harness::Folders m_Folders;
};

} // namespace savetest
