// A new, empty folder that goes again with its contents.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace mv {

// Creates its folder under the system's temporary directory and owns it alone: a copy would delete
// the same folder twice. Errors while deleting are dropped, since a destructor must not throw.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the final name over the X's.
        std::string pattern = std::filesystem::temp_directory_path() / "mirthvane-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("No temporary folder can be made");
        m_path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace mv
