#include "routes.h"

#include "field_limits.h"
#include "gzip.h"
#include "ids.h"
#include "party_kind.h"
#include "replies.h"

#include <utility>
#include <vector>

namespace ledgora {

std::vector<std::pair<std::string_view, std::string_view>> embeddedAnimations();

namespace {

using boost::asio::awaitable;

ApiReply ok(std::string body) {
    return {200, std::move(body), nullptr, false};
}

// The field's value; throws FieldTooLong when it has more than `limit` characters.
const std::string& capped(const FormFields& fields, std::string_view name, std::size_t limit) {
    const std::string& value = fields[name];
    if (value.size() > limit && characterCount(value) > limit)
        throw FieldTooLong(std::string(name));
    return value;
}

// A route whose work is one synchronous call that talks to the database: it runs on the
// database workers, never on an I/O thread.
Route databaseRoute(Method method, WorkerPool& database, std::function<ApiReply(const ApiRequest&)> work,
                    Route::FailureBody failure = {}) {
    return Route{method,
                 [&database, work = std::move(work)](const ApiRequest& r) -> awaitable<ApiReply> {
                     ApiReply reply = co_await runOn(database, [&] { return work(r); });
                     co_return reply;
                 },
                 std::move(failure)};
}

// Serves the body cached for `key` at `revision`, or makes it and keeps it; gzip-encoded when the
// client accepts that (the Qt client does by itself).
template <typename Make>
ApiReply cached(ReplyCache& cache, const ApiRequest& request, const std::string& key, std::int64_t revision,
                Make make) {
    auto reply = cache.find(key, revision);
    if (!reply) {
        auto plain = std::make_shared<const std::string>(make());
        reply = CachedReply{plain, std::make_shared<const std::string>(gzipCompress(*plain))};
        cache.store(key, revision, *reply);
    }
    if (request.acceptsGzip)
        return ApiReply{200, {}, std::move(reply->gzip), true};
    return ApiReply{200, {}, std::move(reply->plain), false};
}

void addAccountRoutes(RouteTable& routes, Services services) {
    Accounts& accounts = services.accounts;
    routes["/api/login"] = Route{Method::post,
                                 [&accounts](const ApiRequest& r) -> awaitable<ApiReply> {
                                     const auto account = co_await accounts.login(
                                         r.fields["email"], r.fields["password"], r.clientAddress);
                                     co_return ok(replies::login(account));
                                 },
                                 [] { return replies::login(std::nullopt); }};
    routes["/api/regester"] =
        Route{Method::post,
              [&accounts](const ApiRequest& r) -> awaitable<ApiReply> {
                  const std::string& name = capped(r.fields, "name", maxNameLength);
                  const auto registration = co_await accounts.registerAccount(
                      r.fields["email"], name, r.fields["password"], r.clientAddress);
                  co_return ok(replies::registration(registration));
              },
              [] {
                  return replies::registration({Accounts::RegisterOutcome::refused, std::nullopt});
              }};
    routes["/api/resetpassword"] =
        Route{Method::post,
              [&accounts](const ApiRequest& r) -> awaitable<ApiReply> {
                  const auto outcome = co_await accounts.sendResetCode(r.fields["email"], r.clientAddress);
                  co_return ok(replies::resetCodeRequest(outcome));
              },
              [] { return replies::resetCodeRequest(Accounts::CodeRequestOutcome::refused); }};
    routes["/api/valdatecode"] = Route{Method::post,
                                       [&accounts](const ApiRequest& r) -> awaitable<ApiReply> {
                                           const auto account = co_await accounts.checkResetCode(
                                               r.fields["email"], r.fields["code"], r.clientAddress);
                                           co_return ok(replies::resetStep(account));
                                       },
                                       [] { return replies::resetStep(std::nullopt); }};
    routes["/api/setNewPassword"] =
        Route{Method::post,
              [&accounts](const ApiRequest& r) -> awaitable<ApiReply> {
                  const auto account = co_await accounts.setNewPassword(r.fields["id"], r.fields["password"]);
                  co_return ok(replies::resetStep(account));
              },
              [] { return replies::resetStep(std::nullopt); }};
    routes["/api/update"] = Route{Method::get,
                                  [body = replies::update(services.newestRelease)](
                                      const ApiRequest&) -> awaitable<ApiReply> { co_return ok(body); }};
}

PartyFields partyFields(const FormFields& fields) {
    return {capped(fields, "name", maxNameLength), fields["date_"],
            capped(fields, "address", maxAddressLength), capped(fields, "phone", maxPhoneLength)};
}

void addPartyRoutes(RouteTable& routes, const PartyKind& kind, Services services) {
    Parties& parties = services.parties;
    ReplyCache& cache = services.cache;
    WorkerPool& database = services.database;
    routes[std::string(kind.listPath)] =
        databaseRoute(Method::get, database, [&kind, &parties, &cache](const ApiRequest& r) {
            const std::string& user = r.fields["id_user"];
            const auto revision = parties.revision(user);
            if (!revision)
                return ok(replies::partyList({}));
            const std::string key =
                "list:" + std::string(kind.storedKind) + ":" + std::to_string(*parseId(user));
            return cached(cache, r, key, *revision,
                          [&] { return replies::partyList(parties.list(kind, user)); });
        });
    routes[std::string(kind.searchPath)] =
        databaseRoute(Method::get, database, [&kind, &parties](const ApiRequest& r) {
            return ok(replies::partyList(
                parties.search(kind, r.fields["id"], r.fields["serch"], r.fields["item"])));
        });
    routes[std::string(kind.addPath)] = databaseRoute(
        Method::post, database,
        [&kind, &parties](const ApiRequest& r) {
            return ok(replies::partySave(parties.add(kind, r.fields["id_user"], partyFields(r.fields))));
        },
        replies::partyStorageFailure);
    routes[std::string(kind.editPath)] = databaseRoute(
        Method::post, database,
        [&kind, &parties](const ApiRequest& r) {
            return ok(replies::partySave(
                parties.edit(kind, r.fields["id_user"], r.fields["id_custmer"], partyFields(r.fields))));
        },
        replies::partyStorageFailure);
    routes[std::string(kind.deletePath)] = databaseRoute(
        Method::post, database,
        [&kind, &parties](const ApiRequest& r) {
            return ok(replies::partyDeletion(
                kind, parties.remove(kind, r.fields["id_user"], r.fields["id_custmer"])));
        },
        [&kind] { return replies::partyDeletion(kind, false); });
}

void addLedgerRoutes(RouteTable& routes, const PartyKind& kind, Services services) {
    Ledger& ledger = services.ledger;
    ReplyCache& cache = services.cache;
    WorkerPool& database = services.database;
    routes[std::string(kind.ledgerPath)] =
        databaseRoute(Method::get, database, [&kind, &ledger, &cache](const ApiRequest& r) {
            const std::string& party = r.fields["id_custmer"];
            const auto revision = ledger.revision(kind, party);
            if (!revision)
                return ok(replies::ledger([](const auto&) {}));
            const std::string key = "ledger:" + std::to_string(*parseId(party));
            return cached(cache, r, key, *revision, [&] {
                return replies::ledger([&](const auto& entry) { ledger.forEachEntry(kind, party, entry); });
            });
        });
    const auto addRoute = [&kind, &ledger, &database](EntryType type, std::string_view amountField) {
        return databaseRoute(
            Method::post, database,
            [&kind, &ledger, type, amountField](const ApiRequest& r) {
                const std::string& amount = capped(r.fields, amountField, maxAmountLength);
                const std::string& details = capped(r.fields, "detels", maxDetailsLength);
                return ok(replies::entryAdded(
                    ledger.add(kind, type, r.fields["id_custmer"], r.fields["id_user"], amount, details)));
            },
            [] { return replies::entryAdded(std::nullopt); });
    };
    const auto deleteRoute = [&kind, &ledger, &database](EntryType type) {
        return databaseRoute(
            Method::post, database,
            [&kind, &ledger, type](const ApiRequest& r) {
                return ok(replies::entryDeleted(
                    ledger.remove(kind, type, r.fields["id_custmer"], r.fields["id_m"])));
            },
            [] { return replies::entryDeleted(std::nullopt); });
    };
    routes[std::string(kind.addDebtPath)] = addRoute(EntryType::debt, "mone_cunt");
    routes[std::string(kind.addRepaymentPath)] = addRoute(EntryType::repayment, "mone_proses");
    routes[std::string(kind.deleteDebtPath)] = deleteRoute(EntryType::debt);
    routes[std::string(kind.deleteRepaymentPath)] = deleteRoute(EntryType::repayment);
}

void addAnimationRoutes(RouteTable& routes) {
    for (const auto& [name, body] : embeddedAnimations()) {
        const std::string path = "/anim/" + std::string(name);
        routes[path] =
            Route{Method::get, [body = std::string(body)](const ApiRequest&) -> awaitable<ApiReply> {
                      co_return ok(body);
                  }};
    }
}

} // namespace

RouteTable buildRoutes(Services services) {
    RouteTable routes;
    addAccountRoutes(routes, services);
    for (const PartyKind* kind : partyKinds) {
        addPartyRoutes(routes, *kind, services);
        addLedgerRoutes(routes, *kind, services);
    }
    addAnimationRoutes(routes);
    return routes;
}

} // namespace ledgora
