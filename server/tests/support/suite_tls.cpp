/*
 * Makes a uniquely named temporary folder, passes it to ensureDevelopmentTls and keeps the files
 * that returns; removal deletes the folder with its contents and ignores errors.
 */
#include "support/suite_tls.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace ledgora {

void SuiteTls::make(const char* name) {
    std::string folder = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("cannot create a temporary folder for the certificates");
    folder_ = folder;
    files_ = ensureDevelopmentTls(folder_);
}

void SuiteTls::remove() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace ledgora
