// ledgora-server: the Ledgora backend over HTTPS.

#include "accounts.h"
#include "config.h"
#include "dev_ca.h"
#include "http_server.h"
#include "ledger.h"
#include "log.h"
#include "mailer.h"
#include "parties.h"
#include "password_hash.h"
#include "reply_cache.h"
#include "routes.h"
#include "storage/open_database.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <thread>

using namespace ledgora;

namespace {

constexpr std::size_t databaseConnections = 8;

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

int serve(const Config& config) {
    std::filesystem::create_directories(config.dataDir);

    HttpServerOptions http{config.host, config.port, config.certFile, config.keyFile, config.threads};
    if (config.certFile.empty()) {
        const DevelopmentTls tls = ensureDevelopmentTls(config.tlsDir());
        http.certFile = tls.serverCertificate.string();
        http.keyFile = tls.serverKey.string();
        std::cout << "development CA: " << tls.caCertificate.string() << std::endl;
    }

    const std::string location = config.databaseLocation();
    auto database = storage::openDatabase(location, databaseConnections);
    log(LogLevel::info, "database: ", storage::isPostgresUri(location) ? "PostgreSQL" : location);

    PasswordHasher hasher;
    auto mailer = makeMailer(config.smtp);
    Accounts accounts(*database, hasher, *mailer);
    Parties parties(*database);
    Ledger ledger(*database);
    ReplyCache cache;
    HttpServer server(buildRoutes(Services{accounts, parties, ledger, cache, config.newestRelease}), http);

    const int port = server.bind();
    const std::string host =
        config.host.find(':') != std::string::npos ? "[" + config.host + "]" : config.host;
    std::cout << "listening on https://" << host << ":" << port << std::endl;

    // Signals are blocked in every thread; this one waits for them and stops the server.
    const sigset_t signals = stopSignals();
    std::thread signalWaiter([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        log(LogLevel::info, "stopping on signal ", received);
        server.stop();
    });
    const bool served = server.run();
    if (!served) // ended without a signal: release the waiter
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    log(LogLevel::info, "stopped");
    return served ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    const ConfigResult parsed = parseConfig(argc, argv, [](const char* name) { return std::getenv(name); });
    if (parsed.help) {
        std::cout << usageText();
        return EXIT_SUCCESS;
    }
    if (!parsed.config) {
        std::cerr << "ledgora-server: " << parsed.error << "\n\n" << usageText();
        return 2;
    }
    setLogLevel(parsed.config->logLevel);

    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        return serve(*parsed.config);
    } catch (const std::exception& error) {
        log(LogLevel::error, error.what());
        return EXIT_FAILURE;
    }
}
