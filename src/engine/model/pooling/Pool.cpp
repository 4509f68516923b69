/*
 * Holds the storage shared by the pool templates: stacks of idle objects and the factories that
 * build new ones, both keyed by class. push adds at the end of a stack and pop takes from that
 * same end, so the object returned last is reused first.
 */
#include "engine/model/pooling/Pool.h"

#include "engine/Logger.h"

#include <algorithm>
#include <string>

std::unordered_map<std::type_index, std::vector<std::shared_ptr<IPoolable>>>& Pool::pools() {
    // A local static is created on first use, so a pool also works when called during another
    // file's static initialisation.
    static std::unordered_map<std::type_index, std::vector<std::shared_ptr<IPoolable>>> map;
    return map;
}

std::unordered_map<std::type_index, Pool::Factory>& Pool::creationArgs() {
    static std::unordered_map<std::type_index, Factory> map;
    return map;
}

void Pool::push(const std::shared_ptr<IPoolable>& item) {
    if (!item) {
        Logger::log("Pool: ignored an empty object handed back");
        return;
    }
    // typeid on a reference yields the object's actual class, so an object of a derived class
    // never lands in its base's pool.
    const IPoolable& object = *item;
    auto& stack = pools()[std::type_index(typeid(object))];
    // An object handed back twice would later be handed out to two owners at once.
    if (std::find(stack.begin(), stack.end(), item) != stack.end()) {
        Logger::log("Pool: refused an object handed back while it is already in its pool");
        return;
    }
    stack.push_back(item);
    item->resetForPool();
}

void Pool::logFallback(const char* why) {
    Logger::log(std::string("Pool: building without arguments after: ") + why);
}

void Pool::clearAll() {
    pools().clear();
    creationArgs().clear();
}
