#pragma once

#include <string>
#include <string_view>

namespace velorne {

// Text files are Windows-1252 on disk and UTF-8 in memory.

// Every byte maps to one character; the five bytes the code page leaves undefined map to the
// control characters of the same value, so any file survives a read and a write unchanged.
std::string Windows1252VersUtf8(std::string_view windows1252);
// Same, into an existing string (keeps its storage).
void AffecterWindows1252(std::string& utf8, std::string_view windows1252);

// One byte per character; a character the code page cannot hold, or an invalid UTF-8 byte,
// becomes '?' and sets *perte.
std::string Utf8VersWindows1252(std::string_view utf8, bool* perte = nullptr);

// True when every character of the (valid) UTF-8 text has a Windows-1252 byte.
bool RepresentableEnWindows1252(std::string_view utf8);

} // namespace velorne
