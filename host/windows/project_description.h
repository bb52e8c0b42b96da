#pragma once
#include "ledgora/runtime.h"

#include <string>
#include <vector>

// What the runtime is started with: the assets folder, the ICU data file and the application module
// inside a data folder (relative to the executable's folder), and the entry-point arguments in UTF-8.
// Owns the strings the description points to; copies point to their own.
class ProjectDescription {
public:
    ProjectDescription(const std::wstring& dataFolder, std::vector<std::string> arguments);
    ProjectDescription(const ProjectDescription& other);
    ProjectDescription& operator=(const ProjectDescription& other);

    const LgrProjectDescription* get() const { return &description_; }

private:
    void point();

    std::wstring assetsPath_;
    std::wstring icuDataPath_;
    std::wstring appLibraryPath_;
    std::vector<std::string> arguments_;
    std::vector<const char*> argumentPointers_;
    LgrProjectDescription description_{};
};
