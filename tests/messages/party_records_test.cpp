// Replies of the party requests: lists and searches, adds and edits, and the two deletion shapes.
#include "Config/AddCustomer.h"
#include "Config/DeleteCustomer.h"
#include "Config/DeleteSupp.h"
#include "Config/GetAllCustomer.h"
#include "ReplyTable.h"

namespace {

// Must stay in step with fullParty(), member by member: the rows that embed this text expect
// exactly that record. The line break inside the raw string is plain JSON white space.
const char* const kFullParty =
    R"({"id":42,"name":"محمد علي","date_":"2024-03-05 14:07:09.123","address":"شارع 5",
    "phone":"0501234567","id_user":7,"created_at":"2024-03-05T11:07:09Z","updated_at":"2024-03-06T08:00:00Z"})";

// The dates are compared as text, so date_ keeps its blank and milliseconds while created_at keeps
// its T and Z.
PartyRecord fullParty() {
    return {.id = 42,
            .name = "محمد علي",
            .date_ = "2024-03-05 14:07:09.123",
            .address = "شارع 5",
            .phone = "0501234567",
            .id_user = 7,
            .created_at = "2024-03-05T11:07:09Z",
            .updated_at = "2024-03-06T08:00:00Z"};
}

// Starting from a std::string makes the + signs join text, since two plain char pointers can't be
// added.
std::string listOf(const char* party) {
    return std::string(R"({"data":[)") + party + "]}";
}

} // namespace

TEST(PartyReplies, GetAllCustomer) {
    // Held in a local so that the pointer taken with c_str() stays valid for the whole call.
    const std::string full = listOf(kFullParty);
    // Each row gives a label, a reply and the expected value, or kFails when decoding must be
    // refused. An empty array yields a list with no elements, while a missing or null "data"
    // yields no list at all, and the two compare as different. One bad member refuses the whole
    // reply: the number in the second party's phone also loses the valid first party.
    expectReplies<GetAllCustomer>({
        {"every member", full.c_str(), GetAllCustomer{.data = std::vector{fullParty()}}},
        {"backend order kept", R"({"data":[{"id":3},{"id":1},{"id":2}]})",
         GetAllCustomer{.data = std::vector<PartyRecord>{{.id = 3}, {.id = 1}, {.id = 2}}}},
        {"empty array is an empty list", R"({"data":[]})",
         GetAllCustomer{.data = std::vector<PartyRecord>{}}},
        {"no data is no list", R"({})", GetAllCustomer{}},
        {"null data is no list", R"({"data":null})", GetAllCustomer{}},
        {"null members are absent", R"({"data":[{"id":1,"phone":null,"address":null}]})",
         GetAllCustomer{.data = std::vector<PartyRecord>{{.id = 1}}}},
        {"other envelope members are ignored", R"({"message":1,"stat":[],"data":[{"id":1,"extra":"x"}]})",
         GetAllCustomer{.data = std::vector<PartyRecord>{{.id = 1}}}},
        {"phone as a number", R"({"data":[{"id":1},{"id":2,"phone":501234567}]})", kFails},
        {"id as a string", R"({"data":[{"id":"42"}]})", kFails},
        {"id written as 42.0", R"({"data":[{"id":42.0}]})", kFails},
        {"id_user as a string", R"({"data":[{"id_user":"7"}]})", kFails},
        {"date_ as a number", R"({"data":[{"date_":20240305}]})", kFails},
        {"data is one object", R"({"data":{"id":1}})", kFails},
        {"a list element is text", R"({"data":["محمد"]})", kFails},
    });
}

TEST(PartyReplies, AddCustomer) {
    using Stat = AddCustomer::Stat;
    // Puts "stat" before "data", the reverse of the record's initialiser, so the row also shows
    // that member order in the JSON does not matter.
    const std::string echoed =
        std::string(R"({"stat":{"regestersuccess":true},"data":[)") + kFullParty + "]}";
    // The flags are independent: phoneExets and regestersuccess may both arrive true, and a flag
    // sent as false differs from one not sent. A body holding only "error" decodes without failing
    // into an empty record, so a successful decode alone does not mean the party was stored.
    expectReplies<AddCustomer>({
        {"stored, party echoed", echoed.c_str(),
         AddCustomer{.data = std::vector{fullParty()}, .stat = Stat{.regestersuccess = true}}},
        {"every flag is decoded as sent, whatever the combination",
         R"({"stat":{"phoneExets":true,"regestersuccess":true,"datadontsave":false}})",
         AddCustomer{.stat = Stat{.regestersuccess = true, .phoneExets = true, .datadontsave = false}}},
        {"an error body decodes with no outcome", R"({"error":"server error"})", AddCustomer{}},
        {"flag as text", R"({"stat":{"datadontsave":"1"}})", kFails},
        {"stat as an array", R"({"stat":[{"regestersuccess":true}]})", kFails},
        {"echoed phone as a number", R"({"data":[{"phone":5}]})", kFails},
    });
}

TEST(PartyReplies, DeleteCustomer) {
    // The flag sits in an object under "data". A reply of the other shape is no decoding error; it
    // gives a record without data, which is distinct from delet_user being false.
    expectReplies<DeleteCustomer>({
        {"deleted", R"({"data":{"delet_user":true}})",
         DeleteCustomer{.data = DeletionFlag{.delet_user = true}}},
        {"not deleted", R"({"data":{"delet_user":false}})",
         DeleteCustomer{.data = DeletionFlag{.delet_user = false}}},
        {"the supplier shape leaves data absent", R"({"stat":{"delet_user":false}})", DeleteCustomer{}},
        {"data null", R"({"data":null})", DeleteCustomer{}},
        {"data as an array", R"({"data":[{"delet_user":true}]})", kFails},
        {"flag as text", R"({"data":{"delet_user":"true"}})", kFails},
    });
}

TEST(PartyReplies, DeleteSupp) {
    // Uses the same DeletionFlag as DeleteCustomer but under "stat", so exchanging the two record
    // types would lose the outcome without any failure. The number 0 is not taken for false.
    expectReplies<DeleteSupp>({
        {"not deleted", R"({"stat":{"delet_user":false}})",
         DeleteSupp{.stat = DeletionFlag{.delet_user = false}}},
        {"deleted", R"({"stat":{"delet_user":true}})", DeleteSupp{.stat = DeletionFlag{.delet_user = true}}},
        {"the customer shape leaves stat absent", R"({"data":{"delet_user":true}})", DeleteSupp{}},
        {"stat as an array", R"({"stat":[{"delet_user":true}]})", kFails},
        {"flag as a number", R"({"stat":{"delet_user":0}})", kFails},
    });
}
