#include "engine/utils/ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string className(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string directBaseName(const std::type_info& type) {
    // The type information of a class records its direct bases: one for single inheritance, a list
    // for several (the first is the one a class names first in its declaration).
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        return className(*single->__base_type);
    }
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        if (several->__base_count > 0) return className(*several->__base_info[0].__base_type);
    }
    return "";
}
