/*
 * Fills the runtime's description with fixed data paths and with pointers into the argument
 * strings the object keeps.
 */
#include "project_description.h"

ProjectDescription::ProjectDescription(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        arguments_.emplace_back(argv[i] ? argv[i] : "");
    // A second pass, because growing arguments_ may move its strings and leave pointers taken
    // earlier dangling.
    for (const auto& a : arguments_)
        argumentPointers_.push_back(a.c_str());
    description_.struct_size = sizeof(LgrProjectDescription);
    description_.assets_path = L"data/assets";
    description_.icu_data_path = L"data/icudtl.dat";
    description_.app_library_path = L"data/app.so";
    description_.argument_count = static_cast<int>(argumentPointers_.size());
    description_.arguments = argumentPointers_.empty() ? nullptr : argumentPointers_.data();
}
