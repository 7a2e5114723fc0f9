#pragma once
// Qt's own settings file, which its file dialogs write, kept private: shared by the game and the
// card-pack installers.
#include <filesystem>

// Qt's file dialog keeps its history (the folders and files chosen) in a settings file of Qt's own,
// which Qt makes with the umask's rights, and the folders it needs too (~/.config 0777 under umask
// 000). Before a dialog opens this points that file into the program's own private folder, the
// store's default one ($XDG_CONFIG_HOME/zentavel), and makes it there the owner's alone before Qt
// first writes it: Qt keeps the rights of a file that is there. The file's path.
std::filesystem::path KeepQtSettingsPrivate();
