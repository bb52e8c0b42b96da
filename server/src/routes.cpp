/*
 * Builds the table from request path to handler that the server answers from. A handler takes
 * fields from the request, awaits the account, party or ledger service and turns the result into a
 * body through the replies functions. Short database calls go through databaseRoute, and large
 * lists and ledgers go through cachedRead, which shares one reply cache. Handlers keep references
 * to the objects in Services and to the PartyKind entries, so those must outlive the table. The
 * handlers are coroutine lambdas whose captures live in the table's closures, so the table and the
 * request must also stay alive until a started handler finishes.
 */
#include "routes.h"

#include "field_limits.h"
#include "ids.h"
#include "party_kind.h"
#include "replies.h"

#include <utility>
#include <vector>

namespace ledgora {

// Pairs of name and body: addAnimationRoutes puts the name after "/anim/" to form the path and
// serves the second text as the reply.
std::vector<std::pair<std::string_view, std::string_view>> embeddedAnimations();

namespace {

using boost::asio::awaitable;

// Status 200 covers refusals too: a failed login or an unknown party is told apart by the body
// alone. The null shared body makes `body` the one that is sent.
ApiReply ok(std::string body) {
    return {200, std::move(body), nullptr, false};
}

// The field's value; throws FieldTooLong when it has more than `limit` characters.
const std::string& capped(const FormFields& fields, std::string_view name, std::size_t limit) {
    const std::string& value = fields[name];
    // The byte size is compared first because a text never has more characters than bytes, so most
    // short values skip the count. With a limit of 4, "ééé" is 6 bytes but 3 characters and
    // passes, while "abcde" throws.
    if (value.size() > limit && characterCount(value) > limit)
        throw FieldTooLong(std::string(name));
    // This refers into `fields` and is not a copy, so it is usable only while the request's fields
    // live.
    return value;
}

// A route whose work is one synchronous call that talks to the database: it runs on the
// database workers, never on an I/O thread.
Route databaseRoute(Method method, WorkerPool& database, std::function<ApiReply(const ApiRequest&)> work,
                    Route::FailureBody failure = {}) {
    // An empty `failure` leaves the route without a storage failure body of its own.
    return Route{method,
                 [&database, work = std::move(work)](const ApiRequest& r) -> awaitable<ApiReply> {
                     // Capturing by reference is sound here because this coroutine stays
                     // suspended, with `r` and `work` alive, until the worker has finished the
                     // call.
                     ApiReply reply = co_await runOn(database, [&] { return work(r); });
                     co_return reply;
                 },
                 std::move(failure)};
}

// Where a read's reply is kept: its key and the revision of the data it is made from.
struct ReplySlot {
    // Lists and ledgers share one cache, so the key has to tell apart any two replies that differ
    // in more than their revision.
    std::string key;
    std::int64_t revision = 0;
};

// A read whose reply may be large (a ledger, a party list). Every read asks the database for the
// data's revision, so that a write by any server process is seen by the next read; a reply kept for
// that revision is sent as it is. The revision check is one indexed row: on SQLite it runs right
// here on the I/O thread (a hop to a database worker and back cost more than the read itself), on
// PostgreSQL on the database workers with the other short statements. A reply not kept yet is made
// by the reply builders, so a burst of large reads never holds up the database workers. The kept
// body is sent without a copy, gzip-encoded when the client accepts that (the Qt client does).
Route cachedRead(Services services, std::function<std::optional<ReplySlot>(const ApiRequest&)> locate,
                 std::function<std::string(const ApiRequest&)> make, std::string missing) {
    // `locate` runs before `make`, and that order matters. If a write lands between them, a newer
    // body is kept under the older revision, and the next read sees the new revision and builds
    // again. Reading the data first could keep an old body under the new revision, where it would
    // go on being served.
    return Route{Method::get,
                 [services, locate = std::move(locate), make = std::move(make),
                  missing = std::move(missing)](const ApiRequest& r) -> awaitable<ApiReply> {
                     std::optional<ReplySlot> slot;
                     if (services.revisionsInPlace)
                         slot = locate(r);
                     else
                         slot = co_await runOn(services.database, [&] { return locate(r); });
                     // Without a revision there is nothing to key a reply by, so the body prepared
                     // when the route was made is sent and the cache is left alone.
                     if (!slot)
                         co_return ok(missing);
                     // This first look spares a kept reply the trip to a builder thread.
                     auto reply = services.cache.find(slot->key, slot->revision);
                     if (!reply)
                         reply = co_await runOn(services.builders, [&] {
                             // Looks in the cache again on the builder, since another reader may
                             // have finished the same reply in the meantime; `make` runs only if
                             // it is still absent.
                             return services.cache.findOrMake(slot->key, slot->revision,
                                                              [&] { return make(r); });
                         });
                     // The move empties only this handler's own shared pointer; the cache keeps
                     // its own, and the text stays alive until the last holder lets go.
                     if (r.acceptsGzip)
                         co_return ApiReply{200, {}, std::move(reply->gzip), true};
                     co_return ApiReply{200, {}, std::move(reply->plain), false};
                 }};
}

void addAccountRoutes(RouteTable& routes, Services services) {
    Accounts& accounts = services.accounts;
    // The failure body is built from an empty account, the same input as a login that found none,
    // so the client decodes both alike.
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
                  // Checked before the service is called, so a name that is too long ends the
                  // request with FieldTooLong and nothing is registered.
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
    // The body is made once, while the table is built, and copied for each request; a different
    // release number shows only after the table is built again.
    routes["/api/update"] = Route{Method::get,
                                  [body = replies::update(services.newestRelease)](
                                      const ApiRequest&) -> awaitable<ApiReply> { co_return ok(body); }};
}

// The braces evaluate from left to right, so when both the name and the phone are too long the
// exception carries "name".
PartyFields partyFields(const FormFields& fields) {
    return {capped(fields, "name", maxNameLength), fields["date_"],
            capped(fields, "address", maxAddressLength), capped(fields, "phone", maxPhoneLength)};
}

void addPartyRoutes(RouteTable& routes, const PartyKind& kind, Services services) {
    Parties& parties = services.parties;
    WorkerPool& database = services.database;
    routes[std::string(kind.listPath)] = cachedRead(
        services,
        [&kind, &parties](const ApiRequest& r) -> std::optional<ReplySlot> {
            const std::string& user = r.fields["id_user"];
            const auto revision = parties.revision(user);
            if (!revision)
                return std::nullopt;
            // Built from the parsed number, not the raw text, so different spellings that parseId
            // reads as one id share a slot, such as "list:", the stored kind and ":7" for user 7.
            // The dereference relies on revision() giving nothing for a text that parseId cannot
            // read.
            return ReplySlot{"list:" + std::string(kind.storedKind) + ":" + std::to_string(*parseId(user)),
                             *revision};
        },
        [&kind, &parties](const ApiRequest& r) {
            return replies::partyList(parties.list(kind, r.fields["id_user"]));
        },
        replies::partyList({}));
    // Searches bypass the reply cache and run on the database workers each time; no failure body
    // is given for them.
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
    // The failure body is the one for a deletion that did not happen, so a storage failure never
    // reads as a success.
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
    WorkerPool& database = services.database;
    // The last argument is a ledger whose source hands over no entries, so a party without a
    // revision gets a well-formed empty ledger.
    routes[std::string(kind.ledgerPath)] = cachedRead(
        services,
        [&kind, &ledger](const ApiRequest& r) -> std::optional<ReplySlot> {
            const std::string& party = r.fields["id_custmer"];
            const auto revision = ledger.revision(kind, party);
            if (!revision)
                return std::nullopt;
            // The key holds the party's number without its kind, for example "ledger:7", and so
            // depends on one id never meaning parties of two kinds.
            return ReplySlot{"ledger:" + std::to_string(*parseId(party)), *revision};
        },
        [&kind, &ledger](const ApiRequest& r) {
            // The entries are streamed: replies::ledger passes in its own receiver as `entry`, and
            // forEachEntry calls it for one ledger entry after another. Everything captured by
            // reference is used before this call returns.
            return replies::ledger(
                [&](const auto& entry) { ledger.forEachEntry(kind, r.fields["id_custmer"], entry); });
        },
        replies::ledger([](const auto&) {}));
    // Debts and repayments differ only in their type and in the field that carries the amount. The
    // handler keeps `amountField` as a view, so callers must pass text that lives as long as the
    // table, as the string literals below do.
    const auto addRoute = [&kind, &ledger, &database](EntryType type, std::string_view amountField) {
        return databaseRoute(
            Method::post, database,
            [&kind, &ledger, type, amountField](const ApiRequest& r) {
                // Both caps are checked before ledger.add, so an entry with a field that is too
                // long is refused whole and never stored cut short.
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
                // An empty result from remove() gives the same body as a storage failure does.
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
        // The body is copied into the handler, so the route does not depend on the storage behind
        // the view.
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
    // Runs once per party kind, and the paths come from the kind itself. They must differ between
    // kinds, because assigning to a path already in the table replaces its earlier route.
    for (const PartyKind* kind : partyKinds) {
        addPartyRoutes(routes, *kind, services);
        addLedgerRoutes(routes, *kind, services);
    }
    addAnimationRoutes(routes);
    return routes;
}

} // namespace ledgora
