#pragma once
// Resource identifiers of ledgora.exe.
#define IDI_APP_ICON 101
// The program's name and description in the user's language: the Start menu's shortcut shows them
// (the installer points the shortcut at these strings of ledgora.exe).
#define IDS_APP_NAME 201
#define IDS_APP_DESCRIPTION 202
