/*
 * Fills the score screen from the figures it is handed, settles which of its lines and buttons are
 * visible, and runs the chain of review prompts. Start prepares what depends on the app and its
 * settings, and Render writes what depends on the ending; neither reads what the other has set.
 * The arithmetic is left to ScoreRule, and an outreach button goes through a Social built for that
 * one press. References to labels and elements are tested before use, so an unbound one costs only
 * its own piece of the screen.
 */
#include "ui/score/Score.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "rules/ScoreRule.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/AppInfoSO.h"
#include "ui/UrlOpener.h"
#include "ui/dialogs/YesNoDialog.h"

namespace bivio {

namespace {

void Show(const Ref<Element>& e, bool shown) {
    if (auto* element = e.Get()) element->SetActive(shown);
}

// Switches the element that carries the label, so whatever else sits on that element goes with it.
void Show(const Ref<Label>& l, bool shown) {
    if (auto* label = l.Get()) label->GetElement().SetActive(shown);
}

}  // namespace

std::int64_t Score::CalculateTotal(const CoupleList& badges, const CoupleList& stats,
                                   std::int32_t final) {
    return ScoreRule::Total(badges, stats, final);
}

std::optional<std::string> Score::RankFor(std::int64_t total, const CoupleList& rankList) {
    return ScoreRule::RankFor(total, rankList);
}

std::string Score::RenderRankTable(const CoupleList& rankList) {
    if (!rankList || rankList->empty()) return "";
    // Each Value is the inclusive upper end of its rank, and nothing is sorted here: the list has
    // to come in ascending order. The Value of the last rank is never printed. With 10, 20 and 30
    // the lines read 0-10, 11-20 and 21+.
    const auto& r = *rankList;
    const std::size_t n = r.size();
    // Handled apart because the last line below reads the entry before the last, which needs at
    // least two ranks.
    if (n == 1) return fmt::format("{}    0+", r[0].Name);
    std::string table = fmt::format("{}    0-{}\n", r[0].Name, r[0].Value);
    // Only the middle ranks. The lower end is widened to 64 bits before one is added, so the sum
    // cannot overflow a narrower type.
    for (std::size_t i = 1; i + 1 < n; ++i)
        table +=
            fmt::format("{}    {}-{}\n", r[i].Name, std::int64_t(r[i - 1].Value) + 1, r[i].Value);
    table += fmt::format("{}    {}+", r[n - 1].Name, std::int64_t(r[n - 2].Value) + 1);
    return table;
}

void Score::Render(std::int32_t final, const CoupleList& rankList, const CoupleList& badges,
                   const CoupleList& stats) {
    if (auto* l = BadgesTxt.Get())
        l->text = fmt::format("Distintivi {}", ScoreRule::Points(badges));
    // Visibility follows whether the list was given, not whether it holds anything: an empty list
    // still shows its line.
    Show(BadgesTxt, badges.has_value());

    if (auto* l = StatsTxt.Get()) {
        std::string text;
        if (stats)
            for (const Couple& s : *stats) text += fmt::format("{} {}\n", s.Name, s.Value);
        l->text = text;
    }
    Show(StatsTxt, stats.has_value());

    if (auto* l = FinalTxt.Get()) l->text = fmt::format("Finale {}", final);

    const std::int64_t total = CalculateTotal(badges, stats, final);
    if (auto* l = TotalTxt.Get()) l->text = fmt::format("Totale {}", total);
    // With neither badges nor statistics there is nothing to add to the ending's points, so the
    // line is hidden; the total is still needed below to find the rank.
    Show(TotalTxt, badges.has_value() || stats.has_value());

    // A ranked ending in a book without ranks has no rank to name: the points stand alone.
    auto rank = RankFor(total, rankList);
    if (!rank) Log::Warning("A ranked ending, but the book declares no ranks");
    if (auto* l = RankTxt.Get())
        l->text = rank ? "Il tuo Rank\n<color=red>" + *rank + "</color>" : "";
    Show(RankTxt, rank.has_value());
    if (auto* l = RankTable.Get()) l->text = RenderRankTable(rankList);
    // Hides the table's whole block, so the text set just above may stay filled in without being
    // seen.
    Show(RankTableGO, rank.has_value());
}

void Score::Start() {
    ShowIcon();
    if (auto* s = ScrollRect.Get()) s->SetVerticalNormalizedPosition(1);
    UpdateRateButton();
    Social social = MakeSocial();
    Show(ShareGO, social.HasShare());
    Show(FollowGO, social.HasFollow());
    Show(IWantMoreGO, social.HasMail());
    Show(CatalogGO, social.HasCatalog());
}

// Tries the book's own icon first, then the common placeholder. Not finding either is no error.
void Score::ShowIcon() {
    auto* image = Image.Get();
    if (!image) return;
    const Resources& resources = GetResources(GetEngine());
    auto texture = resources.TryLoadTexture(ICON_PATH);
    if (!texture) texture = resources.TryLoadTexture(ICON_PLACEHOLDER_PATH);
    if (!texture) return;  // the template's picture stays
    image->picture = Picture::FromTexture(texture);
    // Has to follow the assignment above, since the size is taken from the picture now in place.
    image->SetNativeSize();
}

// Only ever hides the button. Android looks at GoogleId alone and iPhone at AppleId alone; on
// another platform the button stays as the template made it, provided the app information loads.
void Score::UpdateRateButton() {
    auto info = AppInfoSO::Load(GetResources(GetEngine()));
    if (!info) {
        Show(RateGO, false);
        Log::Error("The app-information asset {} was not found", AppInfoSO::PATH);
        return;
    }
    if ((platform == RuntimePlatform::Android && info->GoogleId.empty()) ||
        (platform == RuntimePlatform::IPhone && info->AppleId.empty()))
        Show(RateGO, false);
}

// Built afresh for each use, so an opener or settings assigned after the screen was made still
// count.
Social Score::MakeSocial() {
    return Social(settings, opener ? *opener : IUrlOpener::Current(), AppInfo::ProductName());
}

void Score::Close() {
    if (closed) return;
    // Set before the event is raised, so a subscriber that calls Close again returns at once and
    // the event is not raised twice.
    closed = true;
    if (close.HasSubscribers()) close.Invoke();
    GetElement().Destroy();
}

void Score::Share() {
    MakeSocial().Share();
}

void Score::Follow() {
    MakeSocial().FollowFacebook();
}

void Score::IWantMore() {
    MakeSocial().IWantMore();
}

void Score::Catalog() {
    MakeSocial().Catalog();
}

// Makes the dialog as a child of the score screen. Returns null after logging when the template
// gives no element or one without a YesNoDialog; callers must test for it before subscribing.
YesNoDialog* Score::CreateDialog(const std::string& title, const std::string& body,
                                 const std::string& left, const std::string& right,
                                 bool hasCancel) {
    Element* root = GetEngine().Instantiate(yesNoDialogTemplate, &GetElement());
    auto* dialog = root ? root->GetComponent<YesNoDialog>() : nullptr;
    if (!dialog) {
        Log::Error("The yes/no dialog of the score screen cannot be made");
        // An element without the dialog component would otherwise stay on the screen with nothing
        // to drive it.
        if (root) root->Destroy();
        return nullptr;
    }
    dialog->Render(title, body, left, right, hasCancel);
    return dialog;
}

// First step of the review chain: "NO" leads to the mail prompt, "SÌ" to the store prompt. Only
// this dialog is rendered with a cancel option.
void Score::Rate() {
    YesNoDialog* dialog = CreateDialog(
        "Il Tuo Parere Conta!",
        "Facci sapere cosa pensi della nostra app per aiutarci a migliorare!\n\nTi piace questa "
        "storia?",
        "NO", "SÌ", true);
    if (!dialog) return;
    // The handlers hold a Ref rather than a bare pointer, so an answer that arrives once the score
    // screen is gone does nothing.
    Ref<Score> self(this);
    dialog->OnNo.Add([self] {
        if (self) self->CreateDialogForMailFeedback();
    });
    dialog->OnYes.Add([self] {
        if (self) self->CreateDialogForStoreFeedback();
    });
}

// Only the yes answer is wired, so "Più tardi" sends no feedback. The dialog is returned for a
// caller to use; Rate ignores it.
YesNoDialog* Score::CreateDialogForMailFeedback() {
    YesNoDialog* dialog = CreateDialog(
        "Dicci Perchè", "Ti andrebbe di spiegarci brevemente i motivi?\n\nSarebbe di grande aiuto.",
        "Più tardi", "SÌ", false);
    if (!dialog) return nullptr;
    Ref<Score> self(this);
    dialog->OnYes.Add([self] {
        if (self) self->MakeSocial().Feedback();
    });
    return dialog;
}

YesNoDialog* Score::CreateDialogForStoreFeedback() {
    YesNoDialog* dialog = CreateDialog(
        "GRAZIE!", "Ti andrebbe di lasciare una recensione?\n\nPer noi significherebbe molto!",
        "Più tardi", "SÌ, certo!", false);
    if (!dialog) return nullptr;
    Ref<Score> self(this);
    // The store is chosen by the platform field as it stands when the answer comes, not when the
    // prompt was opened.
    dialog->OnYes.Add([self] {
        if (self)
            self->MakeSocial().StoreForThisApp(GetResources(self->GetEngine()), self->platform);
    });
    return dialog;
}

}  // namespace bivio
