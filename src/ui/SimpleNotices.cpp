#include "ui/SimpleNotices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "platform/Element.h"
#include "platform/Random.h"
#include "ui/AudioManager.h"
#include "ui/MessageDialog.h"

namespace bivio {

namespace {

int RollDie() {
    return Random::Range(1, 7);
}

std::int64_t Sum(const CoupleList& list) {
    std::int64_t sum = 0;
    if (list)
        for (const Couple& c : *list) sum += c.Value;
    return sum;
}

}  // namespace

void BadgeNotice::Render(const std::string&, const std::string& text, std::int32_t,
                         const std::string& description) {
    if (auto* dialog = GetComponent<MessageDialog>())
        dialog->Render("Nuovo distintivo",
                       "<b>" + text + "</b>" + (description.empty() ? "" : "\n\n" + description),
                       "Continua");
    if (AudioManager::Instance) AudioManager::Instance->PlayBadge();
}

void ScoreNotice::Awake() {
    if (auto* dialog = GetComponent<MessageDialog>())
        dialog->OnClose.Add([this] {
            if (close.HasSubscribers()) close.Invoke();
        });
}

std::optional<std::string> ScoreNotice::RankFor(std::int32_t total, const CoupleList& rankList) {
    if (!rankList || rankList->empty()) return std::nullopt;
    for (const Couple& rank : *rankList)
        if (rank.Value >= total) return rank.Name;
    return rankList->back().Name;
}

void ScoreNotice::Render(std::int32_t final, const CoupleList& rankList, const CoupleList& badges,
                         const CoupleList& stats) {
    std::int64_t total = std::int64_t(final) + Sum(badges) + Sum(stats);
    std::string body = fmt::format("Finale {}", final);
    if (badges) body += fmt::format("\nDistintivi {}", Sum(badges));
    if (stats)
        for (const Couple& s : *stats) body += fmt::format("\n{} {}", s.Name, s.Value);
    if (badges || stats) body += fmt::format("\n<b>Totale {}</b>", total);
    auto clamped = std::int32_t(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
    if (auto rank = RankFor(clamped, rankList))
        body += "\n\nIl tuo Rank\n<color=#a82123><b>" + *rank + "</b></color>";
    if (auto* dialog = GetComponent<MessageDialog>()) dialog->Render("Punteggio", body, "Chiudi");
}

void DiceNotice::Start() {
    if (auto* b = ActionBtn.Get()) b->OnClick.Add([this] { Press(); });
}

void DiceNotice::Init(const std::string& n, std::int32_t v, std::int32_t ref, std::int32_t dice,
                      std::int32_t, std::int32_t) {
    name = n;
    value = v;
    reference = ref;
    numDice = std::max(1, dice);
    if (auto* l = TitleTxt.Get()) l->text = "Prova di " + name;
    if (auto* l = BodyTxt.Get())
        l->text = fmt::format(
            "<i>Ottieni un punteggio maggiore di</i>\n<b><size=150%>{}</size></b>", reference);
    if (auto* l = ButtonTxt.Get()) l->text = numDice == 1 ? "Lancia il dado" : "Lancia i dadi";
}

std::int64_t DiceNotice::Throw() {
    std::int64_t dice = 0;
    for (int i = 0; i < numDice; ++i) dice += RollDie();
    std::int64_t sum = value + dice;
    success = sum > reference;
    thrown = true;
    if (auto* l = BodyTxt.Get())
        l->text = fmt::format("{} {} + dadi {} = {}\n{}", name, value, dice, sum,
                              success ? "<color=#20a860><b>SUPERATA</b></color>"
                                      : "<color=#A82123><b>FALLITA</b></color>");
    if (auto* l = ButtonTxt.Get()) l->text = "Continua";
    return dice;
}

void DiceNotice::Press() {
    if (!thrown) {
        Throw();
        return;
    }
    if (ended) return;
    ended = true;
    GetElement().Destroy();
    if (end.HasSubscribers()) end.Invoke(success);
}

}  // namespace bivio
