#pragma once
// The family's default conventions on a desk, as a new person's settings give them: the desk's own
// settings kept, and with them its family and its two-player form.
#include "accounts/znUser.h"
#include "engine/mDesk.h"

inline void SetDefaultRules(tCardDesk& desk) {
  const iGameStyle style = desk.GameStyle;
  const bool gusarik = desk.GetGusarik();
  RulesRecord rules{};
  SettingsRecord settings{};
  PackRules(desk, rules, settings);
  UnpackRules(desk, DefaultRulesRecord(0, style), settings, false);
  desk.GameStyle = style;
  if (gusarik) desk.SetGusarik(true);
}
