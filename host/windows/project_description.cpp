/*
 * Builds the runtime's description from strings the object owns. The constructors and the
 * assignment set the strings first and then call point(), which rebuilds the pointers, so the
 * description does not refer to another object's memory.
 */
#include "project_description.h"

#include <utility>

ProjectDescription::ProjectDescription(const std::wstring& dataFolder, std::vector<std::string> arguments)
    : assetsPath_(dataFolder + L"\\assets")
    , icuDataPath_(dataFolder + L"\\icudtl.dat")
    , appLibraryPath_(dataFolder + L"\\app.so")
    , arguments_(std::move(arguments)) {
    point();
}

// Copying description_ itself would leave it pointing into other's strings, which may be gone
// sooner.
ProjectDescription::ProjectDescription(const ProjectDescription& other)
    : assetsPath_(other.assetsPath_)
    , icuDataPath_(other.icuDataPath_)
    , appLibraryPath_(other.appLibraryPath_)
    , arguments_(other.arguments_) {
    point();
}

ProjectDescription& ProjectDescription::operator=(const ProjectDescription& other) {
    if (this != &other) {
        assetsPath_ = other.assetsPath_;
        icuDataPath_ = other.icuDataPath_;
        appLibraryPath_ = other.appLibraryPath_;
        arguments_ = other.arguments_;
        point();
    }
    return *this;
}

void ProjectDescription::point() {
    // Assignment runs this on an object already filled, so the old pointers are dropped first.
    argumentPointers_.clear();
    for (const auto& argument : arguments_)
        argumentPointers_.push_back(argument.c_str());
    description_ = {};
    description_.struct_size = sizeof(LgrProjectDescription);
    description_.assets_path = assetsPath_.c_str();
    description_.icu_data_path = icuDataPath_.c_str();
    description_.app_library_path = appLibraryPath_.c_str();
    description_.argument_count = static_cast<int>(argumentPointers_.size());
    // Without arguments the count is 0 and the pointer is null.
    description_.arguments = argumentPointers_.empty() ? nullptr : argumentPointers_.data();
}
