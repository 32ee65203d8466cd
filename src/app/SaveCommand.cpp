// `bivio save decode|encode|show`: the stored saves as readable XML, for support and for
// authors who want to look into a save or prepare one.
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "app/Command.h"
#include "app/Preferences.h"
#include "model/SaveError.h"
#include "saves/Persistence.h"
#include "services/SqlitePreferenceStore.h"

namespace bivio {
namespace {

std::string ReadStandardInput() {
    std::cin >> std::noskipws;
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

int Fail(const char* command, const std::string& message) {
    std::cerr << "bivio save " << command << ": " << message << "\n";
    return 1;
}

// The document of a stored text, refused unless it is a save document.
std::string Document(const std::string& stored) {
    std::string document = Persistence::Decrypt(stored);
    Persistence::Deserialize(document);
    return document;
}

int Decode() {
    std::string text = ReadStandardInput();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return Fail("decode", "no save text on standard input");
    try {
        std::cout << Document(text) << "\n";
        return 0;
    } catch (const std::exception& e) {
        return Fail("decode", e.what());
    }
}

int Encode() {
    std::string document = ReadStandardInput();
    // The line break a file or `save decode` ends with is not part of the document.
    if (document.ends_with("\r\n"))
        document.resize(document.size() - 2);
    else if (document.ends_with("\n"))
        document.pop_back();
    try {
        Persistence::Deserialize(document);
        std::cout << Persistence::Encrypt(document) << "\n";
        return 0;
    } catch (const std::exception& e) {
        return Fail("encode", e.what());
    }
}

// Looks into the store without changing it: a damaged store is reported and left where it
// is, and a store in a read-only folder is read.
int Show(const std::string& key) {
    try {
        std::filesystem::path path = PreferencesPath();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            return Fail("show", "no preference store at " + path.string());
        SqlitePreferenceStore::Options options;
        options.inspect = true;
        SqlitePreferenceStore store(path, options);
        if (store.Damage())
            return Fail("show", "the preference store " + path.string() + " is damaged (" +
                                    *store.Damage() + "); it is left as it is");
        if (store.GetMode() == SqlitePreferenceStore::Mode::MemoryOnly)
            return Fail("show", "cannot read the preference store " + path.string() + ": " +
                                    store.Failure());
        if (!store.HasKey(key)) return Fail("show", "nothing is stored under " + key);
        std::string stored = store.GetString(key, "");
        if (stored.empty()) return Fail("show", key + " holds no save (empty or not text)");
        std::cout << Document(stored) << "\n";
        return 0;
    } catch (const std::exception& e) {
        return Fail("show", e.what());
    }
}

CommandRegistration registration(60, [](CLI::App& app, int& result) {
    CLI::App* save = app.add_subcommand("save", "Look into stored saves and prepare new ones");
    save->require_subcommand(1);

    save->add_subcommand("decode",
                         "Read a stored save text (Base64) on standard input and print its XML "
                         "document")
        ->callback([&result] { result = Decode(); });

    save->add_subcommand("encode",
                         "Read a save's XML document on standard input and print the text to "
                         "store (Base64); a final line break is not part of the document")
        ->callback([&result] { result = Encode(); });

    CLI::App* show =
        save->add_subcommand("show", "Print the XML document of the save stored under KEY");
    auto key = std::make_shared<std::string>();
    show->add_option("KEY", *key, "Preference key, e.g. lumeriacorvane.continue.key")->required();
    AddPrefsOption(*show);
    show->callback([&result, key] { result = Show(*key); });
});

}  // namespace
}  // namespace bivio
