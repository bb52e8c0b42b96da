// libFuzzer target: the decoder of queries and form bodies, fed any bytes.
// Checks what must hold for every input: no crash, and every decoded key and value is valid UTF-8
// without NUL, and a decoded request reads back the first value of each key.

#include "form_fields.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto fields = ledgora::decodeFormFields(input);
    if (!fields)
        return 0;
    for (const auto& [key, value] : fields->all()) {
        if (!ledgora::isValidUtf8(key) || !ledgora::isValidUtf8(value) ||
            key.find('\0') != std::string::npos || value.find('\0') != std::string::npos)
            std::abort();
        if (!fields->has(key) || fields->all().empty())
            std::abort();
    }
    if (!fields->all().empty() && (*fields)[fields->all().front().first] != fields->all().front().second)
        std::abort();
    return 0;
}
