// The exact request every backend operation sends, and that each one decodes its reply, against the
// fake HTTPS backend.
#include "FakeBackend.h"
#include "HomeScreen/HomeServise.h"
#include "LedgerScreen/LedgerEntryService.h"
#include "LoginScreen/LoginServise.h"
#include "RegisterScreen/RegisterServise.h"
#include "ReseatPassword/ResetPasswordService.h"
#include "Sync.h"
#include "core/Preferences.h"
#include "core/net/BackendError.h"
#include "core/net/Clients.h"
#include "parties/PartyService.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Argument i of an operation: a blank and an Arabic letter in every value, and each value distinct,
// so a value sent under the wrong key or in the wrong order shows.
QString argument(int i) {
    return QStringLiteral("a%1 ").arg(i) + QString::fromUtf8("ب");
}
std::string argumentOnWire(int i) {
    return "a" + std::to_string(i) + "+%D8%A8";
}

using Args = std::vector<QString>;
template <typename Record> void await(QCoro::Task<Record>&& task) {
    runSync(std::move(task));
}

enum class Method { Get, Post };

// A field's expected value: "$<i>" is argument i, "$user" the stored user id at the time of the call.
using Field = std::pair<std::string, std::string>;

struct Operation {
    const char* name;
    Method method;
    const char* path;
    std::vector<Field> fields;
    std::function<void(const Args&)> call;
};

const std::vector<Operation>& operations() {
    // One row per operation: its name, method, path, the fields it must send in order, and a call
    // with the arguments in the operation's own parameter order.
    // clang-format off
    static const std::vector<Operation> table{
        // Account and update.
        {"loginApi", Method::Post, "/api/login", {{"email", "$0"}, {"password", "$1"}},
         [](const Args& a) { await(LoginServise::loginApi(a[0], a[1])); }},
        {"RegisterApi", Method::Post, "/api/regester", {{"email", "$0"}, {"name", "$1"}, {"password", "$2"}},
         [](const Args& a) { await(RegisterServise::RegisterApi(a[0], a[1], a[2])); }},
        {"resetPass", Method::Post, "/api/resetpassword", {{"email", "$0"}},
         [](const Args& a) { await(ResetPasswordService::resetPass(a[0])); }},
        {"validateCode", Method::Post, "/api/valdatecode", {{"email", "$1"}, {"code", "$0"}},
         [](const Args& a) { await(ResetPasswordService::validateCode(a[0], a[1])); }},
        {"setNewPassword", Method::Post, "/api/setNewPassword", {{"id", "$0"}, {"password", "$1"}},
         [](const Args& a) { await(ResetPasswordService::setNewPassword(a[0], a[1])); }},
        {"updateApi", Method::Get, "/api/update", {},
         [](const Args&) { await(HomeServise::updateApi()); }},

        // Customers.
        {"getAllCustomer", Method::Get, "/api/getAllcus", {{"id_user", "$user"}},
         [](const Args&) { await(PartyService::list(party::kCustomers)); }},
        {"addCustomer", Method::Post, "/api/addcust",
         {{"name", "$2"}, {"date_", "$1"}, {"address", "$0"}, {"phone", "$3"}, {"id_user", "$user"}},
         [](const Args& a) { await(PartyService::add(party::kCustomers, a[0], a[1], a[2], a[3])); }},
        {"editCustomer", Method::Post, "/api/edit_cus",
         {{"name", "$3"}, {"date_", "$1"}, {"address", "$0"}, {"phone", "$4"}, {"id_custmer", "$2"}, {"id_user", "$user"}},
         [](const Args& a) { await(PartyService::edit(party::kCustomers, a[0], a[1], a[2], a[3], a[4])); }},
        {"deleteCustomer", Method::Post, "/api/delet_cus", {{"id_user", "$user"}, {"id_custmer", "$0"}},
         [](const Args& a) { await(PartyService::remove(party::kCustomers, a[0])); }},
        {"searchCustomer", Method::Get, "/api/serch_Customer", {{"id", "$user"}, {"serch", "$1"}, {"item", "$0"}},
         [](const Args& a) { await(PartyService::search(party::kCustomers, a[0], a[1])); }},
        {"getMoneyCustomer", Method::Get, "/api/getcus_mon", {{"id_custmer", "$0"}},
         [](const Args& a) { await(PartyService::ledger(party::kCustomers, a[0])); }},
        {"addDebtApi", Method::Post, "/api/cust_mon",
         {{"detels", "$0"}, {"mone_cunt", "$2"}, {"id_custmer", "$1"}, {"id_user", "$user"}},
         [](const Args& a) { await(LedgerEntryService::recordDebt(party::kCustomers, a[0], a[1], a[2])); }},
        {"addPayApi", Method::Post, "/api/cus_reimbursement",
         {{"detels", "$0"}, {"mone_proses", "$2"}, {"id_custmer", "$1"}, {"id_user", "$user"}},
         [](const Args& a) { await(LedgerEntryService::recordRepayment(party::kCustomers, a[0], a[1], a[2])); }},
        {"deleteDebt", Method::Post, "/api/delet_cus_mon", {{"id_m", "$1"}, {"id_custmer", "$0"}},
         [](const Args& a) { await(LedgerEntryService::removeDebt(party::kCustomers, a[0], a[1])); }},
        {"deletePay", Method::Post, "/api/delet_cus_mony_reimbursement", {{"id_m", "$1"}, {"id_custmer", "$0"}},
         [](const Args& a) { await(LedgerEntryService::removeRepayment(party::kCustomers, a[0], a[1])); }},

        // Suppliers: the customers' fields (the supplier's id under "id_custmer" too), other paths.
        {"getAllSupliser", Method::Get, "/api/getAllmor", {{"id_user", "$user"}},
         [](const Args&) { await(PartyService::list(party::kSuppliers)); }},
        {"addSuppliser", Method::Post, "/api/addmord",
         {{"name", "$2"}, {"date_", "$1"}, {"address", "$0"}, {"phone", "$3"}, {"id_user", "$user"}},
         [](const Args& a) { await(PartyService::add(party::kSuppliers, a[0], a[1], a[2], a[3])); }},
        {"editSuppliser", Method::Post, "/api/edit_mord",
         {{"name", "$3"}, {"date_", "$1"}, {"address", "$0"}, {"phone", "$4"}, {"id_custmer", "$2"}, {"id_user", "$user"}},
         [](const Args& a) { await(PartyService::edit(party::kSuppliers, a[0], a[1], a[2], a[3], a[4])); }},
        {"deleteSuppliser", Method::Post, "/api/delet_mord", {{"id_user", "$user"}, {"id_custmer", "$0"}},
         [](const Args& a) { await(PartyService::remove(party::kSuppliers, a[0])); }},
        {"searchSpp", Method::Get, "/api/serch_Mored", {{"id", "$user"}, {"serch", "$1"}, {"item", "$0"}},
         [](const Args& a) { await(PartyService::search(party::kSuppliers, a[0], a[1])); }},
        {"getMoneySupliser", Method::Get, "/api/getmor_mon", {{"id_custmer", "$0"}},
         [](const Args& a) { await(PartyService::ledger(party::kSuppliers, a[0])); }},
        {"addDebtSuppApi", Method::Post, "/api/mord_mon",
         {{"detels", "$0"}, {"mone_cunt", "$2"}, {"id_custmer", "$1"}, {"id_user", "$user"}},
         [](const Args& a) { await(LedgerEntryService::recordDebt(party::kSuppliers, a[0], a[1], a[2])); }},
        {"addPaySuppApi", Method::Post, "/api/mord_reimbursement",
         {{"detels", "$0"}, {"mone_proses", "$2"}, {"id_custmer", "$1"}, {"id_user", "$user"}},
         [](const Args& a) { await(LedgerEntryService::recordRepayment(party::kSuppliers, a[0], a[1], a[2])); }},
        {"deleteDebtSupp", Method::Post, "/api/delet_mord_mon", {{"id_m", "$1"}, {"id_custmer", "$0"}},
         [](const Args& a) { await(LedgerEntryService::removeDebt(party::kSuppliers, a[0], a[1])); }},
        {"deletePaySupp", Method::Post, "/api/delet_mord_mony_reimbursement", {{"id_m", "$1"}, {"id_custmer", "$0"}},
         [](const Args& a) { await(LedgerEntryService::removeRepayment(party::kSuppliers, a[0], a[1])); }},
    };
    // clang-format on
    return table;
}

// The fields as the backend decodes them, and as they travel (the encoding of the arguments and of a
// digits-only user id is known).
FakeBackend::Pairs expectedFields(const Operation& op, const std::string& userId, bool onWire) {
    FakeBackend::Pairs out;
    for (const auto& [key, value] : op.fields) {
        if (value == "$user")
            out.emplace_back(key, userId);
        else {
            const int i = std::stoi(value.substr(1));
            out.emplace_back(key, onWire ? argumentOnWire(i) : argument(i).toStdString());
        }
    }
    return out;
}

std::string joined(const FakeBackend::Pairs& fields) {
    std::string out;
    for (const auto& [key, value] : fields)
        out += (out.empty() ? "" : "&") + key + "=" + value;
    return out;
}

// Every record fails on at least one of these members, so an operation that returns without
// decoding its reply (or decodes it leniently) shows.
const char* const kWrongTypes = R"({"message":0,"data":0,"stat":0,"status":0,"success":0,"money":0})";

} // namespace

// Runs every operation twice: first with no stored user id and a reply that no record accepts, then
// with a stored user id (read afresh, so it must appear) and an empty reply that every record accepts.
TEST(Wire, EveryOperationSendsExactlyItsRequest) {
    FakeBackend backend;
    ASSERT_TRUE(Preferences::readText(Preferences::kUserId).isEmpty()) << "needs a fresh preferences store";
    const int sharedBefore = backend::SharedClient::createdCount();
    const Args args{argument(0), argument(1), argument(2), argument(3), argument(4)};

    for (const std::string userId : {"", "17"}) {
        const bool decodable = !userId.empty();
        Preferences::writeText(Preferences::kUserId, QString::fromStdString(userId));
        for (const auto& op : operations())
            backend.reply(op.path, decodable ? "{}" : kWrongTypes);

        for (const auto& op : operations()) {
            SCOPED_TRACE(std::string(op.name) + (decodable ? " with user id 17" : " with no user id"));
            backend.clearRequests();
            if (decodable)
                EXPECT_NO_THROW(op.call(args));
            else
                EXPECT_THROW(op.call(args), DecodeError);

            const auto requests = backend.requests();
            ASSERT_EQ(requests.size(), 1u);
            const auto& r = requests.front();
            EXPECT_EQ(r.path, op.path);
            if (op.method == Method::Get) {
                EXPECT_EQ(r.method, "GET");
                EXPECT_EQ(r.hasQuery, !op.fields.empty());
                EXPECT_EQ(r.query, expectedFields(op, userId, false));
                EXPECT_EQ(r.rawQuery, joined(expectedFields(op, userId, true)));
                EXPECT_EQ(r.body, "");
            } else {
                EXPECT_EQ(r.method, "POST");
                EXPECT_FALSE(r.hasQuery);
                EXPECT_EQ(r.form, expectedFields(op, userId, false));
                EXPECT_EQ(r.body, joined(expectedFields(op, userId, true)));
            }
        }
    }

    // Five shared clients (the party service's and the ledger-entry service's for each kind of party,
    // the home service's), created at their first request and then reused; the account requests use
    // one-shot clients, all closed by now.
    EXPECT_EQ(backend::SharedClient::createdCount() - sharedBefore, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(backend::OneShotClient::liveCount(), 0);
}
