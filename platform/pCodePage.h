#pragma once
// Text inside the program is UTF-8; stored bytes of the original code page are Windows-1251.
#include <string>
#include <string_view>

// Unmappable characters and malformed UTF-8 sequences become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);
// The text when it is valid UTF-8, else its bytes read as Windows-1251: a text of a UTF-8 store that
// a program of the original code page may have written.
std::string Utf8OrCp1251(std::string_view bytes);
// A text file of the original code page (conventions, dictionaries) as UTF-8: its Windows-1251
// bytes, or, after a UTF-8 byte-order mark, which today's editors put in front, the UTF-8 text
// without the mark; a marked text that is no valid UTF-8 is taken as Windows-1251 after the mark.
std::string TextFileToUtf8(std::string_view bytes);

// Lower-case fold of ASCII and Cyrillic letters (А–Я, Ё); other characters stay.
std::string FoldCase(std::string_view utf8);
// Upper-case counterpart of FoldCase.
std::string UpperCase(std::string_view utf8);
bool EqualText(std::string_view a, std::string_view b);

// Decodes one UTF-8 character at text[pos], advancing pos; malformed input yields U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);
