#pragma once
// The registry template "zen.reg" is written for the default program folder; the importer rewrites
// it for the folder that holds the importer.
#include <string>
#include <string_view>

// The default folder as the template spells it: a registry file doubles every backslash.
constexpr std::string_view TemplateFolder = R"(C:\\Program Files\\Zentavel\\)";

// The text as a registry file's quoted string spells it: "\" and "\"" escaped by a backslash.
std::string RegistryFileText(std::string_view text);

// The template with, on every line, the first TemplateFolder replaced by folder (which ends in its
// separator), spelt as RegistryFileText spells it. Lines of any length are taken whole, so the
// default folder is found wherever it stands; every other byte is kept as it was.
std::string RewriteTemplate(std::string_view text, std::string_view folder);

// What a registry file registers, in words, for the importer's one line: "the program folder, the
// English help, 3 card packs and 1 tournament". Of the program's keys it counts the folder value,
// each language's help, the packs by their "Pack" values and the tournaments; nothing else is named.
std::string RegisteredText(std::string_view text);
