#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

std::string utf8FromUtf16(const wchar_t* text) {
    if (!text)
        return {};
    // The length includes the terminating zero; invalid sequences fail instead of being replaced.
    const int length =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string result(static_cast<size_t>(length), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, result.data(), length, nullptr,
                              nullptr) != length)
        return {};
    result.resize(static_cast<size_t>(length) - 1);
    return result;
}

std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t** elements = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!elements)
        return {};
    std::vector<std::string> arguments;
    // The first element is the program name.
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8FromUtf16(elements[i]));
    ::LocalFree(elements);
    return arguments;
}
