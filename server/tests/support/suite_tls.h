#pragma once
#include "dev_ca.h"

#include <filesystem>

namespace ledgora {

// A development CA and server certificate made in a temporary folder once for a test suite: call
// make() from SetUpTestSuite and remove() from TearDownTestSuite.
class SuiteTls {
public:
    // `name` tells the folder apart in the temporary directory.
    void make(const char* name);
    void remove();
    const DevelopmentTls& files() const { return files_; }

private:
    std::filesystem::path folder_;
    DevelopmentTls files_;
};

} // namespace ledgora
