// The base of everything that lives in the element tree (elements and their components),
// and `Ref<T>`, the weak handle that other objects keep to it. A Ref reads as empty once its
// object has been destroyed, so a handler that outlives a panel never touches freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace bivio {

class Object : public std::enable_shared_from_this<Object> {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the object has been torn down (its destruction has taken effect).
    bool IsAlive() const { return !tornDown; }
    // True from the moment `Destroy` was asked for until the object is gone.
    bool IsDestroyRequested() const { return destroyRequested; }
    std::uint64_t InstanceId() const { return instanceId; }

  protected:
    friend class Engine;
    friend class Element;
    bool tornDown = false;
    bool destroyRequested = false;

  private:
    std::uint64_t instanceId;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) ptr = std::static_pointer_cast<T>(object->shared_from_this());
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or null when there is none or it is gone.
    T* Get() const {
        auto s = ptr.lock();
        if (!s || !s->IsAlive()) return nullptr;
        return s.get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { ptr.reset(); }

  private:
    std::weak_ptr<T> ptr;
};

}  // namespace bivio
