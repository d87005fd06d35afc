#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text inside Tapseek is UTF-8. Files made on Windows arrive in Windows-1252, which also stands in for the
// "ISO 8859-1" search coding, so the two conversions and the letter case rules of that code page live here.
namespace ts::text {

bool isValidUtf8(std::string_view bytes);

std::string cp1252ToUtf8(std::string_view bytes);

// A character without a Windows-1252 byte becomes "?", as the Windows conversion does.
std::string utf8ToCp1252(std::string_view utf8);

// File contents, line by line: UTF-8 where a line is valid UTF-8, Windows-1252 where it is not. Leading byte
// order marks are dropped.
std::string decodeFileText(std::string_view bytes);

std::size_t charCount(std::string_view utf8);

// The first maxChars characters; never splits a character.
std::string leftChars(std::string_view utf8, std::size_t maxChars);

// Lower case for ASCII and for every letter that Windows-1252 has in both cases.
std::string foldCase(std::string_view utf8);
bool equalsNoCase(std::string_view a, std::string_view b);

// ASCII letters only, as the search templates are compared.
std::string asciiLower(std::string_view s);
std::string asciiUpper(std::string_view s);

// Removes characters with codes 0 to 32 at both ends.
std::string_view trimControl(std::string_view s);

// Removes blanks and tabs at both ends, as the profile rules do.
std::string_view trimBlanks(std::string_view s);

} // namespace ts::text
