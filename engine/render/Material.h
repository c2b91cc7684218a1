#pragma once
// Materials: a named program (the shader) with float, vector, colour and int
// properties that are always stored and readable, whether or not the program
// uses them. Graphics and sprite renderers name their material; the names
// resolve through Materials (a name nobody registered is its own shader, so
// `image->material = "GrayWhite"` just works).
//
// Programs the SDL renderer draws: "" or "Default"; "GrayWhite" (the picture,
// or a text's colours, in grey); "Flash" (the picture, then an additive copy of it at
// clamp(_Magnitude / 15, 0, 1), or 0.5 without _Magnitude); "Spotlight" (the
// colour everywhere but in holes: circles at _Center / _Center2 with radius
// _Slider / _Slider2, a rectangle at _Center with half sizes _SliderX and
// _SliderY, all in the root canvas's units). Any other draws as Default.
#include <map>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace eng {

class Material : public Object {
public:
    explicit Material(std::string shaderName = "Default") : shader(std::move(shaderName)) { SetName(shader); }

    std::string shader;

    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    float GetFloat(const std::string& name) const { return Get(floats, name, 0.f); }
    void SetInt(const std::string& name, int v) { ints[name] = v; }
    int GetInt(const std::string& name) const { return Get(ints, name, 0); }
    void SetVector(const std::string& name, Vector4 v) { vectors[name] = v; }
    Vector4 GetVector(const std::string& name) const { return Get(vectors, name, Vector4{}); }
    void SetColor(const std::string& name, Color c) { colors[name] = c; }
    Color GetColor(const std::string& name) const { return Get(colors, name, Color::White()); }
    // Set under any of the four kinds.
    bool HasProperty(const std::string& name) const {
        return floats.count(name) || ints.count(name) || vectors.count(name) || colors.count(name);
    }

    // A copy with the same shader and properties, changed independently.
    std::shared_ptr<Material> Instance() const { return std::make_shared<Material>(*this); }

private:
    template <class M, class V>
    static V Get(const M& m, const std::string& name, V def) {
        auto it = m.find(name);
        return it == m.end() ? def : it->second;
    }
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, Color> colors;
};

// The app's named materials.
class MaterialLibrary : public AppService {
public:
    std::map<std::string, std::shared_ptr<Material>> named;
    int instances = 0;
};

namespace Materials {
// The material of that name, made on first use with the name as its shader.
std::shared_ptr<Material> Get(const std::string& name);
// The registered material, or null.
std::shared_ptr<Material> Find(const std::string& name);
// Registers `material` under its Name(), replacing one of the same name.
void Register(std::shared_ptr<Material> material);
// A registered copy of the named material under a fresh name
// ("<name> (Instance N)"), for one graphic to change on its own:
// graphic->material = Materials::Instance("Spotlight")->Name().
std::shared_ptr<Material> Instance(const std::string& name);
// The shader a material name draws with: the registered material's, else the name itself.
std::string ShaderOf(const std::string& name);
}  // namespace Materials

}  // namespace eng
