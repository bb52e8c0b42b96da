#pragma once

#include <string>
#include <string_view>

namespace ledgora {

// The gzip form of `data` (fastest level: replies are compressed once and sent many times).
std::string gzipCompress(std::string_view data);

// True when an Accept-Encoding header value accepts gzip ("gzip" or "*" without q=0).
bool acceptsGzip(std::string_view acceptEncoding);

} // namespace ledgora
