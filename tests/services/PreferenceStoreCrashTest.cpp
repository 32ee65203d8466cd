// A writer killed at any moment must leave every key with its old or its new whole value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "base/Log.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/TempDir.h"

using namespace bivio;

namespace {

constexpr int KEYS = 6;

// The value key `k` holds after flush `g`: its length varies so flushes span pages.
std::string ValueOf(std::int32_t g, int k) {
    std::string v = "g" + std::to_string(g) + "k" + std::to_string(k) + ":";
    v.append(200 + static_cast<std::size_t>((g * 7919 + k * 104729) % 6000),
             char('a' + (g + k) % 26));
    return v + "$";
}

// The long text of flush `g` (kept in pieces, changed at its end like a save): a prefix of
// one long text, its length going up and down, and the generation's mark.
std::size_t LongSize(std::int32_t g) {
    return 70'000 + static_cast<std::size_t>(g * 7919 % 300'000);
}
std::string LongOf(std::int32_t g) {
    std::string v(LongSize(g), ' ');
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = char('a' + (i / 1009 + i) % 26);
    return v + "#" + std::to_string(g);
}

// Flushes generation after generation and reports each finished flush on `out`.
[[noreturn]] void Writer(const std::filesystem::path& file, int out) {
    Log::SetQuiet(true);
    SqlitePreferenceStore store(file);
    for (std::int32_t g = store.GetInt("generation") + 1;; ++g) {
        for (int k = 0; k < KEYS; ++k) store.SetString("key" + std::to_string(k), ValueOf(g, k));
        if (g == 1 || !store.HasKey("long")) {
            store.SetString("long", LongOf(g));
        } else {
            const std::size_t keep = std::min(LongSize(g - 1), LongSize(g));
            store.ReplaceTail("long", keep, std::string_view(LongOf(g)).substr(keep));
        }
        if (g % 2)
            store.SetInt("odd", g);
        else
            store.DeleteKey("odd");
        store.SetInt("generation", g);
        try {
            store.Save();
        } catch (...) {
            _exit(3);
        }
        if (write(out, &g, sizeof g) != sizeof g) _exit(4);
    }
}

TEST(PreferenceStoreCrash, KilledWriterLeavesOldOrNewValues) {
    bivio::test::TempDir dir;
    auto file = dir / "prefs.sqlite";
    std::random_device seeder;
    unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 4000);

    std::int32_t known = 0;  // the last flush the writer said it finished
    int kills = 0, landedAfterFlushes = 0;
    while (kills < 220) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file, fds[1]);
        }
        close(fds[1]);
        // Most kills wait for a first finished flush, so they land between and inside
        // flushes however slow the machine is; every tenth one may also hit the opening.
        std::int32_t g;
        bool reported = false;
        if (kills % 10 != 0 && read(fds[0], &g, sizeof g) == sizeof g) {
            known = g;
            reported = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        ++kills;
        while (read(fds[0], &g, sizeof g) == sizeof g) {
            known = g;
            reported = true;
        }
        close(fds[0]);
        landedAfterFlushes += reported;

        SqlitePreferenceStore store(file);
        ASSERT_EQ(store.GetMode(), SqlitePreferenceStore::Mode::ReadWrite);
        ASSERT_FALSE(store.MovedAside().has_value()) << "a sound store was taken for damaged";
        std::int32_t found = store.GetInt("generation");
        // The flush under way when the kill came may have committed before it was reported.
        ASSERT_TRUE(found == known || found == known + 1)
            << "kill " << kills << ": found " << found << ", last reported " << known;
        for (int k = 0; k < KEYS && found > 0; ++k)
            ASSERT_EQ(store.GetString("key" + std::to_string(k)), ValueOf(found, k))
                << "kill " << kills << " key " << k;
        ASSERT_EQ(store.HasKey("odd"), found % 2 == 1);
        if (found > 0) {
            ASSERT_EQ(store.GetString("long"), LongOf(found)) << "kill " << kills;
        }
        known = found;
    }
    // Kills must also land between and inside flushes, not only while opening.
    EXPECT_GE(landedAfterFlushes, kills * 8 / 10);
}

}  // namespace
