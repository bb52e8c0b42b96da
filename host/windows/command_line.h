#pragma once
#include <string>
#include <vector>

// UTF-8 form of a UTF-16 text; empty when the text is not valid UTF-16 or converts to nothing.
std::string utf8FromUtf16(const wchar_t* text);

// The process's command-line arguments after the program name, split by the standard Windows rules
// and converted to UTF-8 (an element that does not convert becomes ""). Empty when the command line
// cannot be split.
std::vector<std::string> commandLineArguments();
