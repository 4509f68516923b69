#pragma once
// Per-class object pools, one stack per exact class, so that costly objects (request loaders,
// floating texts, the board's pieces) are built once before play and then reused. The owner of a
// pool fills it with generatePool when it is created, takes objects with pop and gives them back
// with push. Pools have no size limit and never shrink; they live for the whole run.
#include "engine/model/pooling/IPoolable.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class Pool {
public:
    using Factory = std::function<std::shared_ptr<IPoolable>()>;

    // Builds an object of T with up to four constructor arguments; more is an error.
    template <class T, class... Args>
    static std::shared_ptr<T> construct(Args&&... args) {
        if constexpr (sizeof...(Args) > 4) {
            throw std::invalid_argument("More than 4 params in dynamic construct class function");
        } else {
            return std::make_shared<T>(std::forward<Args>(args)...);
        }
    }

    // Stores args as T's construction arguments (replacing earlier ones), then builds amount
    // objects with them and pushes each, so every object has been reset before its first use.
    template <class T, class... Args>
    static void generatePool(int amount, Args... args) {
        static_assert(std::is_base_of_v<IPoolable, T>, "pooled classes implement IPoolable");
        auto factory = [args...]() -> std::shared_ptr<IPoolable> { return construct<T>(args...); };
        creationArgs()[std::type_index(typeid(T))] = factory;
        for (int i = 0; i < amount; ++i) push(std::static_pointer_cast<T>(factory()));
    }

    // Same as generatePool with no stored arguments: later objects are built without arguments.
    template <class T>
    static void generatePool(int amount) {
        static_assert(std::is_base_of_v<IPoolable, T>, "pooled classes implement IPoolable");
        creationArgs().erase(std::type_index(typeid(T)));
        for (int i = 0; i < amount; ++i) push(construct<T>());
    }

    // The object of T pushed last, or a new one built with T's stored arguments (without
    // arguments when those fail); initFromPool runs on it before it is returned.
    template <class T>
    static std::shared_ptr<T> pop() {
        static_assert(std::is_base_of_v<IPoolable, T>, "pooled classes implement IPoolable");
        std::shared_ptr<T> item;
        auto& stack = pools()[std::type_index(typeid(T))];
        if (!stack.empty()) {
            item = std::static_pointer_cast<T>(std::move(stack.back()));
            stack.pop_back();
        } else {
            item = buildNew<T>();
        }
        item->initFromPool();
        return item;
    }

    // Files the item in the pool of its exact class, then resets it. An item that is already in its
    // pool is refused (logged, not reset), so a second return cannot hand it to two owners later.
    static void push(const std::shared_ptr<IPoolable>& item);

    // How many objects wait in T's pool.
    template <class T>
    static size_t size() {
        auto it = pools().find(std::type_index(typeid(T)));
        return it == pools().end() ? 0 : it->second.size();
    }

    // Forgets every pool and stored argument list (tests only).
    static void clearAll();

private:
    template <class T>
    static std::shared_ptr<T> buildNew() {
        auto it = creationArgs().find(std::type_index(typeid(T)));
        if (it != creationArgs().end()) {
            try {
                return std::static_pointer_cast<T>(it->second());
            } catch (const std::exception& e) {
                if constexpr (!std::is_default_constructible_v<T>) throw;
                logFallback(e.what());
            }
        }
        if constexpr (std::is_default_constructible_v<T>) {
            return std::make_shared<T>();
        } else {
            throw std::logic_error("pooled class has no stored construction arguments");
        }
    }

    static void logFallback(const char* why);
    static std::unordered_map<std::type_index, std::vector<std::shared_ptr<IPoolable>>>& pools();
    static std::unordered_map<std::type_index, Factory>& creationArgs();
};
