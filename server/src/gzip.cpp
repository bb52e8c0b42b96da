/*
 * Compresses a whole text in one call and decides from a request header whether the client takes
 * the result.
 */
#include "gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace ledgora {

std::string gzipCompress(std::string_view data) {
    z_stream stream{};
    // 15 is zlib's largest window; adding 16 asks for a gzip header and trailer instead of the
    // zlib ones.
    constexpr int gzipWindowBits = 15 + 16;
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound needs the initialised stream and gives room for the worst case, so one deflate
    // call with Z_FINISH can end the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Ended before the result is checked, so a throw does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

bool acceptsGzip(std::string_view header) {
    while (!header.empty()) {
        const std::size_t comma = header.find(',');
        std::string_view item = header.substr(0, comma);
        header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
        const std::size_t semicolon = item.find(';');
        std::string_view coding = item.substr(0, semicolon);
        std::string_view params =
            semicolon == std::string_view::npos ? std::string_view{} : item.substr(semicolon + 1);
        while (!coding.empty() && coding.front() == ' ')
            coding.remove_prefix(1);
        while (!coding.empty() && coding.back() == ' ')
            coding.remove_suffix(1);
        // The first "gzip" or "*" decides; later items are not looked at.
        if (coding != "gzip" && coding != "*")
            continue;
        std::string compact;
        for (const char c : params) {
            if (c != ' ')
                compact += c;
        }
        // "q=0" and "q=0.00" refuse, as only zeros follow "q=0."; "q=0.5" has a 5 at position 4
        // and accepts.
        const bool refused = compact == "q=0" || (compact.starts_with("q=0.") &&
                                                  compact.find_first_not_of('0', 4) == std::string::npos);
        return !refused;
    }
    return false;
}

} // namespace ledgora
