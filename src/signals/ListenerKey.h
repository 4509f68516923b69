#pragma once
// The comparable identity of a signal listener: the object and member function of an
// add(obj, &Class::method) subscription, or a plain function pointer. Lambdas have no key; their
// subscriptions are removed through the Slot that add returned.
#include <array>
#include <cstring>
#include <type_traits>

struct ListenerKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> function{};
    bool valid = false;

    // The key of obj's member function (or of a plain function when obj is null).
    template <class F>
    static ListenerKey of(const void* obj, F fn) {
        static_assert(sizeof(F) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>),
                      "listener function pointer too large for its key");
        static_assert(std::is_trivially_copyable_v<F>, "listener function must be a function pointer");
        ListenerKey key;
        key.object = obj;
        std::memcpy(key.function.data(), &fn, sizeof(F));
        key.valid = true;
        return key;
    }

    bool operator==(const ListenerKey& other) const {
        return valid && other.valid && object == other.object && function == other.function;
    }
};
