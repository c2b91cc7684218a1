#pragma once
// Built-in resources: files below the resources folder, loaded by name
// without extension ("LocalizationTXT/English"). A loaded asset stays until
// the app ends, so every load of a name returns the same asset.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/content/Assets.h"
#include "engine/core/AsyncOp.h"
#include "engine/core/Object.h"

namespace eng::Resources {

// A relative name with '/' separators that stays inside the folder: not
// empty, not absolute, no ".." part, no backslash or NUL.
bool IsSafeName(const std::string& name);
// "<resources>/<name><ext>" for the first extension whose file exists; empty
// when none does or the name is not safe.
std::string FindFile(const std::string& name, std::initializer_list<const char*> extensions);

// Missing -> null and an error log. Each asset type provides its own.
template <class T>
Ref<T> Load(const std::string& name);
// Text assets: <name>.txt, .json or .bytes, bytes exactly as stored (a leading
// byte-order mark included).
template <>
Ref<TextAsset> Load<TextAsset>(const std::string& name);

// Keeps a loaded asset under (kind, name) until the app ends; null when none.
Object* Cached(const std::string& kind, const std::string& name);
Object* Keep(const std::string& kind, const std::string& name, std::unique_ptr<Object> asset);

// Both complete at once and free nothing: loaded assets live as long as the app.
std::shared_ptr<AsyncOp> UnloadUnusedAssets();
void CollectMemory();

}  // namespace eng::Resources
