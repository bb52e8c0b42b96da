// Replies of the ledger requests: the ledger read, the adds and the deletions.
#include "Config/AddDebt.h"
#include "Config/DeleteDebt.h"
#include "Config/GetMoney.h"
#include "ReplyTable.h"

namespace {

// Checks how the ledger records decode, with one shared entry written twice: kEntryFields is the
// expected value and kEntryMembers is the same entry as JSON. The two must be changed together, or
// the rows built from them stop matching. The helpers debt() and repayment() add the amount to the
// fields, while the bodies add it under mone_cunt or mone_proses. Bodies joined at run time go
// through Bodies, which keeps their characters alive while expectReplies reads the rows.
const LedgerEntryFields kEntryFields{.id = 9,
                                     .id_custmer = 42,
                                     .detels = "سكر وأرز",
                                     .created_at = "2024-03-05 10:00:00",
                                     .updated_at = "2024-03-05 11:00:00",
                                     .id_user = 7};
// The same entry on the wire, without its amount member.
const std::string kEntryMembers =
    R"("id":9,"id_custmer":42,"detels":"سكر وأرز","created_at":"2024-03-05 10:00:00",
    "updated_at":"2024-03-05 11:00:00","id_user":7)";

DebtEntry debt(const char* amount) {
    return {kEntryFields, QString(amount)};
}
RepaymentEntry repayment(const char* amount) {
    return {kEntryFields, QString(amount)};
}

// Bodies are built from pieces here; the table keeps pointers into them for the whole test.
struct Bodies {
    std::vector<std::string> kept;
    // Stores the body and returns a pointer into the stored string, valid as long as this object
    // lives and kept does not reallocate.
    const char* operator()(std::string body) { return kept.emplace_back(std::move(body)).c_str(); }
    // Makes room for 16 bodies up front. A 17th would make the vector reallocate and move its
    // strings, and pointers to short ones, which keep their characters inside the string object,
    // would then dangle. Raise the number if a table needs more calls.
    Bodies() { kept.reserve(16); }
};

} // namespace

// Amounts of single entries are text, but totals are integers: "1500" and 1500 are each right in
// one place and fail in the other. Totals may be negative, and 1500.0 fails although it is whole.
TEST(LedgerReplies, GetMoney) {
    using Total = GetMoney::Total;
    Bodies body;
    // The difference is read, not computed: -300 alone decodes with the other two totals unset.
    expectReplies<GetMoney>({
        {"debts, repayments and totals",
         body(R"({"money":[{"mone_cunt":"1500",)" + kEntryMembers +
              R"(}],"reimbursement":[{"mone_proses":"200",)" + kEntryMembers +
              R"(}],"total":{"total_mon":1500,"reimbursement":200,"the_difference":1300}})"),
         GetMoney{.money = std::vector{debt("1500")},
                  .reimbursement = std::vector{repayment("200")},
                  .total = Total{.total_mon = 1500, .reimbursement = 200, .the_difference = 1300}}},
        {"a negative net debt", R"({"total":{"the_difference":-300}})",
         GetMoney{.total = Total{.the_difference = -300}}},
        {"no total", R"({"money":[]})", GetMoney{.money = std::vector<DebtEntry>{}}},
        {"null total", R"({"total":null,"reimbursement":[]})",
         GetMoney{.reimbursement = std::vector<RepaymentEntry>{}}},
        {"no members at all", R"({})", GetMoney{}},
        {"each amount is read from its own key only",
         R"({"money":[{"id":1,"mone_proses":"5"}],"reimbursement":[{"id":2,"mone_cunt":"6"}]})",
         GetMoney{.money = std::vector<DebtEntry>{{{.id = 1}, std::nullopt}},
                  .reimbursement = std::vector<RepaymentEntry>{{{.id = 2}, std::nullopt}}}},
        {"debt amount as a number", R"({"money":[{"id":1,"mone_cunt":1500}]})", kFails},
        {"repayment amount as a number", R"({"reimbursement":[{"mone_proses":200}]})", kFails},
        {"total 1500.5", R"({"total":{"total_mon":1500.5}})", kFails},
        {"total 1500.0", R"({"total":{"reimbursement":1500.0}})", kFails},
        {"total as text", R"({"total":{"the_difference":"1500"}})", kFails},
        {"total as an array", R"({"total":[1500]})", kFails},
        {"entry party id as text", R"({"money":[{"id_custmer":"42"}]})", kFails},
        {"money as one object", R"({"money":{"id":1}})", kFails},
    });
}

TEST(LedgerReplies, AddDebt) {
    using Stat = AddDebt::Stat;
    Bodies body;
    // The echoed list is read as debts. A repayment carries mone_proses, which is an unknown
    // member there, so the entry decodes with its common fields and no amount.
    expectReplies<AddDebt>({
        {"debt echoed",
         body(R"({"data":[{"mone_cunt":"1500",)" + kEntryMembers + R"(}],"stat":{"m":1,"reimbursement":0}})"),
         AddDebt{.data = std::vector{debt("1500")}, .stat = Stat{.m = 1, .reimbursement = 0}}},
        {"a repayment echoed in the debt's shape",
         body(R"({"data":[{"mone_proses":"200",)" + kEntryMembers + "}]}"),
         AddDebt{.data = std::vector<DebtEntry>{{kEntryFields, std::nullopt}}}},
        {"nothing", R"({})", AddDebt{}},
        {"stat member as text", R"({"stat":{"m":"1"}})", kFails},
        {"stat member with a fraction", R"({"stat":{"reimbursement":2.5}})", kFails},
        {"echoed amount as a number", R"({"data":[{"mone_cunt":1}]})", kFails},
    });
}

TEST(LedgerReplies, DeleteDebt) {
    using Stat = DeleteDebt::Stat;
    using Reimbursement = DeleteDebt::Reimbursement;
    // Builds the expected record from the repayment alone: id_money leaves nothing in it, so null
    // and absent give the same result.
    const auto deletedRepayment = [](const char* amount) { return Reimbursement{repayment(amount)}; };
    Bodies body;
    // On a repayment, id_money may only be absent or null: 0, empty text and false fail just like
    // 5, so testing for an empty-looking value would not be enough. On a debt the same member is
    // unknown and is skipped, even with 5.
    expectReplies<DeleteDebt>({
        {"entries and stat",
         body(R"({"data":[{"mone_cunt":"10",)" + kEntryMembers +
              R"(}],"reimbursement":[{"mone_proses":"4",)" + kEntryMembers +
              R"(,"id_money":null}],"stat":{"m":1,"reimbursement":1,"delet_user":true}})"),
         DeleteDebt{.data = std::vector{debt("10")},
                    .reimbursement = std::vector{deletedRepayment("4")},
                    .stat = Stat{.m = 1, .reimbursement = 1, .delet_user = true}}},
        {"id_money absent", body(R"({"reimbursement":[{"mone_proses":"4",)" + kEntryMembers + "}]}"),
         DeleteDebt{.reimbursement = std::vector{deletedRepayment("4")}}},
        {"empty lists", R"({"data":[],"reimbursement":[]})",
         DeleteDebt{.data = std::vector<DebtEntry>{}, .reimbursement = std::vector<Reimbursement>{}}},
        {"id_money as a number", R"({"reimbursement":[{"id":1,"id_money":5}]})", kFails},
        {"id_money as zero", R"({"reimbursement":[{"id_money":0}]})", kFails},
        {"id_money as empty text", R"({"reimbursement":[{"id_money":""}]})", kFails},
        {"id_money as false", R"({"reimbursement":[{"id_money":false}]})", kFails},
        {"id_money as an object", R"({"reimbursement":[{"id_money":{}}]})", kFails},
        {"id_money on a debt is not read", R"({"data":[{"id":1,"id_money":5}]})",
         DeleteDebt{.data = std::vector<DebtEntry>{{{.id = 1}, std::nullopt}}}},
        {"delet_user as text", R"({"stat":{"delet_user":"true"}})", kFails},
        {"stat m with an exponent", R"({"stat":{"m":1e0}})", kFails},
    });
}
