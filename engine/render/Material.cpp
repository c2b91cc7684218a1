/*
 * Keeps the app's materials in one map owned by an app service, where Get and Instance add entries
 * on demand while Find and ShaderOf only look names up.
 */
#include "engine/render/Material.h"

namespace eng::Materials {

namespace {
MaterialLibrary& Library() { return App::Current().Service<MaterialLibrary>(); }
}  // namespace

std::shared_ptr<Material> Get(const std::string& name) {
    auto& lib = Library();
    auto& slot = lib.named[name];
    if (!slot) slot = std::make_shared<Material>(name);
    return slot;
}

std::shared_ptr<Material> Find(const std::string& name) {
    if (!App::Exists()) return nullptr;
    auto* lib = App::Current().FindService<MaterialLibrary>();
    if (!lib) return nullptr;
    auto it = lib->named.find(name);
    return it == lib->named.end() ? nullptr : it->second;
}

void Register(std::shared_ptr<Material> material) {
    if (!material) return;
    Library().named[material->Name()] = std::move(material);
}

std::shared_ptr<Material> Instance(const std::string& name) {
    auto copy = Get(name)->Instance();
    auto& lib = Library();
    // The count is shared across names: in a fresh library, copies of A and then B become "A
    // (Instance 1)" and "B (Instance 2)". The copy's shader is unchanged, so ShaderOf still finds
    // the right program.
    copy->SetName(name + " (Instance " + std::to_string(++lib.instances) + ")");
    lib.named[copy->Name()] = copy;
    return copy;
}

std::string ShaderOf(const std::string& name) {
    if (auto m = Find(name)) return m->shader;
    return name;
}

}  // namespace eng::Materials
