# Keys and alphabets of the program's obfuscation of stored values: the scramble key of registry
# values, the key of the tournament results card's control code, the scramble key of tournament
# files and the two alphabets of the check code. They keep stored bytes from being read at a glance
# and protect nothing. Replace them at configure time (cmake -DZEN_REGISTRY_KEY=...) without touching
# code; values stored under other keys then read as missing, and check codes come out different.
set(ZEN_REGISTRY_KEY 43125 CACHE STRING "Scramble key of the scrambled registry values (five decimal digits)")
set(ZEN_RESULTS_KEY 34596 CACHE STRING "Key of the tournament results card's control code (five decimal digits)")
set(ZEN_TOURNAMENT_KEY 0x2534C02D CACHE STRING "Scramble key of tournament files (32 bits)")
set(ZEN_CHECK_ACCEPTED
    " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁабвгдежзийклмнопрстуфхцчшщъыьэюяё"
    CACHE STRING "Characters that the check code accepts (UTF-8)")
set(ZEN_CHECK_REPLACEMENT
    " ВюлгчБь67ЯЩtfо2У3MфPgГRш94KZзXxумou5bкDaIЁЦищsЪцАЫAYFэHД0СсCjwvЮWъeёбЗhх8qХтkSyGЬШЙJ1ЖcЭйЧняКИNpыTРМUnzQПеdТEBOФрrVдвЕlпЛОжLНаim"
    CACHE STRING "The replacement of each accepted character, position for position (UTF-8)")

foreach(key ZEN_REGISTRY_KEY ZEN_RESULTS_KEY ZEN_TOURNAMENT_KEY)
  if(NOT "${${key}}" MATCHES "^-?(0[xX][0-9a-fA-F]+|[0-9]+)$")
    message(FATAL_ERROR "${key} must be an integer, not \"${${key}}\"")
  endif()
endforeach()
