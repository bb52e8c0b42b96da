#pragma once
// Resource identifiers of ledgora.exe.
#define IDI_APP_ICON 101
