#include "engine/model/pooling/Pool.h"

#include "engine/Logger.h"

#include <string>

std::unordered_map<std::type_index, std::vector<std::shared_ptr<IPoolable>>>& Pool::pools() {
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
    const IPoolable& object = *item;
    pools()[std::type_index(typeid(object))].push_back(item);
    item->resetForPool();
}

void Pool::logFallback(const char* why) {
    Logger::log(std::string("Pool: building without arguments after: ") + why);
}

void Pool::clearAll() {
    pools().clear();
    creationArgs().clear();
}
