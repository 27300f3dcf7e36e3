#pragma once

#include <string>
#include <string_view>

namespace Testing {

// A new, empty folder that is removed with the fixture.
class TempFolder {
public:
    // Memory is for small tests that sync often, which then costs nothing. TMPDIR overrules it.
    enum class Medium { Disk, Memory };

    TempFolder(Medium medium = Medium::Disk);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return mPath; }
    std::string operator/(std::string_view relative) const { return mPath + "/" + std::string(relative); }

    // Makes the file with its folders, unseen by the file hook, and returns its path.
    std::string Write(std::string_view relative, std::string_view content) const;

private:
    std::string mPath;
};

// Through the project's own file calls, which the file hook sees.
void AppendToFile(const std::string& path, std::string_view text);

}  // namespace Testing
