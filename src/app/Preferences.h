// The preference store of the program: the file given with --prefs, else the app's file in
// the user's data folder. Opened on first use and written out by ClosePreferences at exit.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>

#include "services/PreferenceStore.h"

namespace bivio {

// Adds --prefs FILE to `app` (the program and the commands that read the store).
void AddPrefsOption(CLI::App& app);
// The file the program's store is in.
std::filesystem::path PreferencesPath();
// Where the store is when --prefs is not given (the app's file unless set otherwise here).
void SetDefaultPreferencesPath(std::filesystem::path path);
// The log file of a run that shows screens: beside the --prefs FILE when one is given (a
// store of its own, as for a test), else in the app's data folder.
std::filesystem::path LogFilePath();
// What --help says of where the log is.
extern const char* const LOG_FILE_HELP;
// Opens the store at PreferencesPath() once and makes it the current store.
PreferenceStore& ProgramPreferences();
// Writes out and releases the program's store; for the program's normal end.
void ClosePreferences();

}  // namespace bivio
