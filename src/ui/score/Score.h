// The score screen of a ranked ending: the ending's points, the badges' points, the ranked
// statistics, their total, the rank it reaches and the table of all ranks, with the outreach
// buttons (share, follow, rate, ask for a sequel, catalogue). Closing it raises `OnClose`
// once (the book controller then ends the story) and removes it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "engine/controls/ScrollArea.h"
#include "services/AppInfo.h"
#include "session/ports/IScore.h"
#include "ui/settings/Social.h"

namespace bivio {

class IUrlOpener;
class YesNoDialog;

class Score : public Behaviour, public IScore {
  public:
    static constexpr const char* ICON_PATH = "Book/Icons/icon-adaptive";
    static constexpr const char* ICON_PLACEHOLDER_PATH = "_Common/Icons/placeholder-adaptive";

    Ref<ScrollArea> ScrollRect;
    Ref<Label> BadgesTxt;
    Ref<Label> StatsTxt;
    Ref<Label> FinalTxt;
    Ref<Label> TotalTxt;
    Ref<Label> RankTxt;
    Ref<Label> RankTable;
    // Shown only with a rank table: the table's label and its heading.
    Ref<Element> RankTableGO;
    Ref<bivio::Image> Image;
    Template yesNoDialogTemplate;
    Ref<Element> RateGO;
    // Offered only when the publisher's address they need is set.
    Ref<Element> ShareGO;
    Ref<Element> FollowGO;
    Ref<Element> IWantMoreGO;
    Ref<Element> CatalogGO;

    // Where the outreach actions go (the process's opener when not set), with which
    // addresses, and the platform whose store the rate button needs.
    std::shared_ptr<IUrlOpener> opener;
    SocialSettings settings = SocialSettings::FromBuild();
    RuntimePlatform platform = AppInfo::Platform();

    void Start() override;

    void Render(std::int32_t final, const CoupleList& rankList, const CoupleList& badges,
                const CoupleList& stats) override;
    Event<>& OnClose() override { return close; }

    void Close();
    void Share();
    void Follow();
    void Rate();
    void IWantMore();
    void Catalog();
    // The review prompts that follow the first answer of `Rate`.
    YesNoDialog* CreateDialogForMailFeedback();
    YesNoDialog* CreateDialogForStoreFeedback();

    // The total and the rank of ScoreRule, which the explorer shares.
    static std::int64_t CalculateTotal(const CoupleList& badges, const CoupleList& stats,
                                       std::int32_t final);
    static std::optional<std::string> RankFor(std::int64_t total, const CoupleList& rankList);
    // One line a rank: its name, four blanks and its range ("0-10", "11-20", "21+"). A single
    // rank covers everything ("0+"); no ranks give the empty text.
    static std::string RenderRankTable(const CoupleList& rankList);

  private:
    Social MakeSocial();
    YesNoDialog* CreateDialog(const std::string& title, const std::string& body,
                              const std::string& left, const std::string& right, bool hasCancel);
    void ShowIcon();
    void UpdateRateButton();
    Event<> close;
    bool closed = false;
};

}  // namespace bivio
