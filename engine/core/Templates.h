#pragma once
// Object templates: named builders that make a subtree under a parent
// ("UI/<Type>", "MapCropMgrs/MapCropMgr" + N).
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace eng {

struct BuildContext {
    Transform* parent = nullptr;
    std::string name;
    void* bundle = nullptr;  // the content bundle the template came from, if any
    std::string data;        // the template's own data (JSON), empty when it has none
};

namespace Templates {
using Builder = std::function<Ref<GameObject>(BuildContext&)>;
void Register(const std::string& name, Builder build);
bool Has(const std::string& name);
void Clear();
// Runs the builder inside a build scope; an unknown name logs an error and gives null.
Ref<GameObject> Instantiate(const std::string& name, ParentArg parent = {}, void* bundle = nullptr,
                            const std::string& data = {});
}  // namespace Templates

}  // namespace eng
