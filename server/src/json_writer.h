#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ledgora {

// Appends compact JSON to a string. The caller writes a well-formed sequence of calls;
// commas between members and elements are placed automatically.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();

    template <typename T> JsonWriter& member(std::string_view name, const T& v) { return key(name).value(v); }

    std::string take() { return std::move(out_); }
    const std::string& text() const { return out_; }

private:
    void separate();
    void appendString(std::string_view text);

    std::string out_;
    bool needComma_ = false;
};

} // namespace ledgora
