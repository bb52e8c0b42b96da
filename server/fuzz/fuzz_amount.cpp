// libFuzzer target: the amount rule of the ledger totals, fed any bytes.
// Checks what must hold for every input: no crash or undefined behaviour, only a number has a
// value, and adding spaces, bidi marks or group separators around a number never changes it.

#include "amount.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const ledgora::AmountReading reading = ledgora::readAmount(input);
    if (reading.kind != ledgora::AmountReading::Kind::number && reading.value != 0)
        std::abort();
    if (ledgora::countedValue(input) != reading.value)
        std::abort();
    // A right-to-left mark, a no-break space and a group separator added at the end change nothing.
    const std::string padded = std::string(input) + "\xE2\x80\x8F\xC2\xA0,";
    if (ledgora::readAmount(padded) != reading)
        std::abort();
    ledgora::TotalsBuilder totals;
    totals.add(true, reading.value);
    totals.add(false, reading.value);
    const auto sums = totals.totals();
    if (!sums || sums->difference != 0)
        std::abort();
    return 0;
}
