// A companion library for the start-up tests; built once with its entry and once without.
class QMenuBar;
class TZenCardDesk;

#ifdef ZEN_WITH_ENTRY
extern "C" bool ExpandMenu(QMenuBar*, TZenCardDesk*) {
  return true;
}
#else
extern "C" int NotTheEntry() {
  return 0;
}
#endif
