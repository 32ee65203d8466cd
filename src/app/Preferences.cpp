/*
 * Decides where the program's preferences and log are kept, and opens and releases the one store.
 * The state sits in function-local statics, built on first use, so it is ready even when code run
 * during start-up asks for it. The path is read once, when ProgramPreferences opens the store:
 * --prefs must be parsed and SetDefaultPreferencesPath called before that.
 */
#include "app/Preferences.h"

#include <memory>
#include <string>

#include "app/Command.h"
#include "services/SqlitePreferenceStore.h"

namespace bivio {
namespace {

std::string& PrefsOption() {
    static std::string path;
    return path;
}

std::filesystem::path& DefaultOverride() {
    static std::filesystem::path path;
    return path;
}

std::shared_ptr<SqlitePreferenceStore>& OpenedStore() {
    static std::shared_ptr<SqlitePreferenceStore> store;
    return store;
}

// Every command may be given the store, before or after its name.
CommandRegistration registration(-1000, [](CLI::App& app, int&) { AddPrefsOption(app); });

}  // namespace

void AddPrefsOption(CLI::App& app) {
    app.add_option("--prefs", PrefsOption(),
                   "Preference store file (default: $XDG_DATA_HOME/bivio/" BIVIO_APP_ID
                   "/preferences.sqlite, or ~/.local/share/... without XDG_DATA_HOME)")
        ->type_name("FILE");
}

std::filesystem::path PreferencesPath() {
    // --prefs comes first, so a default set for one book never displaces a file the user named.
    if (!PrefsOption().empty()) return PrefsOption();
    if (!DefaultOverride().empty()) return DefaultOverride();
    return PreferenceStore::DefaultPath(BIVIO_APP_ID);
}

const char* const LOG_FILE_HELP = "$XDG_DATA_HOME/bivio/" BIVIO_APP_ID
                                  "/bivio.log (~/.local/share/... without XDG_DATA_HOME; "
                                  "beside the --prefs FILE when given)";

std::filesystem::path LogFilePath() {
    constexpr const char* NAME = "bivio.log";
    // `--prefs /tmp/t/p.sqlite` logs to /tmp/t/bivio.log; a bare file name leaves the log in the
    // working directory.
    if (!PrefsOption().empty()) return std::filesystem::path(PrefsOption()).parent_path() / NAME;
    // The override is not consulted, so books with separate stores share one log.
    return PreferenceStore::DefaultPath(BIVIO_APP_ID).parent_path() / NAME;
}

void SetDefaultPreferencesPath(std::filesystem::path path) {
    DefaultOverride() = std::move(path);
}

PreferenceStore& ProgramPreferences() {
    auto& store = OpenedStore();
    if (!store) {
        store = std::make_shared<SqlitePreferenceStore>(PreferencesPath());
        PreferenceStore::Install(store);
    }
    return *store;
}

void ClosePreferences() {
    // A command that never opened the store has nothing to release, and a repeated call ends here.
    if (!OpenedStore()) return;
    OpenedStore().reset();
    PreferenceStore::Install(nullptr);  // the last owner: writes out what is pending
}

}  // namespace bivio
