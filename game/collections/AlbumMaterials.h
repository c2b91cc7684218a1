#pragma once
// Per-use material copies of the album views: made from a named material and
// forgotten again when their view lets go of them, so that the app's
// material registry does not grow with every card shown.
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/render/Material.h"

namespace game::AlbumMaterials {

// A registered copy of the named material.
inline std::shared_ptr<eng::Material> Copy(const std::string& name) { return eng::Materials::Instance(name); }

// Forgets a copy made by Copy.
inline void Drop(std::shared_ptr<eng::Material>& copy) {
    if (!copy) return;
    if (eng::App::Exists())
        if (auto* lib = eng::App::Current().FindService<eng::MaterialLibrary>()) lib->named.erase(copy->Name());
    copy.reset();
}

}  // namespace game::AlbumMaterials
