/*
 * Looks up the Russian captions and choices of the game's conventions by component name. One
 * constant table serves two lookups: the first answers null for an unknown name, the second builds
 * on it and throws instead. Both hand out addresses inside the table, which stay valid until the
 * program ends, so callers may keep them but own nothing.
 */
#include "accounts/znRuleTexts.h"

#include <stdexcept>
#include <string>

namespace {

// An item's position is the setting's value, so items must not be reordered or dropped: value 2 of
// rStalingrad's neighbour rProgression is the "x1,x2,x4,x4" row. The names must match those in the
// rule pages of znLog.h, where gPenalty gives the caption and cPenalty the choice.
const tRuleTexts Table[] = {
    {"PoolLabel", "Длина пули"},
    {"GroupBox7", "Разновидность преферанса"},
    {"WhistSheet", "Вист"},
    {"RaspasSheet", "Распасы"},
    {"OtherSheet", "Прочие"},
    {"rGentlmanWhist", "Вист", {"Жлобский ", "Джентельменский"}},
    {"rResponsibleWhist", "Ответственность вистующего", {"Половина стоимости игры", "Полная стоимость игры"}},
    {"rStalingrad", "Сталинград (6 пик)", {"не обязательно", "обязательно"}},
    {"rWhistPassHalfAllowed", "Пол виста после паса", {"не допускается", "допускается"}},
    {"rCheckedOnly10", "Десятерная", {"Вистуется", "Проверяется"}},
    {"rCollectiveResponce", "Ответственность за недобор", {"Последний вистующий", "Оба вистующих"}},
    {"rAbandon3Allowed", "Без трех", {"не допускается", "допускается"}},
    {"rProgression",
     "Прогрессия",
     {"Отсутствует (x1,x1,x1,x1...)", "Огр. арифм. (x1,x2,x3,x3...)", "Огр. геом. (x1,x2,x4,x4...)",
      "Неогр. арифм. (x1,x2,x3,x4...)", "Неогр. геом. (x1,x2,x4,x8...)"}},
    {"rRaspasSliding", "Сдача на распасах", {"скользящий", "повторение 3 раза", "сдача не переходит"}},
    {"rRaspasExit",
     "Выход из распасов",
     {"Простой (6,6,6,6...)", "Затрудненный (6,7,7,7...)", "Ужесточенный (6,7,8,8...)",
      "Специальный (6,7,8,6,7,8...)"}},
    {"rFaceUpWidow", "Прикуп на распасах", {"не открывается", "открывается"}},
    {"rRemiseExitAllowed", "Выход из распасов на ремизе", {"не разрешен", "разрешен"}},
    {"gPenalty", "Штраф за взятку"},
    {"cPenalty",
     "",
     {"1 очко в гору", "2 очка в гору", "3 виста", "4 виста", "5 вистов", "8 вистов", "10 вистов"}},
    {"rGoraDivider", "Гора", {"Делится на 2", "Не делится"}},
    {"rFirstTurnDown", "Первый ход вистующего", {"В светлую", "Втемную"}},
    {"rConsolation", "Консоляция", {"по 10 вистов", "по 15 вистов"}},
    {"rMisereStop", "После мизера", {"Сдача переходит", "Сдача не переходит"}},
    {"rWidowTrickPrice",
     "Взятки в прикупе",
     {"Вистующие не пишут", "Вистующие пишут по 5 вистов", "Вистующие пишут по 7 вистов",
      "Вистующие пишут как за взятку"}},
    {"TrickGroup", "Взяткой считается"},
    {"rAceTrick", "Туз - 1"},
    {"rAceKingTrick", "Туз+Король - 2"},
    {"rZentavelTrick", "Зентавель - 1"},
    {"rTwoAceTrick", "Туз+Туз - 3"},
};

}  // namespace

const tRuleTexts* RuleTextsOf(std::string_view component) {
  // Names are compared exactly, case included, and the first match wins.
  for (const tRuleTexts& texts : Table)
    if (texts.Component == component) return &texts;
  return nullptr;
}

const tRuleTexts& RuleTexts(std::string_view component) {
  if (const tRuleTexts* texts = RuleTextsOf(component)) return *texts;
  // An absent name is a mistake in the program, not bad input, hence a logic_error.
  throw std::logic_error("no rule texts for " + std::string(component));
}
