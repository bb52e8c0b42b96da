#include "routes.h"

#include "gzip.h"
#include "ids.h"
#include "party_kind.h"
#include "replies.h"

#include <utility>
#include <vector>

namespace ledgora {

std::vector<std::pair<std::string_view, std::string_view>> embeddedAnimations();

namespace {

ApiReply ok(std::string body) {
    return {200, std::move(body), nullptr, false};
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
    routes["/api/login"] = Route{Method::post, [&accounts](const ApiRequest& r) {
                                     return ok(replies::login(accounts.login(
                                         r.fields["email"], r.fields["password"], r.clientAddress)));
                                 }};
    routes["/api/regester"] = Route{Method::post, [&accounts](const ApiRequest& r) {
                                        return ok(replies::registration(accounts.registerAccount(
                                            r.fields["email"], r.fields["name"], r.fields["password"])));
                                    }};
    routes["/api/resetpassword"] = Route{
        Method::post, [&accounts](const ApiRequest& r) {
            return ok(replies::resetCodeRequest(accounts.sendResetCode(r.fields["email"], r.clientAddress)));
        }};
    routes["/api/valdatecode"] = Route{Method::post,
                                       [&accounts](const ApiRequest& r) {
                                           return ok(replies::resetStep(accounts.checkResetCode(
                                               r.fields["email"], r.fields["code"], r.clientAddress)));
                                       },
                                       [] { return replies::resetStep(std::nullopt); }};
    routes["/api/setNewPassword"] = Route{
        Method::post,
        [&accounts](const ApiRequest& r) {
            return ok(replies::resetStep(accounts.setNewPassword(r.fields["id"], r.fields["password"])));
        },
        [] { return replies::resetStep(std::nullopt); }};
    routes["/api/update"] = Route{Method::get, [release = services.newestRelease](const ApiRequest&) {
                                      return ok(replies::update(release));
                                  }};
}

PartyFields partyFields(const FormFields& fields) {
    return {fields["name"], fields["date_"], fields["address"], fields["phone"]};
}

void addPartyRoutes(RouteTable& routes, const PartyKind& kind, Parties& parties, ReplyCache& cache) {
    routes[std::string(kind.listPath)] =
        Route{Method::get, [&kind, &parties, &cache](const ApiRequest& r) {
                  const std::string& user = r.fields["id_user"];
                  const auto revision = parties.revision(user);
                  if (!revision)
                      return ok(replies::partyList({}));
                  const std::string key =
                      "list:" + std::string(kind.storedKind) + ":" + std::to_string(*parseId(user));
                  return cached(cache, r, key, *revision,
                                [&] { return replies::partyList(parties.list(kind, user)); });
              }};
    routes[std::string(kind.searchPath)] =
        Route{Method::get, [&kind, &parties](const ApiRequest& r) {
                  return ok(replies::partyList(
                      parties.search(kind, r.fields["id"], r.fields["serch"], r.fields["item"])));
              }};
    routes[std::string(kind.addPath)] = Route{
        Method::post,
        [&kind, &parties](const ApiRequest& r) {
            return ok(replies::partySave(parties.add(kind, r.fields["id_user"], partyFields(r.fields))));
        },
        replies::partyStorageFailure};
    routes[std::string(kind.editPath)] =
        Route{Method::post,
              [&kind, &parties](const ApiRequest& r) {
                  return ok(replies::partySave(parties.edit(kind, r.fields["id_user"], r.fields["id_custmer"],
                                                            partyFields(r.fields))));
              },
              replies::partyStorageFailure};
    routes[std::string(kind.deletePath)] =
        Route{Method::post,
              [&kind, &parties](const ApiRequest& r) {
                  return ok(replies::partyDeletion(
                      kind, parties.remove(kind, r.fields["id_user"], r.fields["id_custmer"])));
              },
              [&kind] { return replies::partyDeletion(kind, false); }};
}

void addLedgerRoutes(RouteTable& routes, const PartyKind& kind, Ledger& ledger, ReplyCache& cache) {
    routes[std::string(kind.ledgerPath)] =
        Route{Method::get, [&kind, &ledger, &cache](const ApiRequest& r) {
                  const std::string& party = r.fields["id_custmer"];
                  const auto revision = ledger.revision(kind, party);
                  if (!revision)
                      return ok(replies::ledger({}));
                  const std::string key = "ledger:" + std::to_string(*parseId(party));
                  return cached(cache, r, key, *revision,
                                [&] { return replies::ledger(ledger.read(kind, party)); });
              }};
    const auto addRoute = [&kind, &ledger](EntryType type, std::string_view amountField) {
        return Route{Method::post,
                     [&kind, &ledger, type, amountField](const ApiRequest& r) {
                         return ok(replies::entryAdded(ledger.add(kind, type, r.fields["id_custmer"],
                                                                  r.fields["id_user"], r.fields[amountField],
                                                                  r.fields["detels"])));
                     },
                     [] { return replies::entryAdded(std::nullopt); }};
    };
    const auto deleteRoute = [&kind, &ledger](EntryType type) {
        return Route{Method::post,
                     [&kind, &ledger, type](const ApiRequest& r) {
                         return ok(replies::entryDeleted(
                             ledger.remove(kind, type, r.fields["id_custmer"], r.fields["id_m"])));
                     },
                     [] { return replies::entryDeleted(std::nullopt); }};
    };
    routes[std::string(kind.addDebtPath)] = addRoute(EntryType::debt, "mone_cunt");
    routes[std::string(kind.addRepaymentPath)] = addRoute(EntryType::repayment, "mone_proses");
    routes[std::string(kind.deleteDebtPath)] = deleteRoute(EntryType::debt);
    routes[std::string(kind.deleteRepaymentPath)] = deleteRoute(EntryType::repayment);
}

void addAnimationRoutes(RouteTable& routes) {
    for (const auto& [name, body] : embeddedAnimations()) {
        const std::string path = "/anim/" + std::string(name);
        routes[path] = Route{Method::get, [body = std::string(body)](const ApiRequest&) { return ok(body); }};
    }
}

} // namespace

RouteTable buildRoutes(Services services) {
    RouteTable routes;
    addAccountRoutes(routes, services);
    for (const PartyKind* kind : partyKinds) {
        addPartyRoutes(routes, *kind, services.parties, services.cache);
        addLedgerRoutes(routes, *kind, services.ledger, services.cache);
    }
    addAnimationRoutes(routes);
    return routes;
}

} // namespace ledgora
