// The settings panel, opened from the book screen's header as a layer over it: one paragraph
// back (for books with @history, usable exactly while the game can go back, checked every
// frame), back to the cover (the game saved first, so that continuing resumes the same
// paragraph), the credits, the outreach actions (an entry whose address is not set is not
// shown), the news entry while a banner is pending, the author's tools (the previewer screen,
// the paragraph navigator over the book) and close. Each entry of the template is bound to one
// of the operations.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Button.h"
#include "ui/settings/Social.h"

namespace bivio {

class IUrlOpener;

class SettingsController : public Behaviour {
  public:
    Ref<Button> BackBtn;
    // Shown only while a news banner is pending; stays until the panel closes.
    Ref<Button> NewTitleBtn;
    // The outreach entries, each shown only when its address is set.
    Ref<Element> ContactGO;
    Ref<Element> ShareGO;
    Ref<Element> FollowGO;
    Ref<Element> CatalogGO;
    // The author's tools' entries and their divider: no code changes them, their template
    // decides whether they are shown.
    Ref<Button> ValidatorBtn;
    Ref<Button> NavigatorBtn;
    Ref<Element> DividerNavigator;
    // The credits panel, made as a child of this one.
    Template creditsTemplate;
    // The navigator panel, made as a layer of its own over the screens.
    Template navigatorTemplate;

    // Where the outreach actions go (the process's opener when not set), with which addresses.
    std::shared_ptr<IUrlOpener> opener;
    SocialSettings settings = SocialSettings::FromBuild();

    void Start() override;
    void Update() override;

    void Back();
    void GoToCover();
    // Saves and opens the previewer screen, as GoToCover does the cover.
    void GoToValidator();
    // The navigator as a new overlay over whatever screen is shown; the panel stays open.
    void CreateNavigator();
    void CreateCredits();
    void ContactUs();
    void Share();
    void Follow();
    void Catalog();
    // The news entry: opens the announced link and ends the announcement.
    void OpenNews();
    void Close();

    // Leaving for another screen (GoToCover, GoToValidator) is under way.
    bool IsLeaving() const { return leaving; }

  private:
    Social MakeSocial() const;
    IUrlOpener& Opener() const;
    // Saves, fades the panel out of the way, hides every screen, shows `screen`, then
    // destroys the panel. Runs on the screen manager, which outlives the panel.
    static Routine GoTo(Ref<SettingsController> panel, std::string screen);
    void RefreshBack();

    bool hasHistory = false;
    bool leaving = false;
};

}  // namespace bivio
