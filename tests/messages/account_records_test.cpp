// Replies of the account requests and the update check: which bodies decode to what, and which fail.
#include "Config/Login.h"
#include "Config/RegisterRes.h"
#include "Config/ResetPassRes.h"
#include "Config/UpdateRes.h"
#include "ReplyTable.h"

namespace {

// Runs tables of reply bodies for login, registration, password reset and the update check through
// each record's fromJson by way of expectReplies. A row passes if the decoded record equals the
// expected one or, with kFails, if decoding throws. Members that are absent or null stay empty,
// unknown ones are skipped, and one known member of the wrong type fails the whole reply. The
// helper account() sets just an id and a name and leaves the other fields unset.
AccountRecord account(qint64 id, QString name) {
    return {.id = id, .name = name};
}

} // namespace

// Ids must be written as plain integers: 17.0 and 1e3 are whole numbers but still fail.
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so reading ids through a double would
// give 9007199254740992 and miss the expected record.
TEST(AccountReplies, LoginRes) {
    using Stat = LoginRes::Stat;
    // Null is accepted for a member but not for a list element. A stat object whose flag is null
    // still gives a Stat, only with no flag set, which differs from no stat at all.
    expectReplies<LoginRes>({
        {"accepted login",
         R"({"message":"done","data":[{"id":17,"name":"سعيد","email":"s@x.org","password_":"h"}],
             "stat":{"loginsuccess":true}})",
         LoginRes{.message = "done",
                  .data = std::vector{AccountRecord{
                      .id = 17, .name = "سعيد", .email = "s@x.org", .password_ = "h"}},
                  .stat = Stat{.loginsuccess = true}}},
        {"no stat: only the message is there", R"({"message":"nooo"})", LoginRes{.message = "nooo"}},
        {"code check flag", R"({"stat":{"resetepass":false},"data":[]})",
         LoginRes{.data = std::vector<AccountRecord>{}, .stat = Stat{.resetepass = false}}},
        {"null members are absent", R"({"message":null,"data":null,"stat":{"loginsuccess":null}})",
         LoginRes{.stat = Stat{}}},
        {"unknown members are ignored",
         R"({"token":[1],"stat":{"loginsuccess":true,"x":1},"data":[{"id":2,"y":{}}]})",
         LoginRes{.data = std::vector{AccountRecord{.id = 2}}, .stat = Stat{.loginsuccess = true}}},
        {"ids up to 2^53 and beyond 32 bits", R"({"data":[{"id":9007199254740993,"name":"a"}]})",
         LoginRes{.data = std::vector{account(9007199254740993, "a")}}},
        {"several records, in order", R"({"data":[{"id":1,"name":"a"},{"id":2,"name":"b"}]})",
         LoginRes{.data = std::vector{account(1, "a"), account(2, "b")}}},
        {"id as a string", R"({"data":[{"id":"17"}]})", kFails},
        {"id with a fraction", R"({"data":[{"id":17.5}]})", kFails},
        {"id written as 17.0", R"({"data":[{"id":17.0}]})", kFails},
        {"id with an exponent", R"({"data":[{"id":1e3}]})", kFails},
        {"name as a number", R"({"data":[{"id":1,"name":5}]})", kFails},
        {"password_ of another type still fails", R"({"data":[{"password_":false}]})", kFails},
        {"data is one object", R"({"data":{"id":1}})", kFails},
        {"a list element is not an object", R"({"data":[17]})", kFails},
        {"a list element is null", R"({"data":[null]})", kFails},
        {"stat is an array", R"({"stat":[true]})", kFails},
        {"flag as text", R"({"stat":{"loginsuccess":"true"}})", kFails},
        {"flag as a number", R"({"stat":{"loginsuccess":1}})", kFails},
        {"message as a number", R"({"message":0})", kFails},
    });
}

TEST(AccountReplies, RegisterRes) {
    using Stat = RegisterRes::Stat;
    // RegisterRes does not read a message, so the number 7 there is skipped, while LoginRes fails
    // on a numeric message. An empty list is expected as a present list with no records, not as a
    // missing one.
    expectReplies<RegisterRes>({
        {"created", R"({"data":[{"id":5,"name":"ريم"}],"stat":{"regestersuccess":true,"emailexets":false}})",
         RegisterRes{.data = std::vector{account(5, "ريم")},
                     .stat = Stat{.regestersuccess = true, .emailexets = false}}},
        {"e-mail taken, no data", R"({"stat":{"emailexets":true}})",
         RegisterRes{.stat = Stat{.emailexets = true}}},
        {"a message is not part of it, whatever its type", R"({"message":7})", RegisterRes{}},
        {"empty list stays a list", R"({"data":[]})", RegisterRes{.data = std::vector<AccountRecord>{}}},
        {"flag as text", R"({"stat":{"emailexets":"false"}})", kFails},
        {"account id as a string", R"({"data":[{"id":"5"}]})", kFails},
        {"stat as a string", R"({"stat":"ok"})", kFails},
    });
}

TEST(AccountReplies, ResetPassRes) {
    // The flags are read from the top level only, so success inside a stat object leaves the
    // record empty rather than failing.
    expectReplies<ResetPassRes>({
        {"code sent: the flags stand at the top level", R"({"success":true,"emailexets":false})",
         ResetPassRes{.success = true, .emailexets = false}},
        {"all members", R"({"success":false,"regester":true,"emailexets":true,"message":"nooo"})",
         ResetPassRes{.success = false, .regester = true, .emailexets = true, .message = "nooo"}},
        {"a stat object is not read", R"({"stat":{"success":true}})", ResetPassRes{}},
        {"success as text", R"({"success":"true"})", kFails},
        {"regester as a number", R"({"regester":0})", kFails},
        {"message as an array", R"({"message":["nooo"]})", kFails},
    });
}

TEST(AccountReplies, Update) {
    // The release is text: "3" is kept as it stands, and the number 3 fails instead of being
    // converted. Absent and null both give an empty record.
    expectReplies<Update>({
        {"release as text", R"({"status":"3"})", Update{.status = "3"}},
        {"absent", R"({})", Update{}},
        {"null", R"({"status":null})", Update{}},
        {"release as a number", R"({"status":3})", kFails},
        {"release as a boolean", R"({"status":true})", kFails},
    });
}
