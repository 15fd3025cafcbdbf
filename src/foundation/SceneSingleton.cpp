/*
 * Logs an error naming a type in readable form, or by its raw name when demangling fails.
 */
#include "foundation/SceneSingleton.h"

#include "engine/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

void ReportMissingManager(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : type.name();
    engine::Log::Error(name + "をアタッチしているGameObjectはありません");
}
