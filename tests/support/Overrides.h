#pragma once
// What a test changes in the process for a while (an environment variable, the platform, the
// transfer timeout, the clock), put back when the guard goes, so that a case ending early at a
// failed assertion leaves the next case the process as it found it.
#include "core/Timestamp.h"
#include "core/net/Backend.h"
#include "shell/Platform.h"

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <optional>

// Sets (or, for nullopt, removes) a variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name)
        , saved_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        set(value);
    }
    // Only keeps the value, to put it back at the end; the variable may be set meanwhile.
    explicit ScopedVariable(const char* name)
        : ScopedVariable(name,
                         qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {}
    ~ScopedVariable() { set(saved_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }
    const char* name_;
    std::optional<QByteArray> saved_;
};

// Points the client at an address where nothing listens.
class UnreachableBackend {
public:
    UnreachableBackend() = default;

private:
    ScopedVariable host_{"LEDGORA_BACKEND_HOST", QByteArray("127.0.0.1:1")};
};

// The layout the screens draw, then the one in force before.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Platform::Kind kind)
        : saved_(Platform::current()) {
        Platform::overrideForTests(kind);
    }
    ~ScopedPlatform() { Platform::overrideForTests(saved_); }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Platform::Kind saved_;
};

// A shorter transfer timeout, then the one in force before.
class ScopedTransferTimeout {
public:
    explicit ScopedTransferTimeout(std::chrono::milliseconds timeout)
        : saved_(backend::transferTimeout()) {
        backend::setTransferTimeoutForTests(timeout);
    }
    ~ScopedTransferTimeout() {
        backend::setTransferTimeoutForTests(saved_ == backend::kTransferTimeout ? std::chrono::milliseconds(0)
                                                                                : saved_);
    }
    ScopedTransferTimeout(const ScopedTransferTimeout&) = delete;
    ScopedTransferTimeout& operator=(const ScopedTransferTimeout&) = delete;

private:
    std::chrono::milliseconds saved_;
};

// A clock that tells `moment`, then the system clock again.
class FixedClock {
public:
    explicit FixedClock(std::chrono::system_clock::time_point moment) {
        timestamp::setClock([moment] { return moment; });
    }
    ~FixedClock() { timestamp::setClock({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
