#pragma once
// The captions and item texts of the conventions that the conventions dialog shows and that the game
// log and the deal protocol write: one table, so that what is written is what the dialog showed.
#include <string_view>
#include <vector>

struct tRuleTexts {
  std::string_view Component;  // the log's name of the caption's control ("rStalingrad", "WhistSheet")
  const char* Caption;         // Russian, as the dialog shows it before translation
  std::vector<const char*> Items = {};  // by setting value
};

// Null for a component the table does not hold.
const tRuleTexts* RuleTextsOf(std::string_view component);
// The same for a component that the caller knows is there.
const tRuleTexts& RuleTexts(std::string_view component);
