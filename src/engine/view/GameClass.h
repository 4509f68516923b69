#pragma once
// A class handed to the root view: how to build an object of it and the full name of its direct
// base class, which the root view checks. The direct base is read from the class's own type
// information, so a class that derives through an intermediate class is seen as such and refused.
#include "engine/utils/ClassName.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

template <class Base>
struct GameClass {
    std::string name;
    std::string directBaseName;
    // Builds an object; null when the class does not derive from Base at all.
    std::function<std::shared_ptr<Base>()> create;

    explicit operator bool() const { return static_cast<bool>(create); }

    template <class T>
    static GameClass of() {
        GameClass c;
        c.name = className(typeid(T));
        c.directBaseName = ::directBaseName(typeid(T));
        c.create = []() -> std::shared_ptr<Base> {
            if constexpr (std::is_base_of_v<Base, T>) {
                return std::make_shared<T>();
            } else {
                return nullptr;
            }
        };
        return c;
    }
};
