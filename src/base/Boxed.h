// An optional value kept out of line: one pointer when empty. For the parts of a paragraph
// or a choice that most of them lack (a requirement, an effect, a picture), so that a book
// of tens of thousands of paragraphs does not carry their room in every one. It reads and
// is assigned as a std::optional; copies are deep.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace bivio {

template <class T>
class Boxed {
  public:
    Boxed() = default;
    Boxed(std::nullopt_t) {}
    Boxed(T value) : box(std::make_unique<T>(std::move(value))) {}
    Boxed(std::optional<T> value) {
        if (value) box = std::make_unique<T>(std::move(*value));
    }
    Boxed(const Boxed& other) : box(other.box ? std::make_unique<T>(*other.box) : nullptr) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
        if (this != &other) box = other.box ? std::make_unique<T>(*other.box) : nullptr;
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    Boxed& operator=(std::nullopt_t) {
        box.reset();
        return *this;
    }

    template <class... Args>
    T& emplace(Args&&... args) {
        box = std::make_unique<T>(std::forward<Args>(args)...);
        return *box;
    }
    void reset() { box.reset(); }

    bool has_value() const { return box != nullptr; }
    explicit operator bool() const { return box != nullptr; }
    T& operator*() { return *box; }
    const T& operator*() const { return *box; }
    T* operator->() { return box.get(); }
    const T* operator->() const { return box.get(); }

    friend bool operator==(const Boxed& a, const Boxed& b) {
        return a.box && b.box ? *a.box == *b.box : a.box == b.box;
    }
    friend bool operator==(const Boxed& a, std::nullopt_t) { return !a.box; }

  private:
    std::unique_ptr<T> box;
};

}  // namespace bivio
