// Multicast events ("On…"): handlers are added and removed by the id `Add` gives back, and
// run in the order they were added. Raising copies the handler list first, so a handler may
// add or remove handlers (the change applies from the next raise).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bivio {

using HandlerId = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    HandlerId Add(Handler h) {
        HandlerId id = ++lastId;
        handlers.emplace_back(id, std::move(h));
        return id;
    }
    // Removing an unknown id is harmless.
    void Remove(HandlerId id) {
        std::erase_if(handlers, [id](const auto& e) { return e.first == id; });
    }
    void Clear() { handlers.clear(); }
    bool HasSubscribers() const { return !handlers.empty(); }
    std::size_t Count() const { return handlers.size(); }

    void Invoke(Args... args) const {
        auto copy = handlers;
        for (auto& [id, h] : copy) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    std::vector<std::pair<HandlerId, Handler>> handlers;
    HandlerId lastId = 0;
};

// Class-wide events (one per type) register here so the app object can clear them all
// when it is destroyed, and every test starts with no stale subscriber.
class StaticEvents {
  public:
    static void Register(std::function<void()> clear);
    static void ResetAll();
};

template <class... Args>
class StaticEvent : public Event<Args...> {
  public:
    StaticEvent() {
        StaticEvents::Register([this] { this->Clear(); });
    }
};

}  // namespace bivio
