#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ledgora {

// The fields of one request, decoded from a query or a form body, in the order sent.
class FormFields {
public:
    FormFields() = default;
    explicit FormFields(std::vector<std::pair<std::string, std::string>> fields)
        : fields_(std::move(fields)) {}

    // The first value sent under `name`; an absent field reads as the empty text, like an empty one.
    const std::string& operator[](std::string_view name) const;
    bool has(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& all() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Decodes "key=value&key=value" as form encoding does: "+" is a blank and "%XY" a byte.
// Returns nothing when a percent escape is malformed, when a key or value is not valid UTF-8, or
// when one holds a NUL character. Empty pieces ("a=1&&b=2") are skipped; "key" alone has an empty value.
std::optional<FormFields> decodeFormFields(std::string_view encoded);

bool isValidUtf8(std::string_view text);

} // namespace ledgora
