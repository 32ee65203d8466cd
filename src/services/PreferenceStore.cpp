/*
 * Holds the process's current store and the parts of a store that need no knowledge of its
 * storage. Update, ReplaceTail and Splice each read the whole text with GetString and write it
 * back with SetString, which a derived store can override with something cheaper. Current and
 * Install share one static pointer and take no lock around it.
 */
#include "services/PreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "services/MemoryPreferenceStore.h"

namespace bivio {
namespace {

std::shared_ptr<PreferenceStore>& CurrentStore() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset, and the user's passwd entry is tried next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    throw PreferenceStoreError("cannot find the home folder (HOME is not set)");
}

}  // namespace

void PreferenceStore::ReplaceTail(const std::string& key, std::size_t keep, std::string_view tail) {
    std::string text = GetString(key);
    // The min keeps resize from padding a short text with zero bytes. With "abcdef", keep 4 and
    // tail "XY", the result is "abcdXY".
    text.resize(std::min(keep, text.size()));
    text.append(tail);
    SetString(key, text);
}

void PreferenceStore::Update(const std::string& key,
                             const std::function<std::string(const std::string&)>& change) {
    SetString(key, change(GetString(key)));
}

void PreferenceStore::Splice(const std::string& key, std::string_view head, std::size_t from) {
    std::string text = GetString(key);
    // With "abcdef", head "Z" and from 2 the result is "Zcdef"; without the min, a `from` past the
    // end would make substr throw.
    SetString(key, std::string(head) + text.substr(std::min(from, text.size())));
}

PreferenceStore& PreferenceStore::Current() {
    auto& store = CurrentStore();
    if (!store) store = std::make_shared<MemoryPreferenceStore>();
    // The reference owns nothing, so it must not be held across an Install that may release the
    // store.
    return *store;
}

void PreferenceStore::Install(std::shared_ptr<PreferenceStore> store) {
    // Swap first so the old store's final flush runs while the new one is already current.
    auto old = std::exchange(CurrentStore(), std::move(store));
    old.reset();
}

std::filesystem::path PreferenceStore::DefaultPath(std::string_view appId) {
    // The id becomes one folder of the path, so separators and dot names, which would lead
    // elsewhere, are refused. With XDG_DATA_HOME at /data, "demo" gives
    // /data/bivio/demo/preferences.sqlite.
    if (appId.empty() || appId == "." || appId == ".." ||
        appId.find_first_of("/\\") != std::string_view::npos ||
        appId.find('\0') != std::string_view::npos)
        throw std::invalid_argument("not a usable application id: " + std::string(appId));
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        base = xdg;
    else
        base = HomeFolder() / ".local" / "share";
    return base / "bivio" / std::string(appId) / "preferences.sqlite";
}

}  // namespace bivio
