// ledgora-server: the Ledgora backend over HTTPS.

#include "accounts.h"
#include "chores.h"
#include "config.h"
#include "dev_ca.h"
#include "http_server.h"
#include "ledger.h"
#include "log.h"
#include "mail_queue.h"
#include "parties.h"
#include "password_hash.h"
#include "refusal_log.h"
#include "reply_cache.h"
#include "routes.h"
#include "server_secret.h"
#include "storage/open_database.h"
#include "worker_pool.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <latch>
#include <malloc.h>
#include <mutex>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ledgora;

namespace {

constexpr std::size_t databaseConnections = 8;
constexpr std::size_t databaseQueue = 10'000;
constexpr std::size_t replyBuilders = 2; // make large replies, each with a database connection of its own
constexpr std::size_t replyBuildQueue = 10'000;
constexpr std::size_t hashingThreads = 2;             // argon2id takes 64 MiB each
constexpr std::size_t hashingQueue = 32;              // beyond it a login or registration is refused at once
constexpr auto cleanupTime = std::chrono::seconds(1); // for work still running once the network is quiet
constexpr std::size_t choreQueue = 4;
// A trim takes about 0.4 ms while thousands of connections are opened (2 ms at most, seen over
// 10,000 of them); under a flood of handshakes it runs at most 4 times a second.
constexpr auto handshakeTrimGap = std::chrono::milliseconds(250);

// Room for every connection the server accepts, as far as the system allows.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void makePrivateFolder(const std::filesystem::path& folder) {
    if (std::filesystem::create_directories(folder))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
}

int runCommand(const Config& config) {
    makePrivateFolder(config.dataDir);
    auto database = storage::openDatabase(config.databaseLocation(), 1);
    if (config.command == "unlock") {
        if (!Accounts::unlockResets(*database, config.unlockEmail)) {
            std::cerr << "ledgora-server: no account has that e-mail\n";
            return EXIT_FAILURE;
        }
        std::cout << "password resets allowed again for that account\n";
        return EXIT_SUCCESS;
    }
    if (config.restoreParty != 0) {
        switch (Parties(*database).restore(config.restoreParty)) {
        case Parties::RestoreOutcome::restored:
            std::cout << "party " << config.restoreParty << " restored with its entries\n";
            return EXIT_SUCCESS;
        case Parties::RestoreOutcome::notDeleted:
            std::cerr << "ledgora-server: no deleted party " << config.restoreParty << "\n";
            return EXIT_FAILURE;
        case Parties::RestoreOutcome::phoneTaken:
            std::cerr << "ledgora-server: another party of that user now has this party's phone; "
                         "change or delete that one first\n";
            return EXIT_FAILURE;
        }
    }
    if (!Ledger(*database).restore(config.restoreEntry)) {
        std::cerr << "ledgora-server: no deleted entry " << config.restoreEntry
                  << ", or the totals would leave the 64-bit range\n";
        return EXIT_FAILURE;
    }
    std::cout << "entry " << config.restoreEntry << " restored\n";
    return EXIT_SUCCESS;
}

// Each of the pool's `threads` runs at a lower CPU priority: work that takes a core for a good
// while (password hashing) yields to the network and database threads, so a flood of logins or
// registrations costs the other routes little time.
void lowerPriority(WorkerPool& pool, std::size_t threads) {
    auto started = std::make_shared<std::latch>(static_cast<std::ptrdiff_t>(threads));
    for (std::size_t i = 0; i < threads; ++i) {
        // Each task holds its thread until all have begun, so every thread takes one.
        pool.trySubmit([started] {
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
            started->arrive_and_wait();
        });
    }
    started->wait();
}

int serve(const Config& config, boost::asio::io_context& io, boost::asio::signal_set& signals) {
    // Runs inside io.run(), so only once the server is up, however early the signal came.
    HttpServer* running = nullptr;
    signals.async_wait([&](boost::system::error_code error, int received) {
        if (error)
            return;
        log(LogLevel::info, "stopping on signal ", received);
        if (running)
            running->shutdown();
        else
            io.stop();
    });

    makePrivateFolder(config.dataDir);
    makePrivateFolder(config.tlsDir());
    HttpServerOptions http;
    http.host = config.host;
    http.port = config.port;
    http.certFile = config.certFile;
    http.keyFile = config.keyFile;
    http.maxConnections = static_cast<std::size_t>(config.maxConnections);
    http.trustedProxies = config.trustedProxies;
    http.deadlines = config.deadlines;
    if (config.certFile.empty()) {
        const DevelopmentTls tls = ensureDevelopmentTls(config.tlsDir());
        http.certFile = tls.serverCertificate.string();
        http.keyFile = tls.serverKey.string();
        std::cout << "development CA: " << tls.caCertificate.string() << std::endl;
    }

    // Memory freed after a burst (thousands of connections gone, large replies replaced) goes back
    // to the system every 5 s. What TLS handshakes free (most of the hundreds of blocks each one
    // allocates) goes back sooner: a quarter second after a handshake at most, and every quarter
    // second while a burst of them goes on. Between two turns of the 5 s timer a burst of 1,000
    // new connections left 2-4 KB each of freed heap in place, a tenth to a fifth more than they hold.
    WorkerPool choreWorker("ledgora-chores", 1, choreQueue);
    Chores chores(io, choreWorker);
    http.handshakeEnded = chores.whenAsked(handshakeTrimGap, [] { malloc_trim(0); });

    const std::string location = config.databaseLocation();
    auto database = storage::openDatabase(location, databaseConnections + replyBuilders);
    log(LogLevel::info, "database: ", storage::isPostgresUri(location) ? "PostgreSQL" : location);

    WorkerPool databaseWorkers("ledgora-db", databaseConnections, databaseQueue);
    WorkerPool hashingWorkers("ledgora-hash", hashingThreads, hashingQueue);
    lowerPriority(hashingWorkers, hashingThreads);
    WorkerPool builders("ledgora-build", replyBuilders, replyBuildQueue);
    PasswordHasher hasher(config.passwordCost);
    MailQueue mail(makeMailer(config.smtp));
    AccountLimits limits;
    limits.registrationsPerAddress = config.registrationsPerAddress;
    Accounts accounts(*database, hasher, AccountWorkers{databaseWorkers, hashingWorkers}, mail,
                      loadOrCreateSecret(config.tlsDir() / "server-secret"), limits);
    Parties parties(*database);
    Ledger ledger(*database);
    ReplyCache cache;
    HttpServer server(io,
                      buildRoutes(Services{accounts, parties, ledger, cache, databaseWorkers, builders,
                                           config.newestRelease, database->readsInPlace()}),
                      http);

    const int port = server.start();
    const std::string host =
        config.host.find(':') != std::string::npos ? "[" + config.host + "]" : config.host;
    std::cout << "listening on https://" << host << ":" << port << std::endl;
    running = &server;

    // The refusal counts are written once a minute.
    chores.every(std::chrono::minutes(1), flushRefusedLogins);
    chores.every(std::chrono::seconds(5), [] { malloc_trim(0); });

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto ioThreads =
        static_cast<std::size_t>(config.threads > 0 ? config.threads : static_cast<int>(cores));
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < ioThreads; ++i)
        threads.emplace_back([&io] { io.run(); });
    io.run();
    io.stop();
    for (auto& thread : threads)
        thread.join();
    // The network is quiet. Work still running now (a statement waiting for a lock past the grace
    // period, a mail server that does not answer) gets a moment more, then the process ends without
    // it: the database keeps only what was committed, as after a crash.
    std::mutex cleanupMutex;
    std::condition_variable cleanedUp;
    bool clean = false;
    std::thread watchdog([&] {
        std::unique_lock lock(cleanupMutex);
        if (!cleanedUp.wait_for(lock, cleanupTime, [&] { return clean; })) {
            flushRefusedLogins();
            log(LogLevel::warn, "stopped with work still running; it is cut off");
            std::_Exit(EXIT_SUCCESS);
        }
    });
    databaseWorkers.stop();
    hashingWorkers.stop();
    builders.stop();
    choreWorker.stop();
    mail.stop();
    {
        std::lock_guard lock(cleanupMutex);
        clean = true;
    }
    cleanedUp.notify_one();
    watchdog.join();
    flushRefusedLogins();
    log(LogLevel::info, "stopped");
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    // A stop signal that comes while the server starts is held, not lost: blocked until the signal
    // set below takes it over, then delivered to it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    umask(077); // data files 0600, folders 0700
    // Large blocks (reply bodies, password hashing) are mapped apart and unmapped when freed, and
    // the threads share a few heaps, so a burst leaves little memory behind.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 4);

    boost::asio::io_context io;
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);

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
    raiseDescriptorLimit();

    try {
        if (!parsed.config->command.empty())
            return runCommand(*parsed.config);
        return serve(*parsed.config, io, signals);
    } catch (const std::exception& error) {
        log(LogLevel::error, error.what());
        return EXIT_FAILURE;
    }
}
