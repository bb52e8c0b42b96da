// Reads back what the built ledgora.exe carries: version block, icon, manifest, the program's names,
// PE header, imports.
#include "launch.h"
#include "resource.h"
#include "version.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Inspects the built executable as data, without running it, and returns one text per property
// that is not as expected. checkResources passes a shared failure list through three passes: the
// version block, the resources (names, icon, manifest), and the raw PE file with its import table.
// The passes do not depend on one another, and a pass returns early only when its own input cannot
// be opened or read. The import check works on file bytes, so it translates virtual addresses
// through the section table.
struct VersionString {
    const wchar_t* name;
    const wchar_t* expected; // nullptr: any non-empty text
};

// The table key is the language and code page in hex: 0409, then 04e4, which is 1252. The value
// points into block, so the text is copied out up to its terminator. A missing entry gives an
// empty string, which the caller reports as a mismatch.
std::wstring queryString(const std::vector<char>& block, const std::wstring& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904e4\\" + name;
    if (!::VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value || length == 0)
        return {};
    return std::wstring(static_cast<const wchar_t*>(value));
}

void checkVersion(const std::wstring& executable, std::vector<std::string>& failures) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(executable.c_str(), &ignored);
    std::vector<char> block(size);
    // A size of 0 means there is no version block; nothing below could be queried, so this pass
    // ends here.
    if (size == 0 || !::GetFileVersionInfoW(executable.c_str(), 0, size, block.data())) {
        failures.push_back("the executable has a version block");
        return;
    }
    void* value = nullptr;
    UINT length = 0;
    // One translation entry is two 16-bit words, language then code page, hence the minimum of 4
    // bytes.
    if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4) {
        failures.push_back("the version block names its language");
    } else {
        const auto* pair = static_cast<const WORD*>(value);
        // The failure text prints both words in decimal, so a correct language 0409 appears there
        // as 1033.
        if (pair[0] != 0x0409 || pair[1] != 1252)
            failures.push_back("version language 0409 with code page 1252, got " + std::to_string(pair[0]) +
                               "/" + std::to_string(pair[1]));
    }
    // The path "\" names the fixed binary part, which is stored apart from the strings and can
    // disagree with them; both are checked.
    if (::VerQueryValueW(block.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        constexpr WORD version[] = {LEDGORA_VERSION_COMMAS};
        // MAKELONG takes the low word first, so the indexes look swapped. Version 1,2,3,4 must
        // give 0x00010002 in the upper half and 0x00030004 in the lower.
        if (fixed->dwFileVersionMS != MAKELONG(version[1], version[0]) ||
            fixed->dwFileVersionLS != MAKELONG(version[3], version[2]) || fixed->dwFileType != VFT_APP)
            failures.push_back("fixed file version " + std::string(LEDGORA_VERSION_STRING) +
                               " of an application");
    } else {
        failures.push_back("the version block has its fixed part");
    }
    // The L"" in front of the version macro joins with its narrow literal to form a wide one. The
    // last two entries have no fixed text and need only be non-empty.
    const VersionString strings[] = {
        {L"FileVersion", L"" LEDGORA_VERSION_STRING},
        {L"ProductVersion", L"" LEDGORA_VERSION_STRING},
        {L"FileDescription", L"Ledgora"},
        {L"InternalName", L"Ledgora"},
        {L"ProductName", L"Ledgora"},
        {L"OriginalFilename", L"ledgora.exe"},
        {L"CompanyName", nullptr},
        {L"LegalCopyright", nullptr},
    };
    for (const auto& s : strings) {
        const std::wstring actual = queryString(block, s.name);
        const bool ok = s.expected ? actual == s.expected : !actual.empty();
        if (!ok)
            failures.push_back("version string " + utf8(s.name) + " is \"" +
                               (s.expected ? utf8(s.expected) : std::string("(any)")) + "\", got \"" +
                               utf8(actual) + "\"");
    }
}

// A string of the table in one language; empty when that language's table lacks it.
std::wstring stringResource(HMODULE image, UINT id, LANGID language) {
    // String tables are stored in blocks numbered from 1: id 101 lies in block 101 / 16 + 1 = 7,
    // at position 101 % 16 = 5. The language is named explicitly, so the result does not depend on
    // the user's own language.
    HRSRC found = ::FindResourceExW(image, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
    HGLOBAL loaded = found ? ::LoadResource(image, found) : nullptr;
    const auto* entry = loaded ? static_cast<const WCHAR*>(::LockResource(loaded)) : nullptr;
    if (!entry)
        return {};
    // A block holds 16 strings, each its length followed by its characters.
    for (UINT i = 0; i < id % 16; ++i)
        entry += 1 + *entry;
    // Table strings carry a length and no terminator, so the length must be passed. An unused slot
    // has length 0 and gives an empty string.
    return std::wstring(entry + 1, *entry);
}

// The names the Start menu's shortcut shows, in English and Arabic.
void checkNames(HMODULE image, std::vector<std::string>& failures) {
    const struct {
        UINT id;
        LANGID language;
        const wchar_t* expected;
    } names[] = {
        {IDS_APP_NAME, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Ledgora"},
        {IDS_APP_NAME, MAKELANGID(LANG_ARABIC, SUBLANG_DEFAULT),
         L"\u0644\u064a\u062f\u062c\u0648\u0631\u0627"},
        {IDS_APP_DESCRIPTION, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
         L"Debt book of customers and suppliers"},
        {IDS_APP_DESCRIPTION, MAKELANGID(LANG_ARABIC, SUBLANG_DEFAULT),
         L"\u062f\u0641\u062a\u0631 \u062f\u064a\u0648\u0646 \u0627\u0644\u0639\u0645\u0644\u0627\u0621 "
         L"\u0648\u0627\u0644\u0645\u0648\u0631\u062f\u064a\u0646"},
    };
    for (const auto& n : names) {
        const std::wstring actual = stringResource(image, n.id, n.language);
        if (actual != n.expected)
            failures.push_back("string " + std::to_string(n.id) + " in language " +
                               std::to_string(n.language) + " is \"" + utf8(n.expected) + "\", got \"" +
                               utf8(actual) + "\"");
    }
}

void checkIconAndManifest(const std::wstring& executable, std::vector<std::string>& failures) {
    // Opened as a data file, the image runs no code and loads none of the DLLs it imports, so the
    // resources can be read without the runtime library being found.
    HMODULE image = ::LoadLibraryExW(executable.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!image) {
        failures.push_back("the executable opens as a resource file");
        return;
    }
    checkNames(image, failures);
    if (!::FindResourceW(image, MAKEINTRESOURCEW(101), RT_GROUP_ICON))
        failures.push_back("icon group 101 is present");
    // Finding the group proves only that the directory entry exists; loading it also proves that
    // an image can be made from it. The handle is not shared, so it has to be destroyed here.
    HANDLE icon = ::LoadImageW(image, MAKEINTRESOURCEW(101), IMAGE_ICON, 32, 32, 0);
    if (!icon)
        failures.push_back("icon 101 loads at 32 x 32");
    else
        ::DestroyIcon(static_cast<HICON>(icon));

    // Stays empty when the resource is not found or not loaded, which is the state tested below.
    // The data has no terminator, so its length comes from SizeofResource.
    std::string manifest;
    if (HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        if (HGLOBAL loaded = ::LoadResource(image, found))
            manifest.assign(static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(image, found));
    }
    // These are matched as plain substrings, not as XML. Different spacing, quoting or attribute
    // order in the manifest fails the check even where the meaning is the same.
    const char* const wanted[] = {
        "level=\"asInvoker\"",
        "<dpiAwareness "
        "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>", // Windows 10
        "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>", // Windows 8.1
        "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>", // Windows 8
        "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>", // Windows 7
    };
    // A missing manifest is reported once, not again for every wanted text.
    if (manifest.empty())
        failures.push_back("the application manifest (resource 1) is present");
    for (const char* w : wanted)
        if (!manifest.empty() && manifest.find(w) == std::string::npos)
            failures.push_back(std::string("the manifest holds ") + w);
    ::FreeLibrary(image);
}

// File offset of a relative virtual address, through the section table.
size_t offsetOf(const std::vector<char>& file, const IMAGE_NT_HEADERS64* headers, DWORD rva) {
    const auto* section = IMAGE_FIRST_SECTION(headers);
    for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i, ++section) {
        // The two sizes may differ, since the size in memory is exact while the one on disk is
        // rounded up to the file alignment; the larger covers both. For a section at address
        // 0x3000 stored at 0x1800, address 0x3010 gives offset 0x1810.
        const DWORD size = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
        if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size)
            return rva - section->VirtualAddress + section->PointerToRawData;
    }
    // The file size stands for "in no section". Callers compare against it before they read.
    return file.size();
}

void checkImage(const std::wstring& executable, std::vector<std::string>& failures) {
    std::ifstream in(executable.c_str(), std::ios::binary);
    // Reads the whole file into memory. A file that does not open gives an empty vector and is
    // caught by the size check.
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < sizeof(IMAGE_DOS_HEADER)) {
        failures.push_back("the executable can be read");
        return;
    }
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS64*>(file.data() + dos->e_lfanew);
    if (headers->FileHeader.Machine != IMAGE_FILE_MACHINE_AMD64 ||
        headers->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        failures.push_back("a 64-bit x64 program");
    if (headers->OptionalHeader.Subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI)
        failures.push_back("the Windows GUI subsystem, got " +
                           std::to_string(headers->OptionalHeader.Subsystem));

    std::vector<std::string> imported;
    const auto& directory = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // An import directory that lies in no section gives the file size as offset, so the loop does
    // not run and the list stays empty.
    for (size_t at = offsetOf(file, headers, directory.VirtualAddress);
         at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= file.size(); at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(file.data() + at);
        // A zeroed descriptor ends the import table; its name address of 0 marks the end.
        if (descriptor->Name == 0)
            break;
        const size_t name = offsetOf(file, headers, descriptor->Name);
        if (name < file.size())
            imported.emplace_back(file.data() + name);
    }
    bool runtime = false;
    // Works on a copy in lower case, because Windows ignores case in DLL names and linkers write
    // them differently.
    for (auto dll : imported) {
        for (auto& c : dll)
            c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
        if (dll.find("libstdc++") != std::string::npos || dll.find("libgcc") != std::string::npos ||
            dll.find("winpthread") != std::string::npos)
            failures.push_back("no compiler runtime DLL is needed, but the program imports " + dll);
        runtime = runtime || dll.find("ledgora_runtime") != std::string::npos;
    }
    // Also guards the check above: an import list that could not be read would name no compiler
    // runtime either, but it fails here.
    if (!runtime)
        failures.push_back("the program imports the runtime library");
}

} // namespace

// An empty result means that everything matched. The order of the passes affects only the order of
// the messages.
std::vector<std::string> checkResources(const std::wstring& executable) {
    std::vector<std::string> failures;
    checkVersion(executable, failures);
    checkIconAndManifest(executable, failures);
    checkImage(executable, failures);
    return failures;
}
