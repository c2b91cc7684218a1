/*
 * Maps names to builder functions and runs them on demand. Instantiate packs the parent, name,
 * bundle and data into a context that the builder receives by reference.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng::Templates {
namespace {
std::map<std::string, Builder>& Registry() {
    static std::map<std::string, Builder> r;
    return r;
}
}  // namespace

// Registering a name again replaces its builder.
void Register(const std::string& name, Builder build) { Registry()[name] = std::move(build); }
bool Has(const std::string& name) { return Registry().count(name) > 0; }
void Clear() { Registry().clear(); }

Ref<GameObject> Instantiate(const std::string& name, ParentArg parent, void* bundle, const std::string& data) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Template not found: " + name);
        return {};
    }
    BuildContext ctx{parent.transform, name, bundle, data};
    Ref<GameObject> result;
    BuildScope scope;
    // result is assigned only if the builder returns, so one that throws leaves the handle null.
    Guard::Run("template build", name, [&] { result = it->second(ctx); });
    return result;
}
}  // namespace eng::Templates
