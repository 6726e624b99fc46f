// version_info PROGRAM.exe
// Prints the version resource of PROGRAM as Windows reads it for Explorer:
// "Fixed=a.b.c.d" from the fixed part, then "Name=Value" for each string
// of the resource's first language, in UTF-8. Exit status 1 without one.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void PrintUtf8(const std::wstring& line) {
  // This first call only measures the UTF-8 length. Because the length of the line is passed
  // explicitly, no terminator is counted, and the string supplies its own for printf.
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(), size, nullptr,
                      nullptr);
  std::printf("%s\n", bytes.c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Wrong usage gives 2, so that a caller can tell it from the 1 of a program without version
  // data.
  if (argc != 2) return 2;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
  if (size == 0) return 1;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(argv[1], 0, size, data.data())) return 1;

  void* value = nullptr;
  UINT length = 0;
  // The queries hand back pointers into data, not copies, so data must outlive every use of value.
  if (!VerQueryValueW(data.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return 1;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // Each DWORD packs two 16-bit numbers, the high one first: 0x00010002 prints as "1.2".
  PrintUtf8(L"Fixed=" + std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
            std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(HIWORD(fixed->dwFileVersionLS)) +
            L"." + std::to_wstring(LOWORD(fixed->dwFileVersionLS)));

  struct Translation {
    WORD language;
    WORD codePage;
  };
  // The block is an array of language and code page pairs, and its length is in bytes. One whole
  // pair is enough, since only the first is read.
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < sizeof(Translation)) {
    return 1;
  }
  const auto* translation = static_cast<const Translation*>(value);
  wchar_t block[32];
  // The string table's key is the pair in hexadecimal, four digits each: 0x0409 with 0x04B0 gives
  // "\StringFileInfo\040904b0\", 25 characters that fit the 32 with their terminator.
  std::swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
  for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"LegalCopyright",
                              L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
    // A name the resource lacks, or holds empty, is left out without failing the run.
    if (VerQueryValueW(data.data(), (std::wstring(block) + name).c_str(), &value, &length) && length > 0) {
      PrintUtf8(std::wstring(name) + L"=" + static_cast<const wchar_t*>(value));
    }
  }
  return 0;
}
