/*
 * Runs one dice test from its title to its verdict. Init fixes the configuration, and must come
 * before a total arrives, or ProcessRoll drops it with a warning. Throw starts the dice, whose
 * total returns through the static DiceThrower::OnTotal; ProcessRoll settles the outcome and,
 * after RESULT_DELAY, ShowCanvasTop reveals it. ContinueHandler then hands it over and destroys
 * the screen.
 */
#include "dice/MinigameDiceController.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "base/Utf8.h"
#include "dice/DiceThrower.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "rules/DiceRule.h"

namespace bivio {

namespace {
constexpr const char* PASSED = " <br> <color=#20a860><b>SUPERATA</b></color>";
constexpr const char* FAILED = " <br> <color=#A82123><b>FALLITA</b></color>";
}  // namespace

DiceThrower* MinigameDiceController::Spawner() const {
    return GetComponentInChildren<DiceThrower>(true);
}

void MinigameDiceController::Awake() {
    if (auto* b = ThrowBtn.Get()) b->OnClick.Add([this] { Throw(); });
    if (auto* b = ContinueBtn.Get()) b->OnClick.Add([this] { ContinueHandler(); });
}

void MinigameDiceController::OnEnable() {
    // Enabled again, the screen must not subscribe twice, nor hide a result already shown.
    if (totalHandler) return;
    totalHandler = DiceThrower::OnTotal.Add([this](int total) { ProcessRoll(total); });
    if (auto* top = CanvasTop.Get()) top->SetActive(false);
}

void MinigameDiceController::OnDestroy() {
    // The event is static and outlives this screen: a handler left in it would call into a
    // destroyed object.
    if (totalHandler) DiceThrower::OnTotal.Remove(*totalHandler);
    totalHandler.reset();
    EndWaiting();
}

void MinigameDiceController::Init(const std::string& name, std::int32_t value,
                                  std::int32_t reference, std::int32_t numDice,
                                  std::int32_t sideDice, std::int32_t modDice) {
    // The configuration's members are const, so it cannot be assigned; emplace builds a new one in
    // place, also on a second Init.
    data.emplace(name, value, reference, numDice, sideDice, modDice);
    if (auto* l = MessageTxt.Get()) l->text = BuildTitleMessage();
    if (auto* l = ThrowTxt.Get()) l->text = numDice == 1 ? "Lancia il dado" : "Lancia i dadi";
    if (auto* spawner = Spawner()) spawner->NumberOfDice = numDice;
}

std::string MinigameDiceController::BuildTitleMessage() const {
    if (!data) return {};
    return fmt::format(
        "<b><size=90>Prova di {0}</size> <size=250%><sprite name={1}></size></b><br><i>Ottieni "
        "un punteggio maggiore di</i><br><b><size=144>{2}</size></b>",
        data->Name, Utf8::ToLower(data->Name), data->Reference);
}

// A value of 12 and dice of 9 read as 12 + 9 = 21; ModDice is not shown.
std::string MinigameDiceController::BuildResultMessage(std::int32_t diceValue) const {
    if (!data) return {};
    // In 64 bits: a value near the limits of its type must not wrap round.
    std::int64_t sum = std::int64_t(data->Value) + diceValue;
    return fmt::format(
        "<size=150%><sprite name={0}></size> {1} + <size=150%><sprite name=dadi></size> {2} = {3}",
        Utf8::ToLower(data->Name), data->Value, diceValue, sum);
}

void MinigameDiceController::ProcessRoll(std::int32_t diceValue) {
    if (!data) {
        Log::Warning("MinigameDice was not initialized, call Init");
        return;
    }
    success =
        DiceTest{data->Value, data->Reference, data->NumDice, data->SideDice, data->ModDice}.Passes(
            diceValue);
    if (auto* l = ResultTxt.Get())
        l->text = BuildResultMessage(diceValue) + (success ? PASSED : FAILED);
    if (auto* l = FacesTxt.Get()) {
        // Results 3, 5 and 1 give "Dadi: 3 + 5 + 1"; without results the label is emptied.
        std::string faces;
        if (auto* spawner = Spawner())
            for (int v : spawner->Results())
                faces += (faces.empty() ? "" : " + ") + std::to_string(v);
        l->text = faces.empty() ? std::string() : "Dadi: " + faces;
    }
    // A second total before the reveal must not raise the busy count again, since EndWaiting
    // lowers it once.
    if (!waiting) {
        waiting = true;
        GetEngine().AddBusy();
    }
    Invoke([this] { ShowCanvasTop(); }, RESULT_DELAY);
}

void MinigameDiceController::ShowCanvasTop() {
    if (auto* top = CanvasTop.Get()) top->SetActive(true);
    EndWaiting();
}

// Reached from both the reveal and OnDestroy; the flag lets only the first of them lower the
// count.
void MinigameDiceController::EndWaiting() {
    if (!waiting) return;
    waiting = false;
    GetEngine().RemoveBusy();
}

void MinigameDiceController::Throw() {
    DiceThrower* spawner = Spawner();
    if (!spawner) {
        Log::Error("The dice test has no dice");
        return;
    }
    // Hidden only once dice are found, and before they are thrown, so that one press makes one
    // throw.
    if (auto* b = ThrowBtn.Get()) b->GetElement().SetActive(false);
    spawner->Create();
}

void MinigameDiceController::ContinueHandler() {
    // A second press before the screen is gone hands nothing back again.
    if (ended) return;
    // Set before the subscribers run, so a call back into here from one of them returns at once.
    ended = true;
    if (end.HasSubscribers()) end.Invoke(success);
    GetElement().Destroy();
}

}  // namespace bivio
