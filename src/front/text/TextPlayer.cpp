#include "front/text/TextPlayer.h"

#include <fmt/format.h>
#include <poll.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"
#include "engine/controls/Toggle.h"

namespace bivio {

const char* const TEXT_PLAYER_WELCOME =
    "Scrivi il numero di una scelta e premi Invio; help elenca i comandi.";
const char* const TEXT_PLAYER_HINT =
    "Comandi: un numero (premi il pulsante), una parola fra parentesi quadre, type TESTO, "
    "press N, pick N, wait SECONDI, help, quit";
const char* const TEXT_PLAYER_HELP =
    "Comandi:\n"
    "  N             premi il pulsante N (una scelta, un link)\n"
    "  PAROLA        premi la voce mostrata come [PAROLA] (scheda, menu, ok)\n"
    "  TESTO         quando c'è una domanda aperta: la risposta\n"
    "  type TESTO    la risposta, qualunque sia\n"
    "  press N       premi il pulsante N anche con una domanda aperta\n"
    "  pick N        scegli la voce N di un elenco\n"
    "  wait SECONDI  lascia passare il tempo\n"
    "  help          questo elenco\n"
    "  quit          esci\n";
const char* const TEXT_PLAYER_UNAVAILABLE = "La scelta {} non è disponibile.";
const char* const TEXT_PLAYER_ANSWER =
    "Scrivi la risposta e premi Invio (press N per premere un pulsante).";

namespace {

// Frames the screen must stay still before a command is applied: a move from one screen to
// the next may pause for a frame between hiding one and showing the other.
constexpr int SETTLE_FRAMES = 3;
// After the last command the app gets this long to quit on the back key before it is told to.
constexpr float QUIT_GRACE_SECONDS = 2;

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A note in a command file: not a command, and not echoed.
bool IsNote(const std::string& line) {
    std::string t = Trim(line);
    return !t.empty() && t[0] == '#';
}

bool ParseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

TextPlayer::TextPlayer(Engine& e, Application& a, TextPlayerOptions o)
    : engine(e), app(a), options(std::move(o)), out(*options.out, options.ansi) {
    engine.SetRenderer(this);
}

TextPlayer::~TextPlayer() {
    if (engine.GetRenderer() == this) engine.SetRenderer(nullptr);
}

void TextPlayer::Draw(Engine&) {
    drawnSinceComposed = true;
}

const TextScreen& TextPlayer::Screen() const {
    if (drawnSinceComposed) {
        screen = ComposeTextScreen(engine, options.ansi);
        drawnSinceComposed = false;
    }
    return screen;
}

bool TextPlayer::Settled() const {
    if (engine.Tweens().ActiveCount() > 0 || engine.IsBusy()) return false;
    // A person is not kept waiting for what comes in the background; a command file is, so
    // that it plays the same every time.
    if (!options.interactive && engine.HasBackgroundWork()) return false;
    return !(options.busy && options.busy());
}

void TextPlayer::Frame() {
    engine.Frame(options.step);
    settledFrames = Settled() ? settledFrames + 1 : 0;
}

bool TextPlayer::Settle() {
    double waited = 0;
    while (!app.IsQuitting() && settledFrames < SETTLE_FRAMES && waited < options.settleTimeout) {
        Frame();
        // A request in the background answers in real time, however fast the frames run: the
        // wait for it is not counted against the frames' bound (the request has time-outs of
        // its own), and the frames let the machine breathe meanwhile.
        if (!options.interactive && engine.HasBackgroundWork() && OnlyBackgroundWork()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        waited += options.step;
    }
    return !app.IsQuitting();
}

bool TextPlayer::OnlyBackgroundWork() const {
    return engine.Tweens().ActiveCount() == 0 && !engine.IsBusy() &&
           !(options.busy && options.busy());
}

void TextPlayer::PrintIfChanged() {
    const TextScreen& now = Screen();
    std::string rendered = now.Render();
    if (!printedOnce || rendered != printed) {
        Print(now);
        printed = std::move(rendered);
        printedOnce = true;
    }
    out << "> " << std::flush;
}

void TextPlayer::Print(const TextScreen& now) {
    columns = options.width ? options.width() : 0;
    std::string text = printedOnce ? "\n" : "";
    // What the reader has just read is not repeated: a label that shows what it showed on the
    // last screen printed (the title, a paragraph under a dialog, a popup that stays) is left
    // out; a row is printed when it changed or comes after a text that is printed.
    std::set<std::pair<std::uint64_t, std::string>> shown;
    for (const TextBlock& block : printedBlocks) shown.emplace(block.source, block.text);
    bool textBefore = false;
    for (const TextBlock& block : now.blocks) {
        const bool same = shown.count({block.source, block.text}) > 0;
        if (block.items.empty()) {
            if (same) continue;
            text += Wrapped(block.text) + "\n";
            textBefore = true;
            continue;
        }
        if (same && !textBefore) continue;
        // An item is the one at its place in the row printed last, when it has the same name
        // there: two items may share a name.
        const auto last = printedRows.find(block.source);
        std::string row;
        for (std::size_t i = 0; i < block.items.size(); ++i) {
            const auto& [name, value] = block.items[i];
            const bool changed = last != printedRows.end() && i < last->second.size() &&
                                 last->second[i].first == name && last->second[i].second != value;
            std::string marked = changed ? last->second[i].second + " → " + value : value;
            row += (row.empty() ? "" : " · ") + (marked.empty() ? name : name + " " + marked);
        }
        text += Wrapped(row) + "\n";
    }
    for (const TextBlock& block : now.blocks)
        if (!block.items.empty()) printedRows[block.source] = block.items;
    printedBlocks = now.blocks;

    std::string entries;
    for (const TextControl& c : now.controls) {
        if (c.kind == TextControl::Kind::Entry) {
            entries += (entries.empty() ? "" : " · ") + c.line;
            continue;
        }
        // A long label goes on under itself, past its number.
        std::size_t label = c.line.find("] ");
        int indent = c.line.starts_with('[') && label != std::string::npos ? int(label + 2) : 0;
        text += Wrapped(c.line, indent) + "\n";
    }
    if (!entries.empty()) text += Wrapped(entries) + "\n";
    if (now.OpenField()) text += Wrapped(TEXT_PLAYER_ANSWER) + "\n";
    out << text;
}

std::string TextPlayer::Wrapped(const std::string& text, int indent) const {
    return WrapText(text, columns, indent);
}

void TextPlayer::Wait(double seconds) {
    if (!options.interactive) {
        // The frames of `step` that fit in `seconds`; those in which nothing is due are
        // skipped, to the same effect as running them.
        const double step = options.step;
        double count = step > 0 ? std::ceil((seconds - 1e-4) / step) : 0;
        auto frames = count > 0 ? static_cast<std::uint64_t>(count) : std::uint64_t(0);
        while (frames > 0 && !app.IsQuitting()) {
            Frame();
            --frames;
            std::uint64_t idle = engine.IdleFrames(options.step, frames);
            engine.SkipFrames(idle, options.step);
            frames -= idle;
        }
        return;
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto last = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end && !app.IsQuitting()) {
        std::this_thread::sleep_for(std::chrono::duration<float>(options.step));
        auto now = std::chrono::steady_clock::now();
        engine.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

bool TextPlayer::Press(const TextControl& c) {
    if (!c.usable) {
        out << fmt::format(fmt::runtime(TEXT_PLAYER_UNAVAILABLE), c.number) << "\n";
        return false;
    }
    Ref<Component> target = c.control;
    std::string link = c.kind == TextControl::Kind::Link ? c.link : "";
    engine.Post([target, link] {
        if (auto* b = dynamic_cast<Button*>(target.Get())) b->Click();
        if (auto* t = dynamic_cast<Toggle*>(target.Get())) t->Click();
        if (auto* l = dynamic_cast<Label*>(target.Get()); l && !link.empty())
            l->OnLinkClicked.Invoke(link);
    });
    return true;
}

void TextPlayer::Answer(const TextControl& field, const std::string& text) {
    Ref<Component> target = field.control;
    engine.Post([target, text] {
        if (auto* f = dynamic_cast<InputField*>(target.Get()); f && f->TakesInput()) {
            f->SetText("");
            f->Type(text);
            f->Submit();
        }
    });
}

bool TextPlayer::Apply(const std::string& raw) {
    std::string line = Trim(raw);
    if (line.empty() || IsNote(line)) return true;
    columns = options.width ? options.width() : 0;
    auto hint = [&] {
        out << Wrapped(TEXT_PLAYER_HINT) << "\n";
        return false;
    };
    int n = 0;
    std::string word = line.substr(0, line.find(' '));
    std::string rest = line.size() > word.size() ? Trim(line.substr(word.size())) : "";
    if (line == "help") {
        // Each command's words go on under its description.
        std::istringstream help(TEXT_PLAYER_HELP);
        for (std::string l; std::getline(help, l);) out << Wrapped(l, 16) << "\n";
        return true;
    }
    if (word == "type") {
        const TextControl* c = Screen().First(TextControl::Kind::InputField);
        if (!c) return hint();
        Answer(*c, rest);
        return true;
    }
    if (word == "press") {
        const TextControl* c = ParseInt(rest, n) ? Screen().Numbered(n) : nullptr;
        return c ? Press(*c) : hint();
    }
    if (word == "pick") {
        const TextControl* c = Screen().First(TextControl::Kind::Dropdown);
        auto* d = c ? dynamic_cast<Dropdown*>(c->control.Get()) : nullptr;
        if (!d || !ParseInt(rest, n) || n < 1 || n > int(d->Options().size())) return hint();
        Ref<Component> target = c->control;
        engine.Post([target, n] {
            if (auto* dd = dynamic_cast<Dropdown*>(target.Get())) dd->Select(n - 1);
        });
        return true;
    }
    if (word == "wait") {
        double s = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), s);
        if (ec != std::errc() || end != rest.data() + rest.size() || !std::isfinite(s) || s < 0)
            return hint();
        Wait(s);
        return true;
    }
    if (line == "quit") {
        app.PressBackKey();
        return true;
    }
    // An open prompt takes the line as it is, a number too: it is what the reader answers.
    if (const TextControl* field = Screen().OpenField()) {
        Answer(*field, line);
        return true;
    }
    if (ParseInt(line, n)) {
        const TextControl* c = Screen().Numbered(n);
        return c ? Press(*c) : hint();
    }
    if (const TextControl* entry = Screen().Entry(line)) return Press(*entry);
    return hint();
}

int TextPlayer::Run() {
    out << TEXT_PLAYER_WELCOME << "\n";
    if (!options.interactive) {
        std::string line;
        while (Settle()) {
            PrintIfChanged();
            bool more = false;
            while ((more = bool(std::getline(*options.commands, line))) && IsNote(line)) {
            }
            if (!more) break;
            out << line << "\n";
            Apply(line);
            settledFrames = 0;
        }
        if (!options.quitAtEnd) {
            out << "\n" << std::flush;
            return 0;
        }
        if (!app.IsQuitting()) {
            out << "\n";
            app.PressBackKey();
            Wait(QUIT_GRACE_SECONDS);
        }
        app.Quit();
        return 0;
    }

    // Interactive: frames go on while the reader thinks; the screen is printed whenever it
    // settles on something new.
    auto last = std::chrono::steady_clock::now();
    bool prompted = false;
    while (!app.IsQuitting()) {
        pollfd fd{options.inputFd, POLLIN, 0};
        // A pasted block leaves lines in the stream's buffer that poll cannot see.
        int ready =
            options.commands->rdbuf()->in_avail() > 0 ? 1 : poll(&fd, 1, int(options.step * 1000));
        if (ready > 0) {
            std::string line;
            if (!std::getline(*options.commands, line)) {
                app.PressBackKey();
                Wait(QUIT_GRACE_SECONDS);
                break;
            }
            Apply(line);
            prompted = false;
            settledFrames = 0;
        }
        auto now = std::chrono::steady_clock::now();
        engine.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
        settledFrames = Settled() ? settledFrames + 1 : 0;
        if (settledFrames >= SETTLE_FRAMES && (!prompted || Screen().Render() != printed)) {
            if (prompted) out << "\n";
            PrintIfChanged();
            prompted = true;
        }
    }
    app.Quit();
    return 0;
}

}  // namespace bivio
