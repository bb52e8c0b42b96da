#pragma once
#include "ledgora/runtime.h"

#include <string>
#include <vector>

// The project description for the "data" folder beside the executable, with the arguments after the
// program name. Keeps the strings it points to alive.
class ProjectDescription {
public:
    ProjectDescription(int argc, char** argv);
    const LgrProjectDescription* get() const { return &description_; }

private:
    std::vector<std::string> arguments_;
    std::vector<const char*> argumentPointers_;
    LgrProjectDescription description_{};
};
