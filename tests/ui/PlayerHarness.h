// The player's real scene on a headless engine: the fixture book "reader-book" over the
// fixture app resources, sounds recorded, saves in memory. Tests step frames, click buttons
// of the tree and read what the screens show.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Debugger.h"
#include "base/Event.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "services/Audio.h"
#include "services/EngineServices.h"
#include "services/MemoryPreferenceStore.h"
#include "services/PreferenceStore.h"
#include "services/Resources.h"
#include "session/GameManager.h"
#include "ui/PlayerScene.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/book/BookScreen.h"
#include "ui/book/BookView.h"

namespace bivio::test {

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(BIVIO_FIXTURES_DIR) / name;
}

constexpr float DT = 1.0f / 30;

class Player {
  public:
    Debugger debugger;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    PlayerScene scene;

    // A store given is the one of an earlier run (saves kept across runs).
    explicit Player(const std::string& book = "reader-book",
                    std::shared_ptr<PreferenceStore> store = nullptr, bool build = true) {
        prefs = store ? store : std::make_shared<MemoryPreferenceStore>();
        PreferenceStore::Install(prefs);
        auto resources = std::make_shared<Resources>(Fixture("reader-app"));
        resources->SetBookFolder(Fixture(book));
        SetResources(*engine, resources);
        SetAudio(*engine, audio);
        if (build) scene = PlayerScene::Build(*engine);
    }
    ~Player() {
        engine.reset();
        StaticEvents::ResetAll();
        PreferenceStore::Install(nullptr);
    }

    GameManager& Game() { return *scene.game; }
    // The saves of this run (another Player can be given them).
    std::shared_ptr<PreferenceStore> prefs;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(DT);
    }
    void Seconds(float s) { engine->RunFor(s, DT); }

    // From start-up to the cover shown (splash 1 s, then cover 1 s).
    void ToCover() { Seconds(2.5f); }
    // From the cover through the popup's new game to the book shown.
    void NewGame() {
        ToCover();
        ASSERT_TRUE(Click("Inizia a leggere"));
        Seconds(1);
        ASSERT_TRUE(Click("Nuova partita"));
        Seconds(2.5f);
    }

    Element* Screen(const std::string& name) {
        UIController* c = UIManager::Find(name);
        return c ? &c->GetElement() : nullptr;
    }
    // Shows a screen at once, without its transition.
    void ShowNow(const std::string& name) {
        CanvasGroup& g = *UIManager::Find(name)->cg;
        g.SetAlpha(1);
        g.interactable = true;
        g.blocksRaycasts = true;
    }
    float Alpha(const std::string& screen) { return UIManager::Find(screen)->cg->Alpha(); }

    // Active buttons whose first label reads `text`.
    std::vector<Button*> Buttons(const std::string& text) {
        std::vector<Button*> out;
        for (Element* root : engine->Roots())
            root->ForEachInHierarchy([&](Element& e) {
                auto* b = e.GetComponent<Button>();
                if (!b || !e.ActiveInHierarchy() || e.IsDestroyRequested()) return;
                auto* l = e.GetComponentInChildren<Label>();
                if (l && l->text == text) out.push_back(b);
            });
        return out;
    }
    Button* FindButton(const std::string& text) {
        auto all = Buttons(text);
        return all.empty() ? nullptr : all.front();
    }
    // Clicks as the pointer would, in the next frame's input phase; true when it took.
    bool Click(const std::string& text) {
        Button* b = FindButton(text);
        if (!b) return false;
        bool took = false;
        Ref<Button> ref(b);
        engine->Post([ref, &took] {
            if (ref) took = ref->Click();
        });
        engine->Frame(DT);
        return took;
    }

    BookScreen& Book() { return *Screen("Book")->GetComponent<BookScreen>(); }
    BookView& View() { return *Screen("Book")->GetComponent<BookView>(); }
    template <class T>
    T* InBook() {
        return Screen("Book")->GetComponentInChildren<T>(true);
    }

    // What the sound players were asked to do.
    bool Played(const std::string& action) const {
        for (const auto& a : audio->actions)
            if (a == action) return true;
        return false;
    }
};

}  // namespace bivio::test
