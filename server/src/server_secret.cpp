/*
 * Reads a fixed-length key from a file, or makes a random one and stores it when the file does not
 * exist, going round once more if another process creates the file in between.
 */
#include "server_secret.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace ledgora {

namespace {
constexpr std::size_t secretBytes = 32;

// Collects pieces of up to 256 bytes until end of file. A read error ends the loop in the same
// way, so the caller has to check the size.
std::string readAll(int fd) {
    std::string data;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}
} // namespace

std::string loadOrCreateSecret(const std::filesystem::path& file) {
    // libsodium has to be initialised before its random generator is used; a repeated call returns
    // 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium failed to initialise");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const std::string secret = readAll(fd);
            close(fd);
            if (secret.size() != secretBytes)
                throw std::runtime_error("the server secret " + file.string() + " is damaged (not " +
                                         std::to_string(secretBytes) + " bytes)");
            return secret;
        }
        // Only a missing file leads to a new key. Any other error, such as denied permission,
        // stops here, because a key may already exist.
        if (errno != ENOENT)
            throw std::runtime_error("cannot read the server secret " + file.string() + ": " +
                                     std::strerror(errno));
        // O_EXCL: of two servers starting together, one writes and the other reads its secret.
        const int created = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (created < 0) {
            if (errno == EEXIST)
                continue;
            throw std::runtime_error("cannot create the server secret " + file.string() + ": " +
                                     std::strerror(errno));
        }
        std::string secret(secretBytes, '\0');
        randombytes_buf(secret.data(), secret.size());
        // The key is handed out only once all its bytes are written and fsync has succeeded.
        const bool written =
            write(created, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) &&
            fsync(created) == 0;
        close(created);
        if (!written)
            throw std::runtime_error("cannot write the server secret " + file.string());
        return secret;
    }
    throw std::runtime_error("cannot create the server secret " + file.string());
}

} // namespace ledgora
