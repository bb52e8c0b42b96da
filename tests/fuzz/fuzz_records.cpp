// Every reply record's fromJson over any JSON object. The first byte picks the record, the rest is
// the body. Each input must end in a record or a BackendError (a decode failure included), and the
// same body must give the same record twice.
#include "BackendError.h"
#include "Config/AccountRecord.h"
#include "Config/AddCustomer.h"
#include "Config/AddDebt.h"
#include "Config/DeleteCustomer.h"
#include "Config/DeleteDebt.h"
#include "Config/DeleteSupp.h"
#include "Config/DeletionFlag.h"
#include "Config/GetAllCustomer.h"
#include "Config/GetMoney.h"
#include "Config/LedgerEntry.h"
#include "Config/Login.h"
#include "Config/PartyRecord.h"
#include "Config/RegisterRes.h"
#include "Config/ResetPassRes.h"
#include "Config/UpdateRes.h"
#include "ReplyBody.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template <typename Record> void decodeTwice(const backend::ReplyDocument& document) {
    try {
        const Record first = Record::fromJson(document);
        if (!(Record::fromJson(document) == first))
            std::abort();
    } catch (const DecodeError&) {
    }
}

using Decoder = void (*)(const backend::ReplyDocument&);

// Replies first, then the sub-records they are made of.
constexpr Decoder kDecoders[] = {
    decodeTwice<LoginRes>,          decodeTwice<RegisterRes>,
    decodeTwice<ResetPassRes>,      decodeTwice<Update>,
    decodeTwice<GetAllCustomer>,    decodeTwice<AddCustomer>,
    decodeTwice<DeleteCustomer>,    decodeTwice<DeleteSupp>,
    decodeTwice<AddDebt>,           decodeTwice<DeleteDebt>,
    decodeTwice<GetMoney>,          decodeTwice<AccountRecord>,
    decodeTwice<PartyRecord>,       decodeTwice<DebtEntry>,
    decodeTwice<RepaymentEntry>,    decodeTwice<DeletionFlag>,
    decodeTwice<LoginRes::Stat>,    decodeTwice<RegisterRes::Stat>,
    decodeTwice<AddCustomer::Stat>, decodeTwice<AddDebt::Stat>,
    decodeTwice<DeleteDebt::Stat>,  decodeTwice<DeleteDebt::Reimbursement>,
    decodeTwice<GetMoney::Total>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Decoder decoder = kDecoders[data[0] % std::size(kDecoders)];
    try {
        const backend::ReplyDocument document =
            backend::parseJsonObject(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        decoder(document);
    } catch (const BackendError&) {
    }
    return 0;
}
