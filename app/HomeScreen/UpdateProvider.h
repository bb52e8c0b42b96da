#pragma once
#include "shell/ViewModels.h"

#include <QtQml/qqmlregistration.h>

// The update check: compares the newest release number with this build's.
class UpdateProvider : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(UpdateProvider)
    Q_PROPERTY(int version READ version CONSTANT)

public:
    static constexpr int kAppVersion = 3;
    int version() const { return version_; }

private:
    int version_ = kAppVersion;
};
