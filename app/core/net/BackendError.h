#pragma once
#include <stdexcept>
#include <string>

// Why a backend operation failed. The text names the request and the reason, never field values.
class BackendError : public std::runtime_error {
public:
    enum class Kind { Transport, ContentType, Charset, NotJson, NotObject, Decode };
    BackendError(Kind kind, const std::string& what)
        : std::runtime_error(what)
        , kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// A reply member of the wrong JSON type, or a record the caller needs that is missing.
class DecodeError : public BackendError {
public:
    explicit DecodeError(const std::string& what)
        : BackendError(Kind::Decode, what) {}
};
