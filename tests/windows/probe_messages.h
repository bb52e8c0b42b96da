#pragma once
// Messages the driver sends to the host window and the stand-in runtime answers itself (it sees the
// top-level window's messages first).
#include <windows.h>

#include <cstdint>

// Consumed by the runtime and answered with kProbeAnswer.
constexpr wchar_t kProbeMessage[] = L"LedgoraStandInProbe";
constexpr LRESULT kProbeAnswer = 0x4C47;
// The runtime sends WM_DPICHANGED with the suggested rectangle packed in the parameters:
// wparam = left | top << 32, lparam = width | height << 32.
constexpr wchar_t kSuggestDpiChangeMessage[] = L"LedgoraStandInSuggestDpiChange";
// The runtime resizes the top-level window itself to wparam x lparam (Wine maps sizes set from another
// process by that process's DPI awareness, which is not what is tested here).
constexpr wchar_t kResizeMessage[] = L"LedgoraStandInResize";
// The runtime moves the keyboard focus to the top-level window itself.
constexpr wchar_t kFocusAwayMessage[] = L"LedgoraStandInFocusAway";

inline uintptr_t packPair(int32_t low, int32_t high) {
    return static_cast<uint32_t>(low) | (static_cast<uintptr_t>(static_cast<uint32_t>(high)) << 32);
}
inline int32_t pairLow(uintptr_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value & 0xffffffffu));
}
inline int32_t pairHigh(uintptr_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value >> 32));
}
